/*
 * Checks that laying out only what changed gives the same rectangles as laying out the whole
 * canvas. The fixture builds one interface, and the main test applies a list of changes to it one
 * after another, running a frame after each and then forcing a full layout for comparison. The
 * changes build on each other, so their order matters. A second test checks that reading a
 * rectangle straight after a change, before a frame, already gives the new place.
 */
#include "InterfaceFixture.h"

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"

#include <functional>
#include <vector>

namespace floorbound {
namespace {

// A canvas with a moving panel (a rectangle below an object without one), a strip whose layout group
// sizes its children from a label and a layout element, and a deep element, laid out once. Each case
// changes one thing the layout reads and lets a frame lay out what changed; every rectangle must then
// be where laying out the whole canvas again puts it.
struct ChangedInterface : testing::InterfaceFixture {
    // The members are initialised in declaration order and each element is created below one
    // declared earlier, so a parent has to stay above its children here.
    Canvas& canvas = MakeCanvas();
    RectTransform& panel =
        MakeElement(canvas.Object(), "Panel", {0, 0}, {0.5f, 0.5f}, {0, 0}, {20, 30}, {-40, -60});
    // Has no RectTransform on purpose: changes must still get through it from the panel to the
    // elements below.
    SceneObject& holder = scene.CreateObject("Holder", &panel.Object());
    RectTransform& inHolder = MakeElement(holder, "InHolder", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {120, 80});
    RectTransform& deep =
        MakeElement(inHolder.Object(), "Deep", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {-20, 30});
    RectTransform& strip =
        MakeElement(canvas.Object(), "Strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {-100, 120});
    HorizontalLayoutGroup& group = strip.Object().AddComponent<HorizontalLayoutGroup>();
    RectTransform& icon = MakeElement(strip.Object(), "Icon", {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {90, 90});
    RectTransform& text = MakeElement(strip.Object(), "Text", {0, 0}, {0, 0}, {0, 0.5f}, {0, 0}, {10, 60});
    Label& label = text.Object().AddComponent<Label>();
    RectTransform& spacer =
        MakeElement(strip.Object(), "Spacer", {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    LayoutElement& spacerSize = spacer.Object().AddComponent<LayoutElement>();
    RectTransform& tail = MakeElement(strip.Object(), "Tail", {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {70, 40});
    // Destroyed by a case: not read afterwards.
    RectTransform& doomed =
        MakeElement(strip.Object(), "Doomed", {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {60, 60});

    ChangedInterface() {
        group.spacing = 12;
        group.padding = {8, 8, 4, 4};
        group.controlChildWidth = true;
        group.childAlignment = InterfaceAlignment::middleLeft;
        label.text = "Floor 1";
        label.fontSize = 40;
        spacerSize.preferredWidth = 50;
        // Finishes the first layout before a test starts. Otherwise the first change would be
        // absorbed into it and nothing incremental would be tested.
        RunFrame();
    }

    // Returns the rectangles in a fixed order, so the index in a failure message names the
    // element: 0 is the panel, 3 the strip, 7 the tail. The doomed element is left out because its
    // reference dangles once a case has destroyed it.
    std::vector<InterfaceRect> Rectangles() const {
        std::vector<InterfaceRect> rects;
        for (const RectTransform* rect : {&panel, &inHolder, &deep, &strip, &icon, &text, &spacer, &tail}) {
            rects.push_back(rect->ScreenRect());
        }
        return rects;
    }
};

struct LayoutChange {
    const char* what;
    std::function<void(ChangedInterface&)> change;
};

TEST_F(ChangedInterface, OnlyWhatChangedIsPlacedAgainAndEndsWhereAWholeLayoutPutsIt) {
    // Several entries depend on earlier ones: the icon is hidden before it is shown again, and the
    // element moved into the strip must be there before it moves back to its holder. Insert new
    // cases with that in mind.
    const std::vector<LayoutChange> changes = {
        {"a panel moved by its transform",
         [](auto& ui) {
             ui.panel.GetTransform().SetLocalPosition({35, -12, 0});
         }},
        {"a child scaled by its transform",
         [](auto& ui) {
             ui.inHolder.GetTransform().SetLocalScale({1.5f, 0.5f, 1});
         }},
        {"a setter below an object without a rectangle",
         [](auto& ui) {
             ui.deep.SetAnchoredPosition({4, 9});
         }},
        {"a strip child hidden", [](auto& ui) { ui.icon.Object().SetActive(false); }},
        {"a strip child shown again", [](auto& ui) { ui.icon.Object().SetActive(true); }},
        {"a label's text in the strip", [](auto& ui) { ui.label.text = "Floor 12345"; }},
        {"a layout element's preferred width", [](auto& ui) { ui.spacerSize.preferredWidth = 140; }},
        {"the group's spacing", [](auto& ui) { ui.group.spacing = 30; }},
        {"a strip child reordered", [](auto& ui) { ui.tail.GetTransform().SetSiblingIndex(0); }},
        {"an element moved into the strip",
         [](auto& ui) { ui.inHolder.GetTransform().SetParent(&ui.strip.GetTransform(), false); }},
        {"an element moved back out",
         [](auto& ui) { ui.inHolder.GetTransform().SetParent(&ui.holder.GetTransform(), false); }},
        {"an object without a rectangle moved",
         [](auto& ui) { ui.holder.GetTransform().SetParent(&ui.strip.GetTransform(), false); }},
        {"a strip child destroyed", [](auto& ui) { ui.scene.Destroy(ui.doomed.Object()); }},
        {"a new element in the panel",
         [](auto& ui) {
             ui.MakeElement(ui.panel.Object(), "New", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
         }},
        {"the screen resized",
         [](auto& ui) {
             ui.interface.SetHeadlessScreenSize({1080, 2400});
         }},
        {"the canvas's scale mode", [](auto& ui) { ui.canvas.matchWidthOrHeight = 1; }},
    };
    for (const LayoutChange& change : changes) {
        SCOPED_TRACE(change.what);
        change.change(*this);
        // The frame lays out only what the change marked. The result is saved before the full
        // layout overwrites it.
        RunFrame();
        const std::vector<InterfaceRect> incremental = Rectangles();
        // Marking the canvas itself dirty forces everything to be placed again. This also gives
        // the next case a fully laid out start, so an error in one case does not carry into the
        // next.
        canvas.MarkLayoutDirty();
        canvas.UpdateLayout();
        const std::vector<InterfaceRect> whole = Rectangles();
        for (std::size_t index = 0; index < whole.size(); ++index) {
            // Compared exactly, without a tolerance: the partial layout has to reach the very same
            // floats as the full one.
            EXPECT_EQ(incremental[index].minimum, whole[index].minimum) << "rectangle " << index;
            EXPECT_EQ(incremental[index].maximum, whole[index].maximum) << "rectangle " << index;
        }
    }
}

TEST_F(ChangedInterface, AChangeReadBeforeTheFrameIsAlreadyPlaced) {
    // Copied by value, because the rectangle is read again after the move.
    const glm::vec2 before = deep.ScreenRect().minimum;
    // No frame runs between this and the next read, so the read itself must bring the layout up to
    // date. The change also has to reach the deep element through the holder: 100 units at half a
    // pixel each move it by 50 pixels.
    panel.GetTransform().SetLocalPosition({100, 0, 0});
    // Half a pixel per canvas unit on the fixture's screen.
    EXPECT_FLOAT_EQ(deep.ScreenRect().minimum.x - before.x, 50);
}

} // namespace
} // namespace floorbound
