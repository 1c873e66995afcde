/*
 * Checks how anchors, pivot, position and size delta become rectangles in canvas units and in
 * screen pixels, and how the canvas picks the scale between the two. Tables supply placements,
 * screens and scale blends, and the expected numbers are worked out by hand with y growing
 * upwards. Some tests read rectangles straight after a setter, while those that change a Transform
 * run a frame first. Canvas fields assigned directly are followed by MarkLayoutDirty.
 */
#include "InterfaceFixture.h"

#include <gmock/gmock.h>

#include <cmath>

namespace floorbound {
namespace {

using testing::InterfaceFixture;

struct Rectangles : InterfaceFixture {};

void ExpectRect(const InterfaceRect& actual, const InterfaceRect& expected, const std::string& what) {
    EXPECT_NEAR(actual.minimum.x, expected.minimum.x, 1e-3f) << what;
    EXPECT_NEAR(actual.minimum.y, expected.minimum.y, 1e-3f) << what;
    EXPECT_NEAR(actual.maximum.x, expected.maximum.x, 1e-3f) << what;
    EXPECT_NEAR(actual.maximum.y, expected.maximum.y, 1e-3f) << what;
}

struct Placement {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    // Canvas rectangles on a 540 × 960 screen (canvas 1080 × 1920) and on a 1080 × 2400 one (canvas
    // 1080 × 2400): the canvas matches the screen's width, so a taller screen gives a taller canvas.
    InterfaceRect onSmallScreen, onTallScreen;
};

// The size is the anchor span plus the size delta, and the pivot point is placed relative to the
// anchors. For the bottom bar on the small screen the span is 1080 wide, so the width is 1080 - 40
// = 1040, centred as 20..1060; the height is 0 + 120, starting at y = 10.
const Placement placements[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     {{440, 910}, {640, 1010}},
     {{440, 1150}, {640, 1250}}},
    {"top left corner",
     {0, 1},
     {0, 1},
     {0, 1},
     {20, -30},
     {100, 50},
     {{20, 1840}, {120, 1890}},
     {{20, 2320}, {120, 2370}}},
    {"bar stretched along the bottom",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 10},
     {-40, 120},
     {{20, 10}, {1060, 130}},
     {{20, 10}, {1060, 130}}},
    {"stretched middle, pivot top right",
     {0.25f, 0.25f},
     {0.75f, 0.75f},
     {1, 1},
     {0, 0},
     {0, 0},
     {{270, 480}, {810, 1440}},
     {{270, 600}, {810, 1800}}},
    {"hung from the right edge by its bottom right",
     {1, 0.5f},
     {1, 0.5f},
     {1, 0},
     {-10, 0},
     {80, 40},
     {{990, 960}, {1070, 1000}},
     {{990, 1200}, {1070, 1240}}},
};

struct ScreenCase {
    glm::vec2 screen;
    float scaleFactor;
    bool tall;
};

class RectPlacement : public InterfaceFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(RectPlacement, AnchorsAndPivotPlaceTheRectangleOnTheScreen) {
    const ScreenCase screen = GetParam();
    // The scale is the screen width over 1080: 540 gives 0.5 and 1080 gives 1. Screen rectangles
    // are then the canvas rectangles times that factor.
    interface.SetHeadlessScreenSize(screen.screen);
    Canvas& canvas = MakeCanvas();
    for (const Placement& placement : placements) {
        RectTransform& rect =
            MakeElement(canvas.Object(), placement.name, placement.anchorMin, placement.anchorMax,
                        placement.pivot, placement.position, placement.sizeDelta);
        const InterfaceRect expected = screen.tall ? placement.onTallScreen : placement.onSmallScreen;
        ExpectRect(rect.CanvasRect(), expected, placement.name);
        ExpectRect(rect.ScreenRect(),
                   {expected.minimum * screen.scaleFactor, expected.maximum * screen.scaleFactor},
                   placement.name);
    }
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), screen.scaleFactor);
}

INSTANTIATE_TEST_SUITE_P(TwoScreens, RectPlacement,
                         ::testing::Values(ScreenCase{{540, 960}, 0.5f, false},
                                           ScreenCase{{1080, 2400}, 1.0f, true}));

