/*
 * Runs the camera controller and camera shake in a small scene without a window and checks where
 * the camera ends up. A test sets the screen size, calls Initialize, gives the controller a
 * target, moves that target and steps frames by hand; the camera's position, view and goal are
 * then compared with worked-out numbers. The goal, targetPosition, changes at once while the
 * camera eases towards it, so tests either read the goal after one frame or run many frames before
 * reading the camera. Level starts are raised directly through the run loop's event.
 */
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/combat/CameraController.h"
#include "game/combat/CameraShake.h"
#include "game/core/GameController.h"
#include "game/run/GameloopController.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace floorbound::testing {
namespace {

// A camera with its controller and shake over a headless screen, a run loop for level starts, and a
// character stand-in to follow.
class CameraWorld : public ::testing::Test {
protected:
    // Wires by hand the references the components need. The offset of one unit along z makes the
    // start position (0, 10, -4) from a camera placed at (0, 10, -5), which is where the -4 in the
    // tests comes from.
    CameraWorld() {
        scene.Services().random = &random;
        render = &scene.AddSystem<RenderSystem>(scene, nullptr);
        controller.SetEnabled(false);
        controller.gameloopController = Ref<GameloopController>(gameloop);
        cameraController.gameloopController = Ref<GameloopController>(gameloop);
        cameraObject.GetTransform().SetPosition({0, 10, -5});
        cameraController.camera = Ref<Camera>(camera);
        cameraController.cameraShake = Ref<CameraShake>(shake);
        cameraController.targetOffset = {0, 0, 1};
    }
    // Call before Initialize when the starting view matters, since Initialize fits the view to the
    // current screen.
    void SetScreen(int width, int height) { render->SetHeadlessScreenSize({width, height}); }
    // The run loop goes first, then the camera controller that listens to its level starts. Tests
    // call this a second time to stand for a restart.
    void Initialize() {
        gameloop.Initialize(controller);
        cameraController.Initialize(controller);
    }
    void RunFrames(int frames, float frameTime) {
        for (int frame = 0; frame < frames; ++frame) {
            scene.RunFrame(frameTime);
        }
    }
    glm::vec3 CameraPosition() const { return cameraObject.GetTransform().Position(); }

