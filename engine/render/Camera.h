#pragma once

#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <string_view>

namespace floorbound {

// A view of the scene from its object along the object's forward axis (+Z), with +Y up on screen.
//
// Spaces: viewport coordinates run from (0, 0) at the bottom-left of the screen to (1, 1) at the
// top-right; screen coordinates are drawable pixels with the origin at the bottom-left (as pointer
// positions are). In both, z is the distance in world units in front of the camera, measured along
// its forward axis. The screen is the window's drawable area, or 540 x 960 pixels in a headless run,
// and the conversions work the same in both.
class Camera : public Component {
public:
    // The tag of the object whose camera is the main camera.
    static constexpr std::string_view mainCameraTag = "MainCamera";

    bool orthographic = false;
    float fieldOfView = 60;     // vertical, degrees (perspective)
    float orthographicSize = 5; // half the view's height in world units (orthographic)
    float nearClipPlane = 0.3f; // world units in front of the camera
    float farClipPlane = 1000;
    glm::vec3 backgroundColour{0.094f, 0.102f, 0.129f};

    template <class Visitor> void Fields(Visitor& visit) {
        visit("orthographic", orthographic);
        visit("fieldOfView", fieldOfView);
        visit("orthographicSize", orthographicSize);
        visit("nearClipPlane", nearClipPlane);
        visit("farClipPlane", farClipPlane);
        visit("backgroundColour", backgroundColour);
    }

    // The enabled camera of the first active object tagged "MainCamera", or null. Looks through the
    // scene's objects: keep the answer in a Ref rather than asking every frame.
    static Camera* Main(const Scene& scene);

    // Drawable pixels, never less than 1 x 1 (a minimised window has no size).
    glm::vec2 ScreenSize() const;
    // Width over height of the screen.
    float Aspect() const;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& worldPoint) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewportPoint) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;
    // The ray from the near clip plane through the screen point, away from the camera.
    Ray ScreenPointToRay(const glm::vec2& screenPoint) const;

private:
    // Half the view's width and height at distance 1 (perspective) or at any distance (orthographic).
    glm::vec2 HalfExtent() const;
};

} // namespace floorbound
