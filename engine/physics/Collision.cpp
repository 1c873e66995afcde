/*
 * Resolves the other party of a contact; collider must be set when rigidbody is null.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace floorbound {

SceneObject& Collision::Object() const {
    return rigidbody ? rigidbody->Object() : collider->Object();
}

} // namespace floorbound
