/*
 * Walks a room's object tree and collects floor rectangles and obstacle boxes, placed in the
 * world, for the bake. Gather handles one object and then its children, all adding to the same
 * geometry. Navigation components count whatever the object's tag, layer or body; box colliders
 * count only if IsObstacle accepts their object.
 */
#include "engine/navigation/RoomGeometry.h"

#include "engine/navigation/NavigationFloor.h"
#include "engine/navigation/NavigationObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace floorbound {

namespace {

// A collider moves with the nearest enabled body on its object or above it.
bool MovesWithABody(const SceneObject& object) {
    // Starts at the object itself and climbs to the top of the hierarchy, even above the room; a
    // disabled body does not end the search.
    for (const Transform* current = &object.GetTransform(); current; current = current->Parent()) {
        for (const Rigidbody* body : current->Object().GetComponents<Rigidbody>()) {
            if (body->Enabled()) {
                return true;
            }
        }
    }
    return false;
}

bool IsObstacle(const SceneObject& object) {
    return (object.CompareTag(obstacleTag) || object.Layer() == obstacleLayer) && !MovesWithABody(object);
}

void Gather(const SceneObject& object, NavigationGeometry& geometry) {
    // Returning here skips everything below the object as well.
    if (!object.ActiveInHierarchy()) {
        return;
    }
    const Transform& transform = object.GetTransform();
    // Mirrored objects have negative scales; sizes are lengths.
    const glm::vec3 scale = glm::abs(transform.LossyScale());
    for (const NavigationFloor* floor : object.GetComponents<NavigationFloor>()) {
        if (floor->IsActiveAndEnabled()) {
            // The rectangle's second size runs along Z, so it takes the Z scale: size (4, 6) under
            // scale (2, 1, 0.5) becomes (8, 3).
            geometry.AddFloorRectangle(floor->size * glm::vec2(scale.x, scale.z),
                                       transform.TransformPoint(floor->center), transform.Rotation());
        }
    }
    for (const NavigationObstacle* obstacle : object.GetComponents<NavigationObstacle>()) {
        if (obstacle->IsActiveAndEnabled()) {
            geometry.AddObstacleBox(
                {obstacle->size * scale, transform.TransformPoint(obstacle->center), transform.Rotation()});
        }
    }
    if (IsObstacle(object)) {
        for (const BoxCollider* collider : object.GetComponents<BoxCollider>()) {
            // Triggers are left out because they do not block movement.
            if (collider->IsActiveAndEnabled() && !collider->IsTrigger()) {
                geometry.AddObstacleBox({collider->Size() * scale,
                                         transform.TransformPoint(collider->Centre()), transform.Rotation()});
            }
        }
    }
    for (const Transform* child : transform.Children()) {
        Gather(child->Object(), geometry);
    }
}

} // namespace

NavigationGeometry GatherRoomGeometry(const SceneObject& room) {
    NavigationGeometry geometry;
    Gather(room, geometry);
    return geometry;
}

} // namespace floorbound
