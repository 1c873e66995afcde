/*
 * Turns world points into positions measured from the canvas centre, and finds the canvas
 * rectangle above an object.
 */
#include "game/util/WorldTextPlacement.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace floorbound {

bool WorldToCanvasPosition(const Scene& scene, Ref<Camera>& camera, glm::vec3 worldPosition,
                           glm::vec2 canvasSize, glm::vec2& canvasPosition) {
    if (!camera) {
        camera = Ref<Camera>(Camera::Main(scene));
        if (!camera) {
            // `canvasPosition` keeps its old value here, so callers must check the result first.
            return false;
        }
    }
    const glm::vec3 viewport = camera->WorldToViewportPoint(worldPosition);
    // Viewport 0.5 is the centre: on a canvas 1080 wide, x 0.75 gives 810 - 540 = 270.
    canvasPosition = {viewport.x * canvasSize.x - canvasSize.x * 0.5f,
                      viewport.y * canvasSize.y - canvasSize.y * 0.5f};
    return true;
}

Ref<RectTransform> CanvasRectAbove(const SceneObject& object) {
    // Starts at the object itself and stops at the nearest canvas, which then names its root.
    for (const Transform* at = &object.GetTransform(); at; at = at->Parent()) {
        if (const Canvas* canvas = at->Object().GetComponent<Canvas>()) {
            const Canvas* root = canvas->RootCanvas();
            return Ref<RectTransform>((root ? root : canvas)->Rect());
        }
    }
    return {};
}

} // namespace floorbound
