/*
 * Checks which graphic the interface system reports under a screen point, and what makes a graphic
 * let the pointer through. One fixture stacks three squares so that chosen points lie over one,
 * two, three or none of them; the tests then switch parts off and see which square is hit next.
 * The last test applies the same queries to a ring whose hole must pass the pointer. Most queries
 * run without a frame in between, so they must reflect changes at once.
 */
#include "InterfaceFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"

namespace floorbound {
namespace {

// Three overlapping squares (screen pixels, 540 × 960 screen): back 100..200, middle 150..250 drawn
// after it, front 175..225 drawn last; the centre of the screen is (270, 480).
struct OverlappingImages : testing::InterfaceFixture {
    // Members are initialised in declaration order: the images need the canvas, and front needs
    // middle as its parent, so these lines cannot be reordered.
    Canvas& canvas = MakeCanvas();
    // Canvas units are half pixels: positions and sizes are doubled.
    Image& back = MakeImage(canvas.Object(), "Back", {-240, -660}, {200, 200});
    // The canvas centre is (540, 960), so this square is centred at (400, 400) and spans 300..500
    // units, or 150..250 pixels on both axes.
    Image& middle = MakeImage(canvas.Object(), "Middle", {-140, -560}, {200, 200});
    Image& front = MakeImage(middle.Object(), "Front", {0, 0}, {100, 100});

    static constexpr glm::vec2 onlyBack{110, 110};
    static constexpr glm::vec2 backAndMiddle{160, 160};
    static constexpr glm::vec2 all{180, 180};
    static constexpr glm::vec2 nothing{400, 800};
};

TEST_F(OverlappingImages, TheTopmostCatchingGraphicIsFound) {
    EXPECT_EQ(interface.RaycastTopmost(onlyBack), &back);
    EXPECT_EQ(interface.RaycastTopmost(backAndMiddle), &middle) << "later siblings cover earlier ones";
    EXPECT_EQ(interface.RaycastTopmost(all), &front) << "children cover their parents";
    EXPECT_EQ(interface.RaycastTopmost(nothing), nullptr);

    // No frame runs after the move: the query has to use the pointer's current position.
    input.MovePointer(all);
    EXPECT_TRUE(interface.IsPointerOverInterface());
    input.MovePointer(nothing);
    EXPECT_FALSE(interface.IsPointerOverInterface());
}

TEST_F(OverlappingImages, AGraphicThatIsNotARaycastTargetLetsThePointerThrough) {
    front.raycastTarget = false;
    EXPECT_EQ(interface.RaycastTopmost(all), &middle);
    middle.raycastTarget = false;
    EXPECT_EQ(interface.RaycastTopmost(all), &back);
    back.raycastTarget = false;
    EXPECT_FALSE(interface.IsPointOverInterface(all));
}

TEST_F(OverlappingImages, InactiveObjectsAndDisabledGraphicsCatchNothing) {
    middle.Object().SetActive(false);
    EXPECT_EQ(interface.RaycastTopmost(all), &back) << "the inactive parent takes its child with it";
    middle.Object().SetActive(true);
    front.SetEnabled(false);
    EXPECT_EQ(interface.RaycastTopmost(all), &middle);
}

TEST_F(OverlappingImages, ACanvasGroupThatDoesNotBlockLetsItsWholeSubtreeThrough) {
    // The group sits on middle and so covers front as well, while back is a sibling outside it and
    // still catches.
    auto& group = middle.Object().AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    EXPECT_EQ(interface.RaycastTopmost(all), &back);
    group.SetEnabled(false);
    EXPECT_EQ(interface.RaycastTopmost(all), &front) << "a disabled group has no effect";
}

TEST_F(OverlappingImages, AHigherSortingOrderCoversEveryElementBelow) {
    Canvas& overlay = MakeCanvas("Overlay", 1);
    Image& blocker = MakeImage(overlay.Object(), "Blocker", {0, 0}, {1080, 1920});
    // Created last but with the lowest order, so its full-screen image must stay below the
    // squares: sorting order outranks creation order.
    Canvas& underlay = MakeCanvas("Underlay", -1);
    MakeImage(underlay.Object(), "Backdrop", {0, 0}, {1080, 1920});
    EXPECT_EQ(interface.RaycastTopmost(all), &blocker);
    overlay.Object().SetActive(false);
    EXPECT_EQ(interface.RaycastTopmost(all), &front);
}

TEST_F(OverlappingImages, LabelsLetThePointerThroughUnlessAskedToCatchIt) {
    auto& label = scene.CreateObject("Label", &front.Object());
    // The default rectangle is kept, and the last expectation needs it to cover the point (180,
    // 180).
    label.AddComponent<RectTransform>();
    auto& text = label.AddComponent<Label>();
    text.text = "9";
    EXPECT_EQ(interface.RaycastTopmost(all), &front);
    text.raycastTarget = true;
    EXPECT_EQ(interface.RaycastTopmost(all), &text);
}

struct FocusMask : testing::InterfaceFixture {};

TEST_F(FocusMask, TheHoleOfARingPassesThePointerWithAnAlphaThreshold) {
    Canvas& canvas = MakeCanvas();
    Image& mask = MakeImage(canvas.Object(), "Focus", {0, 0}, {800, 800}); // 400 pixels across, centred
    mask.shape = InterfaceShape::ring;
    mask.ringThickness = 200; // 100 pixels: the hole is 200 pixels across
    const glm::vec2 centre{270, 480};
    // The ring runs from 100 to 200 pixels from the centre, so 150 is in the middle of the band.
    // The corner point is about 269 pixels away, yet within the rectangle's half size of 200 on
    // each axis.
    const glm::vec2 onTheRing = centre + glm::vec2(150, 0);
    const glm::vec2 corner = centre + glm::vec2(190, 190);

    EXPECT_TRUE(interface.IsPointOverInterface(centre)) << "without a threshold the whole rectangle catches";
    mask.alphaHitThreshold = 0.1f;
    EXPECT_FALSE(interface.IsPointOverInterface(centre));
    EXPECT_FALSE(interface.IsPointOverInterface(corner)) << "outside the ring, inside the rectangle";
    EXPECT_TRUE(interface.IsPointOverInterface(onTheRing));
    // The colour's alpha counts towards the hit: even on the solid band, 0.05 is below the
    // threshold of 0.1.
    mask.color.a = 0.05f;
    EXPECT_FALSE(interface.IsPointOverInterface(onTheRing)) << "too faint to catch";
}

} // namespace
} // namespace floorbound
