#pragma once

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceRegistration.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace floorbound::testing {

// A headless scene with input and the interface system, on a 540 × 960 screen (half the reference
// resolution, so one canvas unit is half a pixel) unless a test changes it.
struct InterfaceFixture : ::testing::Test {
    static constexpr float frame = 1.0f / 60.0f;

    Input input;
    Scene scene{"interface", Services()};
    InterfaceSystem& interface = AddInterfaceSystem(scene);

    EngineServices Services() {
        EngineServices services;
        services.input = &input;
        return services;
    }

    Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto& canvas = scene.CreateObject(name).AddComponent<Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    // An element below `parent` with the given anchors, pivot, anchored position and size delta.
    RectTransform& MakeElement(SceneObject& parent, const std::string& name, glm::vec2 anchorMin,
                               glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
                               glm::vec2 sizeDelta) {
        SceneObject& object = scene.CreateObject(name, &parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetPivot(pivot);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(sizeDelta);
        return rect;
    }

    // A centred image of `size` canvas units at `position` from the parent's centre.
    Image& MakeImage(SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
        RectTransform& rect =
            MakeElement(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        return rect.Object().AddComponent<Image>();
    }

    void RunFrame() {
        scene.RunFrame(frame);
        input.BeginFrame();
    }

    // A press and, on the next frame, a release at the screen points.
    void Tap(glm::vec2 down, glm::vec2 up) {
        input.PressPointer(down);
        RunFrame();
        input.MovePointer(up);
        input.ReleasePointer();
        RunFrame();
    }
    void Tap(glm::vec2 point) { Tap(point, point); }
};

} // namespace floorbound::testing
