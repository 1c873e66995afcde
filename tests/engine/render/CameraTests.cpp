/*
 * Checks the camera's conversions between world, viewport and screen, its handling of screen size
 * and the choice of the main camera. CameraScene joins a scene, a render system and a camera;
 * tests set the screen size on the render system and the pose and projection on the camera, then
 * convert points. Converted points carry their depth along the view in z, which is what lets a
 * screen position be turned back into one world point.
 */
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace floorbound {
namespace {

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    // Compares each axis on its own, so the depth in z is held to the same tolerance as x and y. A
    // NaN fails the comparison.
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance)))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

// The members build on each other from top to bottom, so their order matters: the render system
// and the camera are both created in the scene above them.
struct CameraScene {
    Scene scene{"camera"};
    RenderSystem& render = scene.AddSystem<RenderSystem>(scene, nullptr);
    Camera& camera = scene.CreateObject("Camera").AddComponent<Camera>();

    // The game's view: above and behind the player, looking down the level.
    void PlaceAsInTheGame() {
        camera.GetTransform().SetLocalPosition({0, 12, -6});
        camera.GetTransform().SetLocalRotation(RotationFromEulerDegrees({60, 0, 0}));
    }
};

TEST(Camera, ConversionsRoundTripInBothProjectionsOnTwoScreens) {
    // The two screens differ in shape as well as size, 0.5625 against about 0.462 wide for each
    // unit of height, so an aspect fixed at one of them would fail on the other.
    const glm::ivec2 screens[] = {{540, 960}, {1170, 2532}};
    const glm::vec3 points[] = {{0, 0, 0}, {3, 0, 4}, {-2.5f, 1.5f, 9}, {4, -1, -3}};
    for (const bool orthographic : {false, true}) {
        for (const glm::ivec2 screen : screens) {
            SCOPED_TRACE((orthographic ? "orthographic " : "perspective ") + std::to_string(screen.x) + "x" +
                         std::to_string(screen.y));
            CameraScene setup;
            setup.render.SetHeadlessScreenSize(screen);
            setup.PlaceAsInTheGame();
            setup.camera.orthographic = orthographic;
            setup.camera.orthographicSize = 7;
            for (const glm::vec3& point : points) {
                const glm::vec3 screenPoint = setup.camera.WorldToScreenPoint(point);
                EXPECT_TRUE(Near(setup.camera.ScreenToWorldPoint(screenPoint), point));
                const glm::vec3 viewportPoint = setup.camera.WorldToViewportPoint(point);
                EXPECT_TRUE(Near(setup.camera.ViewportToWorldPoint(viewportPoint), point));
                // Screen x and y are the viewport's scaled by the size in pixels, so 0.5 on a 540
                // wide screen is 270, while the depth is the same in both.
                EXPECT_TRUE(
                    Near(screenPoint, {glm::vec2(viewportPoint) * glm::vec2(screen), viewportPoint.z}));

                // The ray through a point's screen position passes through the point.
                const Ray ray = setup.camera.ScreenPointToRay(glm::vec2(screenPoint));
                EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
                // Projects the point onto the ray, which gives a distance only because the
                // direction has length 1. A positive value means the point lies ahead of the
                // origin.
                const float along = glm::dot(point - ray.origin, ray.direction);
                EXPECT_GT(along, 0);
                EXPECT_TRUE(Near(ray.GetPoint(along), point));
            }
        }
    }
}

// Fixed points of each projection: the centre line, the edges of the view, and left and right as the
// player sees them (+X on the right, +Z up the screen for a camera looking down).
TEST(Camera, PointsLandWhereTheProjectionPutsThem) {
    CameraScene setup;
    setup.camera.GetTransform().SetLocalPosition({0, 10, 0});
    setup.camera.GetTransform().SetLocalRotation(RotationFromEulerDegrees({90, 0, 0}));

    setup.camera.fieldOfView = 90;
    EXPECT_TRUE(Near(setup.camera.WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10}));
    // Half the height at distance 10 with 90 degrees is 10; half the width is 10 x 540 / 960.
    EXPECT_TRUE(Near(setup.camera.WorldToViewportPoint({0, 0, 10}), {0.5f, 1, 10}));
    // At depth 10 the left edge is 10 x 0.5625 = 5.625 from the centre. The next point is 5 higher
    // and so at depth 5, where the edge is at half that, 2.8125.
    EXPECT_TRUE(Near(setup.camera.WorldToViewportPoint({-5.625f, 0, 0}), {0, 0.5f, 10}));
    EXPECT_TRUE(Near(setup.camera.WorldToViewportPoint({-2.8125f, 5, 0}), {0, 0.5f, 5}));
    EXPECT_TRUE(Near(setup.camera.WorldToScreenPoint({5.625f, 0, -10}), {540, 0, 10}));

    setup.camera.orthographic = true;
    // Half the height of the view, so half the width is 8 x 540 / 960 = 4.5. Depth no longer
    // narrows the view: the corners at depths 10 and 3 are equally far out.
    setup.camera.orthographicSize = 8;
    EXPECT_TRUE(Near(setup.camera.WorldToScreenPoint({4.5f, 0, 8}), {540, 960, 10}));
    EXPECT_TRUE(Near(setup.camera.WorldToScreenPoint({-4.5f, 7, -8}), {0, 0, 3}));
    const Ray ray = setup.camera.ScreenPointToRay({270, 480});
    EXPECT_TRUE(Near(ray.direction, {0, -1, 0}));
    // The ray starts on the near plane, not at the camera's own position.
    EXPECT_TRUE(Near(ray.origin, {0, 10 - setup.camera.nearClipPlane, 0}));
}

TEST(Camera, AspectFollowsTheScreenAndWorksWithoutARenderSystem) {
    CameraScene setup;
    EXPECT_NEAR(setup.camera.Aspect(), 540.0f / 960.0f, 1e-6f);
    setup.render.SetHeadlessScreenSize({1000, 500});
    EXPECT_NEAR(setup.camera.Aspect(), 2, 1e-6f);
    // A size of zero is reported as 1 by 1, which keeps the aspect finite.
    setup.render.SetHeadlessScreenSize({0, 0});
    EXPECT_EQ(setup.camera.ScreenSize(), glm::vec2(1, 1)) << "a minimised window divides by nothing";

    // This scene has no render system, so the camera falls back to 540 by 960.
    Scene bare("bare");
    Camera& camera = bare.CreateObject("Camera").AddComponent<Camera>();
    EXPECT_EQ(camera.ScreenSize(), glm::vec2(540, 960));
}

TEST(Camera, MainIsTheEnabledCameraOfTheFirstActiveTaggedObject) {
    Scene scene("main");
    SceneObject& untagged = scene.CreateObject("Untagged");
    untagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(scene), nullptr) << "only a tagged camera is the main one";

    SceneObject& hidden = scene.CreateObject("Hidden");
    hidden.SetTag(std::string(Camera::mainCameraTag));
    hidden.AddComponent<Camera>();
    hidden.SetActive(false);
    SceneObject& shown = scene.CreateObject("Shown");
    shown.SetTag(std::string(Camera::mainCameraTag));
    // Two cameras on one object: the search must look past a disabled first one to the enabled
    // second, not give up on the object.
    Camera& disabled = shown.AddComponent<Camera>();
    Camera& enabled = shown.AddComponent<Camera>();
    disabled.SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), &enabled);

    // Hidden was created before Shown, so once active it comes first and takes over as the main
    // camera.
    hidden.SetActive(true);
    EXPECT_EQ(Camera::Main(scene), hidden.GetComponent<Camera>());
}

} // namespace
} // namespace floorbound
