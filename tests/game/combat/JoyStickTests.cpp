/*
 * Plays pointer and key input into an on-screen stick and checks where its base and knob appear
 * and which direction it reports. A test feeds one input, lets a frame run so that the stick can
 * react, and reads the result in screen pixels. The stick keeps its anchor and direction from
 * frame to frame, so the order of presses, drags and releases within a test matters.
 */
#include "game/combat/JoyStick.h"
#include "tests/engine/ui/InterfaceFixture.h"

#include <gtest/gtest.h>

namespace floorbound::testing {
namespace {

// The stick on a 540 × 960 screen, where one canvas unit is half a pixel: a radius of 150 units is 75
// pixels, a dead zone of 10 units is 5 pixels, and the knob at full radius deflects fully.
class JoyStickWorld : public InterfaceFixture {
protected:
    JoyStickWorld() {
        // The stick's own images must not catch the pointer, since a press that lands on an
        // interface element does not take the stick.
        base.raycastTarget = false;
        knob.raycastTarget = false;
        joystick.joystickBase = Ref<RectTransform>(base.GetComponent<RectTransform>());
        joystick.joystickTop = Ref<RectTransform>(knob.GetComponent<RectTransform>());
        joystick.canvas = Ref<Canvas>(canvas);
        joystick.radius = 150;
        joystick.maxRadius = 200;
        joystick.deadZone = 10;
        // A frame runs before OnInitialize, which turns the radius of 150 units into 75 pixels and
        // needs the canvas scale for that.
        RunFrame();
        joystick.OnInitialize();
    }

    glm::vec2 BaseOnScreen() const { return joystick.joystickBase->ScreenPosition(); }
    glm::vec2 KnobOnScreen() const { return joystick.joystickTop->ScreenPosition(); }

    void Press(glm::vec2 point) {
        input.PressPointer(point);
        RunFrame();
    }
    void Drag(glm::vec2 point) {
        input.MovePointer(point);
        RunFrame();
    }
    void Release() {
        input.ReleasePointer();
        RunFrame();
    }

