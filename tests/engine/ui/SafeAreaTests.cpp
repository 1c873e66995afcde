/*
 * Checks how much of the screen is kept clear at its edges and how a SafeArea component turns that
 * into a rectangle. The first test calls the inset calculation directly, with no scene, in screen
 * pixels. The others put the component on a canvas, where the pixels are divided by the canvas
 * scale and children follow the resulting area. Screen size and platform insets are set on the
 * interface system, and a frame is run before the layout is read.
 */
#include "InterfaceFixture.h"

#include "engine/ui/SafeArea.h"

namespace floorbound {
namespace {

using testing::InterfaceFixture;

// Insets are listed as left, bottom, right, top, so {0, 60, 0, 108} clears 60 pixels at the bottom
// and 108 at the top.
struct InsetCase {
    const char* screenName;
    glm::vec2 screen;
    ScreenInsets platform;
    ScreenInsets expected;
};

// The shares are the component's defaults: 4.5 % of the height at the top, 2.5 % at the bottom.
const InsetCase insetCases[] = {
    {"16:9 phone", {540, 960}, {}, {}},
    {"16:9 at full size", {1080, 1920}, {}, {}},
    {"one pixel past 16:9 is rounding", {1080, 1921}, {}, {}},
    {"20:9 phone", {1080, 2400}, {}, {0, 60, 0, 108}},
    {"19.5:9 phone", {1170, 2532}, {}, {0, 63.3f, 0, 113.94f}},
    {"landscape window", {1920, 1080}, {}, {}},
    {"square window", {800, 800}, {}, {}},
    {"platform insets win on a tall screen", {1080, 2400}, {0, 48, 0, 132}, {0, 48, 0, 132}},
    {"platform insets apply on a 16:9 screen", {1080, 1920}, {10, 0, 10, 70}, {10, 0, 10, 70}},
};

TEST(SafeAreaInsets, FollowThePlatformElseTheScreensShape) {
    for (const InsetCase& test : insetCases) {
        // On 1080 × 2400 without platform insets the shares give 2400 × 0.045 = 108 at the top and
        // 2400 × 0.025 = 60 at the bottom. Screens no taller than 16:9 get none, and platform
        // values replace the shares instead of adding to them.
        const ScreenInsets insets = SafeAreaInsets(test.screen, test.platform, 0.045f, 0.025f);
        EXPECT_NEAR(insets.left, test.expected.left, 1e-2f) << test.screenName;
        EXPECT_NEAR(insets.bottom, test.expected.bottom, 1e-2f) << test.screenName;
        EXPECT_NEAR(insets.right, test.expected.right, 1e-2f) << test.screenName;
        EXPECT_NEAR(insets.top, test.expected.top, 1e-2f) << test.screenName;
    }
}

struct SafeAreas : InterfaceFixture {
    // A safe area authored as a small centred box (which it ignores) with a button in its top-left
    // corner, the way the interface's top rows are authored.
    RectTransform& MakeSafeArea(SceneObject& canvas) {
        RectTransform& area =
            MakeElement(canvas, "Safe", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, 40}, {10, 10});
        area.Object().AddComponent<SafeArea>();
        return area;
    }
};

TEST_F(SafeAreas, StretchOverTheCanvasLessTheInsetsInCanvasUnits) {
    struct Case {
        const char* name;
        glm::vec2 screen;
        ScreenInsets platform;
        InterfaceRect area;
    };
    // The canvas is 1080 units across: 540 × 960 gives half a pixel a unit, 1080 × 2400 one.
    const Case cases[] = {
        {"16:9 keeps the whole canvas", {540, 960}, {}, {{0, 0}, {1080, 1920}}},
        {"20:9 clears the bars", {1080, 2400}, {}, {{0, 60}, {1080, 2292}}},
        {"platform pixels become canvas units", {540, 960}, {20, 10, 0, 40}, {{40, 20}, {1080, 1840}}},
    };
    SceneObject& canvas = MakeCanvas().Object();
    RectTransform& area = MakeSafeArea(canvas);
    // Anchored to the area's top left corner, so it shows that children move with the area: in the
    // last case it starts at x = 40 + 36 = 76 and its top is at 1840 - 56 = 1784.
    RectTransform& button =
        MakeElement(area.Object(), "Button", {0, 1}, {0, 1}, {0, 1}, {36, -56}, {124, 124});
    // One scene through every case: a changed screen or platform report lays the area out again.
    for (const Case& test : cases) {
        interface.SetHeadlessScreenSize(test.screen);
        // Set in every pass, even when empty, because the scene keeps the previous case's report.
        // In the last case the scale is 0.5, so 40 pixels at the top become 80 units and the area
        // ends at 1920 - 80 = 1840.
        interface.SetPlatformInsets(test.platform);
        RunFrame();

        const InterfaceRect placed = area.CanvasRect();
        EXPECT_NEAR(placed.minimum.x, test.area.minimum.x, 1e-2f) << test.name;
        EXPECT_NEAR(placed.minimum.y, test.area.minimum.y, 1e-2f) << test.name;
        EXPECT_NEAR(placed.maximum.x, test.area.maximum.x, 1e-2f) << test.name;
        EXPECT_NEAR(placed.maximum.y, test.area.maximum.y, 1e-2f) << test.name;
        const InterfaceRect corner = button.CanvasRect();
        EXPECT_NEAR(corner.minimum.x, test.area.minimum.x + 36, 1e-2f) << test.name << ": the button";
        EXPECT_NEAR(corner.maximum.y, test.area.maximum.y - 56, 1e-2f) << test.name << ": the button";
    }
}

TEST_F(SafeAreas, DisabledKeepsTheAuthoredRectangle) {
    interface.SetHeadlessScreenSize({1080, 2400});
    SceneObject& canvas = MakeCanvas().Object();
    RectTransform& area = MakeSafeArea(canvas);
    RunFrame();
    // Shows that the component was in effect first (2400 - 108), so the checks below prove a
    // return to the authored values.
    EXPECT_NEAR(area.CanvasRect().maximum.y, 2292, 1e-2f);

    area.Object().GetComponent<SafeArea>()->SetEnabled(false);
    RunFrame();
    // The canvas centre is (540, 1200); the authored offset moves it to (570, 1240), and half the
    // size of 10 is taken off for the minimum.
    EXPECT_NEAR(area.CanvasRect().minimum.x, 565, 1e-2f) << "centred 10 units wide, 30 to the right";
    EXPECT_NEAR(area.CanvasRect().minimum.y, 1235, 1e-2f) << "centred 10 units high, 40 up";
}

} // namespace
} // namespace floorbound
