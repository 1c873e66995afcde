/*
 * Renders small scenes offscreen and compares the colours read back at chosen world points with
 * the expected ones. One surface serves the whole suite, while each test builds its own scene
 * around a main camera that starts out looking straight down. A test adds objects, runs a frame
 * with Draw and probes it with PixelAt, which projects a world point through the camera's current
 * state. The camera must therefore stay as it was between drawing and probing. Meshes are unlit
 * unless a test asks for light, so that their base colour reaches the pixel unchanged.
 */
#include "OffscreenSurface.h"

#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace floorbound {
namespace {

using testing::OffscreenSurface;

constexpr glm::ivec2 surfaceSize{90, 160};
// Differs from black by more than the tolerance of Shows, so a frame cleared by the camera can be
// told from one drawn without a camera.
constexpr glm::vec3 background{0.1f, 0.1f, 0.1f};

::testing::AssertionResult Shows(const glm::vec4& pixel, const glm::vec3& colour, float tolerance = 0.02f) {
    // Each channel is compared on its own and alpha is ignored. The default tolerance of 0.02 is
    // about five steps of an 8-bit channel.
    if (glm::all(glm::lessThanEqual(glm::abs(glm::vec3(pixel) - colour), glm::vec3(tolerance)))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the pixel is (" << pixel.r << ", " << pixel.g << ", " << pixel.b << "), not (" << colour.r
           << ", " << colour.g << ", " << colour.b << ")";
}

class RenderedFrame : public ::testing::Test {
protected:
    static void SetUpTestSuite() { surface = OffscreenSurface::Open(surfaceSize).release(); }
    static void TearDownTestSuite() {
        delete surface;
        surface = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(surface, nullptr) << "no offscreen OpenGL context";
        // The surface outlives the test, and the resizing test leaves it at 160 by 90, so the size
        // is put back here.
        surface->Resize(surfaceSize);
        render = &scene.AddSystem<RenderSystem>(scene, surface);
        SceneObject& cameraObject = scene.CreateObject("Camera");
        // The tag is what makes this the main camera; the last test takes it away to draw without
        // one.
        cameraObject.SetTag(std::string(Camera::mainCameraTag));
        camera = &cameraObject.AddComponent<Camera>();
        camera->backgroundColour = background;
        LookDown();
    }

    // Straight down from above, 10 pixels a world unit: +X to the right, +Z up the screen.
    void LookDown() {
        camera->GetTransform().SetLocalPosition({0, 10, 0});
        camera->GetTransform().SetLocalRotation(RotationFromEulerDegrees({90, 0, 0}));
        camera->orthographic = true;
        // Half the height of the view in world units: 160 pixels over 16 units give the 10 pixels
        // a unit, and the 90 pixels across show x from -4.5 to 4.5.
        camera->orthographicSize = 8;
    }
    // Above and behind, looking down the level, as the game's camera does.
    void LookAsInTheGame() {
        // Pitched down by 60 degrees from a height of 12, the view's centre meets the floor about
        // 6.9 units ahead, near z 0.9.
        camera->GetTransform().SetLocalPosition({0, 12, -6});
        camera->GetTransform().SetLocalRotation(RotationFromEulerDegrees({60, 0, 0}));
        camera->orthographic = false;
        camera->fieldOfView = 60;
    }

    // Puts each mesh on an object of its own and returns the renderer, so a test can go on to
    // scale, disable or recolour it.
    MeshRenderer& AddMesh(PrimitiveMesh mesh, const glm::vec3& position, const glm::vec4& colour,
                          bool unlit = true) {
        MeshRenderer& renderer = scene.CreateObject("Mesh").AddComponent<MeshRenderer>();
        renderer.GetTransform().SetLocalPosition(position);
        renderer.mesh = mesh;
        renderer.material.baseColour = colour;
        renderer.material.unlit = unlit;
        return renderer;
    }

    void Draw() { scene.RunFrame(1.0f / 60.0f); }
    // Depth is dropped and the position cut down to a whole pixel: looking down, (0, 1, 0) becomes
    // (45, 80). The result is whatever was drawn in front at that pixel, even when the point
    // itself lies inside a shape.
    glm::vec4 PixelAt(const glm::vec3& worldPoint) const {
        return surface->Pixel(glm::ivec2(glm::vec2(camera->WorldToScreenPoint(worldPoint))));
    }

    static OffscreenSurface* surface;
    Scene scene{"frame"};
    RenderSystem* render = nullptr;
    Camera* camera = nullptr;
};

OffscreenSurface* RenderedFrame::surface = nullptr;

// The picture and the camera's conversions agree in both projections: what is drawn at a pixel is
// what WorldToScreenPoint says lies there (a mirrored or stretched projection fails this).
TEST_F(RenderedFrame, ShapesAppearWhereTheCameraPutsThem) {
    AddMesh(PrimitiveMesh::box, {-2, 0.5f, 1}, {1, 0, 0, 1});
    AddMesh(PrimitiveMesh::sphere, {2, 0.5f, 1}, {0, 1, 0, 1});
    AddMesh(PrimitiveMesh::cone, {0, 0.5f, 5}, {0, 0, 1, 1});
    AddMesh(PrimitiveMesh::capsule, {0, 1, -2}, {1, 1, 0, 1});
    for (const bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        orthographic ? LookDown() : LookAsInTheGame();
        Draw();
        // Box and sphere are centred at height 0.5 and reach up to 1, and the capsule reaches 2,
        // so these probes lie on their tops. The cone is probed at its centre, where its own
        // surface is in front from both cameras.
        EXPECT_TRUE(Shows(PixelAt({-2, 1, 1}), {1, 0, 0}));
        EXPECT_TRUE(Shows(PixelAt({2, 1, 1}), {0, 1, 0}));
        EXPECT_TRUE(Shows(PixelAt({0, 0.5f, 5}), {0, 0, 1}));
        EXPECT_TRUE(Shows(PixelAt({0, 2, -2}), {1, 1, 0}));
        EXPECT_TRUE(Shows(surface->Pixel({2, surfaceSize.y - 3}), background));
    }
}

TEST_F(RenderedFrame, LightFallsOnFacesTurnedTowardsItAndEmissionAddsToIt) {
    // From the side, looking up the level at a sphere lit from straight above.
    camera->GetTransform().SetLocalPosition({0, 0, -10});
    // The identity rotation looks along +Z, so world Y runs up the screen.
    camera->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    camera->orthographicSize = 1;
    SceneObject& lightObject = scene.CreateObject("Light");
    // Turns the light's forward direction from +Z to straight down.
    lightObject.GetTransform().SetLocalRotation(RotationFromEulerDegrees({90, 0, 0}));
    DirectionalLight& light = lightObject.AddComponent<DirectionalLight>();
    light.colour = {1, 1, 1};
    light.ambientColour = {0.2f, 0.2f, 0.2f};
    MeshRenderer& sphere = AddMesh(PrimitiveMesh::sphere, {0, 0, 0}, {1, 1, 1, 1}, false);
    Draw();

    // The visible surface here is at z -0.3, where the normal's Y is 0.4 / 0.5 = 0.8, turned well
    // towards the light. At the bottom probe it is -0.8, turned away.
    const glm::vec4 top = PixelAt({0, 0.4f, 0});
    const glm::vec4 bottom = PixelAt({0, -0.4f, 0});
    EXPECT_GT(top.g, 0.7f);
    EXPECT_LT(bottom.g, 0.25f) << "only ambient light reaches the underside";
    EXPECT_GT(bottom.g, 0.05f) << "but some does";

    sphere.material.emissive = {0.5f, 0, 0};
    Draw();
    // Measured on the underside because its red starts near the ambient 0.2 and has room for
    // another 0.5; at the bright top the sum would be cut off at 1. Green has no emission and must
    // stay put.
    EXPECT_NEAR(PixelAt({0, -0.4f, 0}).r, bottom.r + 0.5f, 0.03f);
    EXPECT_NEAR(PixelAt({0, -0.4f, 0}).g, bottom.g, 0.02f);
}

// Only the far sides of closed shapes are skipped, also under a mirroring scale: seen inside out, a
// box would show its back face, turned away from a light shining from the camera.
TEST_F(RenderedFrame, ClosedShapesShowTheSideFacingTheCameraEvenWhenMirrored) {
    camera->GetTransform().SetLocalPosition({0, 0, -10});
    camera->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    SceneObject& lightObject = scene.CreateObject("Light");
    DirectionalLight& light = lightObject.AddComponent<DirectionalLight>();
    // Without ambient light, a face turned away from the light is black and cannot pass for the
    // front.
    light.ambientColour = {0, 0, 0};
    light.colour = {1, 1, 1};
    AddMesh(PrimitiveMesh::box, {-2, 0, 0}, {1, 1, 1, 1}, false);
    // A negative scale on one axis reverses the winding of the triangles on screen, so culling has
    // to allow for it or the front would be skipped.
    AddMesh(PrimitiveMesh::box, {2, 0, 0}, {1, 1, 1, 1}, false).GetTransform().SetLocalScale({-1, 1, 1});
    AddMesh(PrimitiveMesh::cylinder, {0, 0, 0}, {1, 1, 1, 1}, false).GetTransform().SetLocalScale({1, -1, 1});
    Draw();
    EXPECT_GT(PixelAt({-2, 0, 0}).g, 0.9f);
    EXPECT_GT(PixelAt({2, 0, 0}).g, 0.9f);
    EXPECT_GT(PixelAt({0, 0, 0}).g, 0.9f);
}

TEST_F(RenderedFrame, SwappingTheMaterialChangesTheDrawnColourUntilItIsPutBack) {
    MeshRenderer& box = AddMesh(PrimitiveMesh::box, {0, 0.5f, 0}, {1, 0, 0, 1});
    // A copy, so it keeps the red material while the renderer's own is replaced.
    const Material own = box.material;
    Draw();
    ASSERT_TRUE(Shows(PixelAt({0, 1, 0}), {1, 0, 0}));

    Material flash;
    flash.baseColour = {1, 1, 1, 1};
    // The new material takes nothing from AddMesh, so it is marked unlit here to show pure white
    // without a light.
    flash.unlit = true;
    box.material = flash;
    Draw();
    EXPECT_TRUE(Shows(PixelAt({0, 1, 0}), {1, 1, 1}));
    box.material = own;
    Draw();
    EXPECT_TRUE(Shows(PixelAt({0, 1, 0}), {1, 0, 0}));
}

TEST_F(RenderedFrame, DisabledInactiveAndDestroyedRenderersAreNotDrawn) {
    MeshRenderer& disabled = AddMesh(PrimitiveMesh::box, {-2, 0.5f, 0}, {1, 0, 0, 1});
    MeshRenderer& hidden = AddMesh(PrimitiveMesh::box, {0, 0.5f, 0}, {1, 0, 0, 1});
    MeshRenderer& destroyed = AddMesh(PrimitiveMesh::box, {2, 0.5f, 0}, {1, 0, 0, 1});
    disabled.SetEnabled(false);
    hidden.Object().SetActive(false);
    // The reference to this renderer must not be used once its object is destroyed; the checks
    // below go by position instead.
    scene.Destroy(destroyed.Object());
    Draw();
    for (const float x : {-2.0f, 0.0f, 2.0f}) {
        EXPECT_TRUE(Shows(PixelAt({x, 1, 0}), background)) << "at x " << x;
    }
    // Inactive is a state that can be undone, so the same renderer has to come back without being
    // added again.
    hidden.Object().SetActive(true);
    Draw();
    EXPECT_TRUE(Shows(PixelAt({0, 1, 0}), {1, 0, 0}));
}

TEST_F(RenderedFrame, MarkersAndShadowsBlendOverTheFloorTheyLieOn) {
    MeshRenderer& floor = AddMesh(PrimitiveMesh::plane, {0, 0, 0}, {1, 1, 1, 1});
    // Covers the whole view of 9 by 16 units, so the blended colours below have white under them.
    // The disc and ring lie at the floor's own height and must still show.
    floor.GetTransform().SetLocalScale({20, 1, 20});
    MeshRenderer& marker = AddMesh(PrimitiveMesh::disc, {-2, 0, 0}, {1, 0, 0, 0.5f});
    marker.GetTransform().SetLocalScale({2, 1, 2});
    MeshRenderer& ring = AddMesh(PrimitiveMesh::ring, {0, 0, 4}, {0, 0, 1, 0.5f});
    ring.GetTransform().SetLocalScale({4, 1, 4});
    SceneObject& character = scene.CreateObject("Character");
    character.GetTransform().SetLocalPosition({2, 1, 0});
    character.AddComponent<BlobShadow>().opacity = 0.5f;
    Draw();

    EXPECT_TRUE(Shows(PixelAt({-2, 0, 0}), {1, 0.5f, 0.5f}));
    EXPECT_TRUE(Shows(PixelAt({0, 0, 4}), {1, 1, 1})) << "the middle of a ring shows the floor";
    // The ring's outer radius is 2 at this scale, and the probe is 1.8 from its centre, within the
    // band. Half blue over white gives (0.5, 0.5, 1).
    EXPECT_TRUE(Shows(PixelAt({0, 0, 5.8f}), {0.5f, 0.5f, 1}));
    // The wider tolerance allows for the pixel's centre lying slightly off the shadow's centre,
    // where the shade may already be lighter.
    EXPECT_TRUE(Shows(PixelAt({2, 0, 0}), {0.5f, 0.5f, 0.5f}, 0.04f))
        << "the shadow is darkest at its centre";
    EXPECT_TRUE(Shows(PixelAt({2, 0, 0.8f}), {1, 1, 1})) << "and gone beyond its radius";
    EXPECT_TRUE(Shows(PixelAt({3.5f, 0, -3}), {1, 1, 1}));
}

TEST_F(RenderedFrame, SubmittedBillboardsAreDrawnForOneFrame) {
    Billboard billboard;
    billboard.position = {1, 2, 1};
    billboard.size = {2, 2};
    billboard.colour = {0, 1, 0, 1};
    billboard.shape = BillboardShape::square;
    render->SubmitBillboards({&billboard, 1});
    Draw();
    // The billboard reaches 1 unit from its centre along X and Z. This probe is 0.8 away on both
    // axes, inside the square, but about 1.13 away diagonally, outside the circle drawn later.
    EXPECT_TRUE(Shows(PixelAt({1.8f, 2, 1.8f}), {0, 1, 0})) << "a square fills its corners";
    // Nothing is submitted for this frame, so the earlier billboard must be gone.
    Draw();
    EXPECT_TRUE(Shows(PixelAt({1, 2, 1}), background));

    billboard.shape = BillboardShape::circle;
    render->SubmitBillboards({&billboard, 1});
    Draw();
    EXPECT_TRUE(Shows(PixelAt({1, 2, 1}), {0, 1, 0}));
    EXPECT_TRUE(Shows(PixelAt({1.8f, 2, 1.8f}), background)) << "a circle leaves its corners out";
}

TEST_F(RenderedFrame, TrailsDrawThePathTheirObjectTook) {
    SceneObject& mover = scene.CreateObject("Mover");
    TrailRenderer& trail = mover.AddComponent<TrailRenderer>();
    // Equal values at both ends keep the width and colour the same at any age, so the expected
    // colour does not depend on timing.
    trail.startWidth = trail.endWidth = 1;
    trail.startColour = trail.endColour = {1, 0, 1, 1};
    trail.time = 10;
    // One frame is drawn for each of the 25 positions, since the trail is sampled per frame. The
    // object is placed before the first one, so no streak starts at the origin.
    for (float x = -3; x <= 3; x += 0.25f) {
        mover.GetTransform().SetLocalPosition({x, 0, -4});
        Draw();
    }
    EXPECT_TRUE(Shows(PixelAt({0, 0, -4}), {1, 0, 1}));
    // The ribbon is 1 wide around z -4 and ends at -3.5, well short of this probe.
    EXPECT_TRUE(Shows(PixelAt({0, 0, -2}), background));
    trail.Clear();
    Draw();
    EXPECT_TRUE(Shows(PixelAt({0, 0, -4}), background));
}

TEST_F(RenderedFrame, TheViewFollowsTheSurfaceWhenItIsResized) {
    AddMesh(PrimitiveMesh::box, {0, 0.5f, 0}, {1, 0, 0, 1});
    surface->Resize({160, 90});
    ASSERT_EQ(surface->DrawableSize(), glm::ivec2(160, 90));
    // Checked before Draw: the camera must report the new shape without waiting for a frame.
    EXPECT_NEAR(camera->Aspect(), 160.0f / 90.0f, 1e-5f);
    Draw();
    // At (80, 45) only if both the viewport and the projection took the new size.
    EXPECT_EQ(glm::ivec2(glm::vec2(camera->WorldToScreenPoint({0, 1, 0}))), glm::ivec2(80, 45));
    EXPECT_TRUE(Shows(PixelAt({0, 1, 0}), {1, 0, 0}));
}

TEST_F(RenderedFrame, WithoutAMainCameraOnlyTheInterfaceIsDrawn) {
    AddMesh(PrimitiveMesh::box, {0, 0.5f, 0}, {1, 0, 0, 1});
    camera->Object().SetTag("Untagged");
    InterfaceDrawList list;
    InterfaceQuad quad;
    quad.minimum = {0, 0};
    quad.maximum = {10, 10};
    list.quads.push_back(quad);
    // The render system is given the address of a local list, so frames may run only while this
    // list exists.
    render->SetInterfaceDrawList(&list);
    Draw();
    // The box would be here; black rather than the camera's grey shows that neither it nor the
    // background was drawn.
    EXPECT_TRUE(Shows(surface->Pixel({45, 80}), {0, 0, 0}));
    EXPECT_TRUE(Shows(surface->Pixel({5, 5}), {1, 1, 1}));
}

} // namespace
} // namespace floorbound