TEST_F(Rectangles, TransformOffsetAndScaleCarryDownToChildren) {
    Canvas& canvas = MakeCanvas();
    RectTransform& parent =
        MakeElement(canvas.Object(), "Parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    parent.GetTransform().SetLocalPosition({100, 0, 0});
    parent.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    // The parent's centre moves from (540, 960) to (640, 960) and its 400 units shrink to 200,
    // giving 540..740 × 860..1060. The child hangs in the top right corner, where its 100 units
    // cover 50 on the canvas, while Size() still reports 100.
    RectTransform& child = MakeElement(parent.Object(), "Child", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
    RunFrame(); // transforms are not watched: the next layout picks them up

    ExpectRect(parent.CanvasRect(), {{540, 860}, {740, 1060}}, "parent");
    ExpectRect(child.CanvasRect(), {{690, 1010}, {740, 1060}}, "child");
    EXPECT_EQ(child.Size(), glm::vec2(100, 100)) << "the size is in the element's own units";
}

TEST_F(Rectangles, ScreenPointsConvertToLocalPointsAndBack) {
    Canvas& canvas = MakeCanvas();
    RectTransform& parent =
        MakeElement(canvas.Object(), "Parent", {0, 0}, {0, 0}, {0, 0}, {100, 200}, {300, 300});
    // The parent grows from its bottom left pivot to 600 canvas units, which puts the knob's
    // centre at (100 + 300, 200 + 300), or (200, 250) in pixels.
    parent.GetTransform().SetLocalScale({2, 2, 1});
    RectTransform& knob =
        MakeElement(parent.Object(), "Knob", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    RunFrame();

    const InterfaceRect screen = knob.ScreenRect();
    EXPECT_NEAR(glm::distance(knob.ScreenToLocalPoint(screen.minimum), knob.LocalRect().minimum), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(knob.LocalToScreenPoint({10, -5}), knob.ScreenPosition() + glm::vec2(10, -5)),
                0, 1e-3f)
        << "canvas scale 0.5 times the parent's scale 2: one unit is one pixel";

    // The target is given in screen pixels, so the setter has to undo both the canvas scale and
    // the parent's scale. No frame runs before the value is read back.
    knob.SetScreenPosition({333, 444});
    EXPECT_NEAR(glm::distance(knob.ScreenPosition(), glm::vec2(333, 444)), 0, 1e-3f)
        << "a set position reads back at once";
    EXPECT_NEAR(glm::distance(canvas.ScreenToCanvasPoint({333, 444}), glm::vec2(666, 888)), 0, 1e-3f);
}

TEST_F(Rectangles, SizeAlongOneAxisKeepsTheAnchors) {
    Canvas& canvas = MakeCanvas();
    RectTransform& bar = MakeElement(canvas.Object(), "Bar", {0, 0}, {1, 0}, {0, 0}, {0, 0}, {-80, 40});
    // The anchors span 1080 units, so with them unchanged a width of 500 means a size delta of 500
    // - 1080 = -580. The vertical anchors coincide, so there the delta is the height itself.
    bar.SetWidth(500);
    bar.SetHeight(60);
    EXPECT_EQ(bar.Size(), glm::vec2(500, 60));
    EXPECT_EQ(bar.AnchorMax(), glm::vec2(1, 0));
}

TEST_F(Rectangles, ACanvasInsideAnotherIsLaidOutAsOneOfItsElements) {
    Canvas& outer = MakeCanvas();
    RectTransform& panel = MakeElement(outer.Object(), "Panel", {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0});
    // Half of 1080 × 1920 is 540 × 960 units. The inner canvas takes its size from these anchors
    // and its scale from the outer canvas, not from the screen.
    auto& inner = panel.Object().AddComponent<Canvas>();
    inner.sortingOrder = 3;
    RunFrame();
    ExpectRect(panel.CanvasRect(), {{0, 0}, {540, 960}}, "the inner canvas keeps its anchors");
    EXPECT_EQ(inner.Size(), glm::vec2(540, 960));
    EXPECT_EQ(inner.ScaleFactor(), outer.ScaleFactor());
}

struct Blend {
    float match;
    float scaleFactor;
};

class CanvasScale : public InterfaceFixture, public ::testing::WithParamInterface<Blend> {};

TEST_P(CanvasScale, MatchesWidthHeightOrTheirGeometricMean) {
    interface.SetHeadlessScreenSize({1080, 960}); // full width, half height
    Canvas& canvas = MakeCanvas();
    canvas.matchWidthOrHeight = GetParam().match;
    // The match value is a plain field, so the canvas must be told that its layout is out of date.
    canvas.MarkLayoutDirty();
    EXPECT_NEAR(canvas.ScaleFactor(), GetParam().scaleFactor, 1e-5f);
    EXPECT_NEAR(canvas.Size().x * canvas.ScaleFactor(), 1080, 1e-2f);
}

// Against the 1080 × 1920 reference the width ratio is 1 and the height ratio 0.5. Halfway, the
// geometric mean is sqrt(1 × 0.5), about 0.707, where an arithmetic mean would give 0.75.
INSTANTIATE_TEST_SUITE_P(Blends, CanvasScale,
                         ::testing::Values(Blend{0, 1}, Blend{1, 0.5f}, Blend{0.5f, std::sqrt(0.5f)}));

TEST_F(Rectangles, ConstantPixelSizeIgnoresTheScreen) {
    Canvas& canvas = MakeCanvas();
    canvas.scaleMode = CanvasScaleMode::constantPixelSize;
    canvas.constantScaleFactor = 2;
    canvas.MarkLayoutDirty();
    EXPECT_EQ(canvas.Size(), glm::vec2(270, 480));
}

} // namespace
} // namespace floorbound