    // The declaration order builds the hierarchy: canvas, then base, then the knob as a child of
    // the base, so that moving the base carries the knob along.
    Canvas& canvas = MakeCanvas("InGameUI");
    // Resting 300 units (150 pixels) below the centre of the screen.
    Image& base = MakeImage(canvas.Object(), "JoystickBase", {0, -300}, {200, 200});
    Image& knob = MakeImage(base.Object(), "JoystickTop", {0, 0}, {80, 80});
    JoyStick& joystick = canvas.Object().AddComponent<JoyStick>();
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

struct DragCase {
    const char* name;
    glm::vec2 pointer; // pixels from the press point
    glm::vec2 anchor;  // pixels from the press point
    glm::vec2 knob;    // pixels from the press point
    glm::vec2 direction;
};

TEST_F(JoyStickWorld, DragPlacesTheKnobAndTheAnchorAndSetsTheDirection) {
    const glm::vec2 pressPoint{270, 480};
    // Directions grow by 0.02 a pixel and reach length 1 at 50 pixels: 10 pixels give 0.2, and
    // (30, 40) gives (0.6, 0.8). The knob stops 75 pixels from the anchor. In the last case the
    // pointer is 300 pixels away and the anchor follows until 200 remain, so it ends at 100 and
    // the knob at 100 + 75 = 175.
    const DragCase cases[] = {
        {"inside the dead zone", {2, 0}, {0, 0}, {2, 0}, {0, 0}},
        {"inside the radius", {30, 40}, {0, 0}, {30, 40}, {0.6f, 0.8f}},
        {"short of full deflection", {10, 0}, {0, 0}, {10, 0}, {0.2f, 0}},
        {"past the radius, clamped to length 1", {0, 100}, {0, 0}, {0, 75}, {0, 1}},
        {"past maxRadius, the anchor follows", {300, 0}, {100, 0}, {175, 0}, {1, 0}},
    };
    // All cases share one stick. The dead zone case runs first, before a release has turned the
    // direction to (0, 1), because a new press leaves the old direction in place.
    for (const DragCase& dragCase : cases) {
        SCOPED_TRACE(dragCase.name);
        Press(pressPoint);
        Drag(pressPoint + dragCase.pointer);
        EXPECT_TRUE(joystick.joystickActive);
        ExpectNear(joystick.startPosition, pressPoint + dragCase.anchor);
        ExpectNear(BaseOnScreen(), pressPoint + dragCase.anchor);
        ExpectNear(KnobOnScreen(), pressPoint + dragCase.knob);
        ExpectNear(joystick.direction, dragCase.direction);
        // Holding the stick counts as steering even inside the dead zone, where the direction is
        // zero.
        EXPECT_EQ(joystick.IsSteering(), true);
        Release();
    }
}

TEST_F(JoyStickWorld, ReleasePointsUpAndReturnsTheStickUntilTheNextHeldFrame) {
    Press({100, 600});
    ExpectNear(BaseOnScreen(), {100, 600});
    ExpectNear(joystick.direction, {0, 0}); // a press leaves the direction alone
    Drag({130, 600});
    ExpectNear(joystick.direction, {0.6f, 0});

    Release();
    EXPECT_FALSE(joystick.joystickActive);
    EXPECT_FALSE(joystick.IsSteering());
    ExpectNear(joystick.direction, {0, 1});
    // The resting place: the screen centre (270, 480) less 150 pixels in y.
    ExpectNear(BaseOnScreen(), {270, 330});
    ExpectNear(KnobOnScreen(), {270, 330});

    Press({400, 200});
    EXPECT_TRUE(joystick.joystickActive);
    ExpectNear(joystick.direction, {0, 1});
    // Twenty pixels down replace the direction left by the release with -0.4.
    Drag({400, 180});
    ExpectNear(joystick.direction, {0, -0.4f});
}

TEST_F(JoyStickWorld, APressOverAnInterfaceElementDoesNotTakeTheStick) {
    MakeImage(canvas.Object(), "PauseButton", {200, 400}, {100, 100}); // pixels 345..395, 655..705
    Press({370, 680});
    EXPECT_FALSE(joystick.joystickActive);
    // Dragging off the button does not hand over the stick either; it takes a new press on free
    // ground.
    Drag({300, 600});
    ExpectNear(joystick.direction, {0, 0});
    ExpectNear(BaseOnScreen(), {270, 330});
    Release();

    Press({100, 100});
    EXPECT_TRUE(joystick.joystickActive);
}

TEST_F(JoyStickWorld, KeysReplaceTheStickWhileHeld) {
    Press({270, 480});
    Drag({270, 500});
    input.SetStick({1, 1});
    RunFrame();
    EXPECT_TRUE(joystick.IsKeyboardSteering());
    // Both axes at 1 would have length 1.41, so the keys are scaled to length 1 and a diagonal is
    // no stronger than a straight push.
    ExpectNear(joystick.direction, {0.70711f, 0.70711f});

    input.SetStick({0, 0});
    RunFrame();
    EXPECT_FALSE(joystick.IsKeyboardSteering());
    ExpectNear(joystick.direction, {0, 0.4f}); // the held stick steers again
    Release();

    input.SetStick({-1, 0});
    RunFrame();
    EXPECT_TRUE(joystick.IsSteering());
    ExpectNear(joystick.direction, {-1, 0});
    input.SetStick({0, 0});
    RunFrame();
    EXPECT_FALSE(joystick.IsSteering());
    // Letting go of the keys with no stick held ends in the same upward direction as releasing the
    // stick.
    ExpectNear(joystick.direction, {0, 1});
}

TEST_F(JoyStickWorld, InitialisingAgainDoesNotScaleTheRadiusTwice) {
    joystick.OnInitialize();
    // Scaling the stored radius a second time would give 37.5.
    EXPECT_FLOAT_EQ(joystick.radius, 75);
}

} // namespace
} // namespace floorbound::testing
