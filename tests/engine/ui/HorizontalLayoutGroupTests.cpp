/*
 * Checks how a horizontal group places and sizes the children of a strip, in canvas units. Tests
 * set the group's options, add children with a fixed size or with layout wishes, and read the
 * rectangles back, mostly without running a frame, so reading has to bring the layout up to date.
 * Options changed after a first reading are followed by MarkLayoutDirty.
 */
#include "InterfaceFixture.h"

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"

namespace floorbound {
namespace {

// A strip 1000 × 200 canvas units in the middle of the canvas: canvas x 40..1040, y 860..1060. Its
// padding leaves 980 × 180 (left and right 10, top 20) for the children.
struct Strip : testing::InterfaceFixture {
    Canvas& canvas = MakeCanvas();
    RectTransform& strip =
        MakeElement(canvas.Object(), "Strip", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 200});
    HorizontalLayoutGroup& group = strip.Object().AddComponent<HorizontalLayoutGroup>();

    Strip() {
        group.padding = {10, 10, 20, 0};
        group.spacing = 5;
    }

    RectTransform& Child(const std::string& name, glm::vec2 size) {
        return MakeElement(strip.Object(), name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    }
    // The child's own width is just 10, so a result near the preferred width can come only from
    // its LayoutElement.
    RectTransform& Preferring(const std::string& name, float minimum, float preferred) {
        RectTransform& child = Child(name, {10, 10});
        auto& element = child.Object().AddComponent<LayoutElement>();
        element.minWidth = minimum;
        element.preferredWidth = preferred;
        return child;
    }
    // The child's rectangle relative to the strip's bottom-left corner.
    InterfaceRect Placed(const RectTransform& child) {
        // (40, 860) is the strip's bottom-left corner on the canvas.
        const InterfaceRect rect = child.CanvasRect();
        return {rect.minimum - glm::vec2(40, 860), rect.maximum - glm::vec2(40, 860)};
    }
};

void ExpectRect(const InterfaceRect& actual, const InterfaceRect& expected) {
    EXPECT_NEAR(actual.minimum.x, expected.minimum.x, 1e-2f);
    EXPECT_NEAR(actual.minimum.y, expected.minimum.y, 1e-2f);
    EXPECT_NEAR(actual.maximum.x, expected.maximum.x, 1e-2f);
    EXPECT_NEAR(actual.maximum.y, expected.maximum.y, 1e-2f);
}

TEST_F(Strip, ChildrenKeepTheirSizesAndLineUpFromTheAlignedCorner) {
    RectTransform& first = Child("First", {100, 50});
    RectTransform& second = Child("Second", {200, 80});
    // The top padding puts the upper edge at 200 - 20 = 180, and heights hang down from there. The
    // second child starts at 10 + 100 + 5 = 115.
    ExpectRect(Placed(first), {{10, 130}, {110, 180}});
    ExpectRect(Placed(second), {{115, 100}, {315, 180}});

    group.childAlignment = InterfaceAlignment::middleCenter;
    strip.MarkLayoutDirty();
    // The row is 305 wide: it starts at 10 + (980 - 305) / 2.
    ExpectRect(Placed(first), {{347.5f, 65}, {447.5f, 115}});
    // 347.5 + 100 + 5 = 452.5. Vertically the room is 0..180 with its middle at 90, so a height of
    // 80 spans 50..130.
    ExpectRect(Placed(second), {{452.5f, 50}, {652.5f, 130}});
}

TEST_F(Strip, AChangedWidthMovesTheFollowingChildrenAtOnce) {
    RectTransform& first = Child("First", {100, 50});
    RectTransform& second = Child("Second", {200, 50});
    RunFrame();
    first.SetWidth(40);
    // 10 + 40 + 5, read with no frame between the change and the check.
    EXPECT_NEAR(Placed(second).minimum.x, 55, 1e-3f);
}

TEST_F(Strip, ControlledWidthsShrinkFromPreferredTowardsMinimumWhenTheyDoNotFit) {
    group.controlChildWidth = true;
    RectTransform& first = Preferring("First", 100, 300);
    RectTransform& second = Preferring("Second", 100, 500);
    RectTransform& third = Preferring("Third", 100, 400);
    // Preferred 1210 with the gaps, minimum 310, room 980: each keeps (980 - 310) / 900 of its range.
    const float kept = 670.0f / 900.0f;
    // About 0.744 of each range is kept, giving widths near 248.9, 397.8 and 323.3. They add up to
    // 970, and the two gaps of 5 complete the 980.
    EXPECT_NEAR(first.Size().x, 100 + 200 * kept, 1e-2f);
    EXPECT_NEAR(second.Size().x, 100 + 400 * kept, 1e-2f);
    EXPECT_NEAR(Placed(third).maximum.x, 990, 1e-2f) << "the row fills the room exactly";
}

TEST_F(Strip, SpareRoomGoesToFlexibleChildren) {
    group.controlChildWidth = true;
    group.controlChildHeight = true;
    group.childForceExpandHeight = true;
    RectTransform& fixed = Preferring("Fixed", 0, 100);
    RectTransform& flexible = Preferring("Flexible", 0, 200);
    flexible.GetComponent<LayoutElement>()->flexibleWidth = 1;
    ExpectRect(Placed(fixed), {{10, 0}, {110, 180}});
    // 980 - (100 + 5 + 200) = 675, so this child grows to 875 wide. Forced height expansion
    // stretches both from 10 to the full 180.
    ExpectRect(Placed(flexible), {{115, 0}, {990, 180}}); // all 675 spare units

    group.childForceExpandWidth = true;
    strip.MarkLayoutDirty();
    // Both children now weigh the same, so the 675 spare units are split into 337.5 each.
    EXPECT_NEAR(fixed.Size().x, 100 + 337.5f, 1e-2f) << "forcing expansion makes every child flexible";
}

TEST_F(Strip, LabelsOfferTheirTextWidthAndSkippedChildrenStayPut) {
    group.controlChildWidth = true;
    RectTransform& labelled = Child("Labelled", {10, 50});
    auto& label = labelled.Object().AddComponent<Label>();
    label.text = "Play";
    label.fontSize = 40;
    RectTransform& hidden = Child("Hidden", {300, 50});
    hidden.Object().SetActive(false);
    RectTransform& free = Child("Free", {60, 60});
    free.Object().AddComponent<LayoutElement>().ignoreLayout = true;
    RectTransform& last = Preferring("Last", 0, 100);

    const float textWidth = label.PreferredWidth();
    EXPECT_GT(textWidth, 40);
    EXPECT_NEAR(labelled.Size().x, textWidth, 1e-3f);
    // There is one gap, not three: skipped children give up their spacing along with their width.
    EXPECT_NEAR(Placed(last).minimum.x, 10 + textWidth + 5, 1e-2f)
        << "inactive and ignoring children take no room";
    // The strip's own centre: 40 + 500 and 860 + 100.
    EXPECT_EQ(free.CanvasRect().Center(), glm::vec2(540, 960))
        << "a child that ignores layout keeps its anchors";
}

TEST_F(Strip, ANestedGroupOffersItsRowAsItsPreferredWidth) {
    group.controlChildWidth = true;
    RectTransform& inner = Child("Inner", {10, 50});
    auto& innerGroup = inner.Object().AddComponent<HorizontalLayoutGroup>();
    innerGroup.spacing = 10;
    innerGroup.padding = {5, 5, 0, 0};
    MakeElement(inner.Object(), "A", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 20});
    MakeElement(inner.Object(), "B", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 20});
    // Padding, both children and the gap between them make 170. The inner group does not control
    // widths, so its children count at their own 100 and 50, and the 10 given to the inner element
    // is overridden.
    EXPECT_NEAR(inner.Size().x, 5 + 100 + 10 + 50 + 5, 1e-3f);
}

} // namespace
} // namespace floorbound
