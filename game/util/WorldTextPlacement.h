#pragma once

#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace floorbound {

class Camera;
class RectTransform;
class Scene;
class SceneObject;

// Where a world point lies on a canvas of `canvasSize` units, as an anchored position from the canvas
// centre, seen through the main camera. Shared by everything that floats over the arena (health bars,
// combat text). `camera` caches the main camera between calls; false when the scene has none.
bool WorldToCanvasPosition(const Scene& scene, Ref<Camera>& camera, glm::vec3 worldPosition,
                           glm::vec2 canvasSize, glm::vec2& canvasPosition);

// The rectangle of the outermost canvas `object` is drawn on, or null outside any canvas.
Ref<RectTransform> CanvasRectAbove(const SceneObject& object);

} // namespace floorbound
