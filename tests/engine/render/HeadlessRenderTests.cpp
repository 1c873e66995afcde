#include "engine/render/BillboardRenderer.h"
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

// The graphics loader aborts the process on any OpenGL call without a current context, so this runs
// to the end only if a render system without a surface never touches the graphics driver.
TEST(HeadlessRendering, ARenderSystemWithoutASurfaceMakesNoGraphicsCalls) {
    Scene scene("headless");
    RenderSystem& render = scene.AddSystem<RenderSystem>(scene, nullptr);
    EXPECT_FALSE(render.Draws());
    SceneObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.SetTag(std::string(Camera::mainCameraTag));
    cameraObject.AddComponent<Camera>();
    scene.CreateObject("Light").AddComponent<DirectionalLight>();
    SceneObject& character = scene.CreateObject("Character");
    character.AddComponent<MeshRenderer>().material.baseColour.a = 0.5f;
    character.AddComponent<BlobShadow>();
    character.AddComponent<BillboardRenderer>();
    character.AddComponent<TrailRenderer>();
    InterfaceDrawList list;
    InterfaceQuad quad;
    quad.maximum = {100, 100};
    quad.image = std::make_shared<InterfaceImage>(InterfaceImage{1, 1, {255, 255, 255, 255}, 1});
    list.quads.push_back(quad);
    render.SetInterfaceDrawList(&list);

    for (int frame = 0; frame < 3; ++frame) {
        const Billboard billboard;
        render.SubmitBillboards({&billboard, 1});
        character.GetTransform().Translate({1, 0, 0});
        scene.RunFrame(1.0f / 60.0f);
    }
    EXPECT_EQ(render.ScreenSize(), RenderSystem::defaultScreenSize);
    EXPECT_EQ(character.GetComponent<TrailRenderer>()->Points().size(), 3u) << "trails still follow";
}

} // namespace
} // namespace floorbound