    // Declaration order matters: the scene keeps a pointer to random, so random must outlive it,
    // and the references below are bound to objects the scene creates.
    Random random{3};
    Scene scene{"camera"};
    RenderSystem* render = nullptr;
    GameController& controller = scene.CreateObject("GameController").AddComponent<GameController>();
    GameloopController& gameloop = scene.CreateObject("Run").AddComponent<GameloopController>();
    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    CameraShake& shake = cameraObject.AddComponent<CameraShake>();
    CameraController& cameraController = cameraObject.AddComponent<CameraController>();
    SceneObject& character = scene.CreateObject("Character");
};

struct ViewCase {
    bool orthographic;
    int width;
    int height;
    float expected; // field of view (perspective) or size (orthographic)
};

TEST_F(CameraWorld, FitsTheViewToScreensNarrowerThanTheReference) {
    // The reference shape is 0.5633803 wide to 1 high. At 500 x 1000 the ratio is 0.5633803 / 0.5
    // = 1.1268, and four times the excess widens 60 to about 90.4; 600 x 1000 is wider than the
    // reference and keeps 60. The orthographic size is 7 divided by the aspect, 7 / 0.5 = 14, but
    // the aspect counts as no more than the reference, so 750 x 1000 gives 12.4.
    const ViewCase cases[] = {
        {false, 500, 1000, 60 * (4 * (0.5633803f / 0.5f - 1) + 1)}, // about 90.4
        {false, 600, 1000, 60},
        {true, 500, 1000, 14},
        {true, 750, 1000, 7 / 0.5633803f}, // about 12.4
    };
    for (const ViewCase& viewCase : cases) {
        SCOPED_TRACE(::testing::Message() << (viewCase.orthographic ? "orthographic " : "perspective ")
                                          << viewCase.width << " x " << viewCase.height);
        camera.orthographic = viewCase.orthographic;
        SetScreen(viewCase.width, viewCase.height);
        // The same camera is fitted again for each case. The second case expects 60 right after
        // the first set 90.4, so a fit must not build on the previous one.
        Initialize();
        EXPECT_NEAR(viewCase.orthographic ? camera.orthographicSize : camera.fieldOfView, viewCase.expected,
                    1e-3f);
    }
}

TEST_F(CameraWorld, RestartsFitTheViewFromTheAuthoredFieldOfView) {
    SetScreen(500, 1000);
    Initialize();
    const float fitted = camera.fieldOfView;
    Initialize();
    EXPECT_FLOAT_EQ(camera.fieldOfView, fitted);
    // startFOV has to keep the authored 60. Had the second Initialize taken the fitted 90.4 as its
    // start, the view would widen with every restart.
    EXPECT_FLOAT_EQ(cameraController.startFOV, 60);
}

TEST_F(CameraWorld, FollowsTheTargetAlongZOnly) {
    Initialize();
    EXPECT_EQ(cameraController.startPosition, glm::vec3(0, 10, -4));
    cameraController.SetTarget(Ref<SceneObject>(character));
    // Lets the controller take up the target at the origin before it starts to move.
    RunFrames(1, 0.02f);
    // Ten units forward and three sideways, over ten steps.
    for (int step = 1; step <= 10; ++step) {
        character.GetTransform().SetPosition({0.3f * step, 0, static_cast<float>(step)});
        RunFrames(1, 0.02f);
    }
    // The character went from z = 0 to 10, so the goal is -4 + 10 = 6; its three units sideways
    // must leave x at 0.
    EXPECT_NEAR(cameraController.targetPosition.z, -4 + 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(cameraController.targetPosition.x, 0);
    EXPECT_FLOAT_EQ(CameraPosition().x, 0);
    EXPECT_FLOAT_EQ(CameraPosition().y, 10);
    // Easing in: it has moved forward but not yet arrived.
    EXPECT_GT(CameraPosition().z, -4.0f);
    EXPECT_LT(CameraPosition().z, 6.0f);
    // Four seconds of frames, enough for the easing to close the remaining gap to within a
    // thousandth.
    RunFrames(200, 0.02f);
    EXPECT_NEAR(CameraPosition().z, 6.0f, 1e-3f);
}

TEST_F(CameraWorld, CountsMovementAwayFromTheWorldOrigin) {
    Initialize();
    cameraController.SetTarget(Ref<SceneObject>(character));
    RunFrames(1, 0.02f);
    character.GetTransform().SetPosition({0, 0, 2});
    RunFrames(1, 0.02f);
    // The character moved two units from the origin, so the goal goes from -4 to -4 + 2 = -2.
    EXPECT_NEAR(cameraController.targetPosition.z, -2.0f, 1e-5f);
}

TEST_F(CameraWorld, PicksUpANewTargetAtOnce) {
    Initialize();
    character.GetTransform().SetPosition({0, 0, 5});
    cameraController.SetTarget(Ref<SceneObject>(character));
    RunFrames(1, 0.02f);
    // A target that already stands at z = 5 when it is set counts with its full distance: the goal
    // is 1 after a single frame.
    EXPECT_FLOAT_EQ(cameraController.targetPosition.z, -4 + 5.0f);
    // The next run's character starts at the entry while the camera still heads for the old one.
    SceneObject& other = scene.CreateObject("New character");
    cameraController.SetTarget(Ref<SceneObject>(other));
    // Read without running a frame: SetTarget itself must drop the old target's five units, since
    // the new one stands at the origin.
    EXPECT_FLOAT_EQ(cameraController.targetPosition.z, -4);
    other.GetTransform().SetPosition({0, 0, 2});
    RunFrames(1, 0.02f);
    EXPECT_FLOAT_EQ(cameraController.targetPosition.z, -2);
}

TEST_F(CameraWorld, ALevelStartResetsTheGoalWithThePosition) {
    Initialize();
    cameraController.SetTarget(Ref<SceneObject>(character));
    character.GetTransform().SetPosition({0, 0, 30});
    RunFrames(100, 0.02f);
    // The character is put back at the entry as the next room starts.
    gameloop.OnLevelStart.Invoke();
    character.GetTransform().SetPosition({0, 0, 0});
    RunFrames(1, 0.02f);
    EXPECT_FLOAT_EQ(cameraController.targetPosition.z, cameraController.startPosition.z);
    EXPECT_NEAR(CameraPosition().z, cameraController.startPosition.z, 1e-4f);
}

struct RoomFitCase {
    bool orthographic;
    int width;
    int height;
};

// Phones from 9:16 to 9:21, a 3:4 tablet and a landscape window: the side walls' outer faces (x = -7
// and 7) are in view at the character's depth and the character stands where it is framed.
TEST_F(CameraWorld, FramesTheWholeRoomWidthOnEveryScreenShape) {
    // Looks down at 60 degrees with no offset, so the start position equals the placed position
    // and the check after ReturnToMenuView can use the same numbers.
    cameraObject.GetTransform().SetPosition({0, 12, -6});
    cameraObject.GetTransform().SetRotation(glm::quat(glm::radians(glm::vec3(60, 0, 0))));
    cameraController.targetOffset = {0, 0, 0};
    const RoomFitCase cases[] = {{false, 540, 960},  {false, 1080, 2400}, {false, 900, 2100},
                                 {false, 768, 1024}, {false, 1920, 1080}, {true, 540, 960},
                                 {true, 768, 1024}};
    for (const RoomFitCase& fit : cases) {
        SCOPED_TRACE(::testing::Message() << (fit.orthographic ? "orthographic " : "perspective ")
                                          << fit.width << " x " << fit.height);
        camera.orthographic = fit.orthographic;
        SetScreen(fit.width, fit.height);
        Initialize();
        cameraController.SetTarget(Ref<SceneObject>(character));
        character.GetTransform().SetPosition({0, 0, 0});
        // Takes the x positions of the room's two sides. It is called after Initialize and
        // SetTarget, so the room fit replaces the plain view fit.
        cameraController.FitToRoom(-7, 7);
        for (const float z : {0.0f, 12.0f}) {
            // Standing three units off the middle must not shift the view sideways; both walls
            // still have to be visible. The second depth shows that the framing travels with the
            // character.
            character.GetTransform().SetPosition({3, 0, z});
            RunFrames(200, 0.02f);
            const glm::vec3 left = camera.WorldToViewportPoint({-7, 0, z});
            const glm::vec3 right = camera.WorldToViewportPoint({7, 0, z});
            // Viewport x runs from 0 at the left edge to 1 at the right, so these two bounds mean
            // that neither wall is cut off.
            EXPECT_GE(left.x, 0);
            EXPECT_LE(right.x, 1);
            EXPECT_NEAR(camera.WorldToViewportPoint({0, 0, z}).y, cameraController.characterViewportHeight,
                        1e-3f);
        }
        // Between runs the camera frames the menus from where it was placed.
        cameraController.ReturnToMenuView();
        EXPECT_EQ(CameraPosition(), glm::vec3(0, 12, -6));
        EXPECT_FALSE(cameraController.target);
    }
}

// A window resized mid-room (portrait to landscape and back) is framed again where the character is.
TEST_F(CameraWorld, FramesTheRoomAgainWhenTheScreenChangesShape) {
    cameraObject.GetTransform().SetPosition({0, 12, -6});
    cameraObject.GetTransform().SetRotation(glm::quat(glm::radians(glm::vec3(60, 0, 0))));
    cameraController.targetOffset = {0, 0, 0};
    SetScreen(540, 960);
    Initialize();
    cameraController.SetTarget(Ref<SceneObject>(character));
    cameraController.FitToRoom(-7, 7);
    character.GetTransform().SetPosition({0, 0, 12});
    RunFrames(200, 0.02f);
    for (const glm::ivec2 screen : {glm::ivec2(1080, 2400), glm::ivec2(1920, 1080)}) {
        SCOPED_TRACE(::testing::Message() << screen.x << " x " << screen.y);
        SetScreen(screen.x, screen.y);
        // A single frame has to be enough: the new framing is applied at once and not eased in,
        // although the character has not moved.
        RunFrames(1, 0.02f);
        EXPECT_GE(camera.WorldToViewportPoint({-7, 0, 12}).x, 0);
        EXPECT_LE(camera.WorldToViewportPoint({7, 0, 12}).x, 1);
        EXPECT_NEAR(camera.WorldToViewportPoint({0, 0, 12}).y, cameraController.characterViewportHeight,
                    1e-3f);
    }
}

TEST_F(CameraWorld, JumpsBackAtALevelStartAndStopsWithItsTarget) {
    Initialize();
    cameraController.SetTarget(Ref<SceneObject>(character));
    RunFrames(1, 0.02f);
    character.GetTransform().SetPosition({0, 0, 30});
    RunFrames(50, 0.02f);
    // Makes sure the camera has left its start, otherwise the jump back would prove nothing.
    ASSERT_GT(CameraPosition().z, 0.0f);

    gameloop.OnLevelStart.Invoke();
    // Exact and without a frame in between: the listener moves the camera during Invoke itself.
    EXPECT_EQ(CameraPosition(), cameraController.startPosition);

    // A destroyed target is gone at the end of its frame; after that the camera stays put.
    scene.Destroy(character);
    RunFrames(1, 0.02f);
    gameloop.OnLevelStart.Invoke();
    RunFrames(5, 0.02f);
    EXPECT_EQ(CameraPosition(), cameraController.startPosition);
}

TEST_F(CameraWorld, ARestartSubscribesToLevelStartsOnce) {
    Initialize();
    Initialize();
    // Initialize ran twice, but a second subscription would make each level start reset the camera
    // twice.
    EXPECT_EQ(gameloop.OnLevelStart.ListenerCount(), 1u);
}

// --- shakes -----------------------------------------------------------------------------------------

class CameraShakeWorld : public CameraWorld {
protected:
    // The base constructor has already built the camera object, so its rotation can be set here.
    // This rest pose is what the shakes must return to.
    CameraShakeWorld() {
        rest = RotationFromEulerDegrees({60, 0, 0});
        cameraObject.GetTransform().SetLocalRotation(rest);
        data.shakeSpeed = 20;
        data.shakeAmount = 2;
        data.shakeDuration = 1;
    }
    float DegreesFromRest() const {
        const glm::quat now = cameraObject.GetTransform().LocalRotation();
        // The inverse of rest times the current rotation is the turn between the two, so its angle
        // is the deviation about whatever axis the shake uses. Normalizing first keeps rounding
        // errors out of the angle.
        return glm::degrees(glm::angle(glm::normalize(glm::inverse(rest) * now)));
    }
    glm::quat rest;
    ShakeData data;
};

TEST_F(CameraShakeWorld, FadesWhileRockingAndReturnsToRest) {
    shake.Shake(&data);
    EXPECT_TRUE(shake.isRunning);
    RunFrames(30, 1.0f / 60.0f);
    EXPECT_GT(DegreesFromRest(), 0.0f);
    RunFrames(30, 1.0f / 60.0f);
    // The severity shrinks by the frame's share of the duration: each of 60 frames multiplies it
    // by 1 - 1/60, which takes 2 down to about 0.73 and not to zero.
    EXPECT_NEAR(shake.severity, 2 * std::pow(1 - 1.0f / 60, 60), 0.02f);
    // Two frames more than the one-second duration, so rounding in the summed frame times cannot
    // leave the shake running.
    RunFrames(2, 1.0f / 60.0f);
    EXPECT_FALSE(shake.isRunning);
    EXPECT_NEAR(DegreesFromRest(), 0.0f, 1e-3f);
}

TEST_F(CameraShakeWorld, ANewShakeRocksAroundTheFirstShakesRest) {
    shake.Shake(&data);
    RunFrames(10, 1.0f / 60.0f);
    shake.Shake(&data);
    // The second shake starts while the camera is tilted. If it took that tilt as its rest, the
    // camera would stay crooked once the shake ended.
    EXPECT_NEAR(glm::degrees(glm::angle(glm::normalize(glm::inverse(rest) * shake.orig))), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(shake.runShakeDuration, 1);
    // The duration starts over at one second, so 70 frames of a sixtieth are enough to finish it.
    RunFrames(70, 1.0f / 60.0f);
    EXPECT_NEAR(DegreesFromRest(), 0.0f, 1e-3f);
}

TEST_F(CameraShakeWorld, SmoothShakesTurnNoFasterThanTheirLimit) {
    data.smooth = true;
    data.smoothAngleDelta = 3;
    data.shakeAmount = 30;
    shake.Shake(&data);
    RunFrames(1, 0.1f);
    // The limit is in degrees per second: 3 over a frame of 0.1 s allows 0.3 degrees, however
    // large the amount of 30 is.
    EXPECT_LE(DegreesFromRest(), 0.3f + 1e-3f);
}

TEST_F(CameraShakeWorld, StoppingPutsTheRotationBack) {
    // Nothing to stop: the authored rotation stays.
    shake.StopShake();
    EXPECT_NEAR(DegreesFromRest(), 0.0f, 1e-3f);

    // Null data starts no shake.
    shake.Shake(nullptr);
    EXPECT_FALSE(shake.isRunning);

    shake.defaultShake = data;
    shake.Shake(5, 2);
    RunFrames(10, 1.0f / 60.0f);
    // Ten frames are a sixth of a second, so the shake must still be under way for StopShake to
    // have something to undo.
    ASSERT_TRUE(shake.isRunning);
    shake.StopShake();
    EXPECT_FALSE(shake.isRunning);
    EXPECT_NEAR(DegreesFromRest(), 0.0f, 1e-3f);
}

TEST(CameraShakeArray, FindsShakesByNumber) {
    CameraShakeArray array;
    array.shakes.resize(2);
    array.shakes[0].name = "hit";
    array.shakes[1].name = "split";
    // Numbers are positions in the array. With two shakes, 0 and 1 are found, while -1 and 2 lie
    // just outside and give null instead of reading past the ends.
    const struct {
        int id;
        const char* name; // null for none
    } cases[] = {{-1, nullptr}, {0, "hit"}, {1, "split"}, {2, nullptr}};
    for (const auto& shakeCase : cases) {
        const ShakeData* found = array.GetShakeData(shakeCase.id);
        if (shakeCase.name == nullptr) {
            EXPECT_EQ(found, nullptr) << shakeCase.id;
        } else {
            // ASSERT leaves the test here, so the name below is not read through a null pointer.
            ASSERT_NE(found, nullptr) << shakeCase.id;
            EXPECT_EQ(found->name, shakeCase.name);
        }
    }
}

} // namespace
} // namespace floorbound::testing
