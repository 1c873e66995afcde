/*
 * Only the first body on the character's layer raises LevelEndEvent; done is set before the
 * listeners run.
 */
#include "game/levels/LevelEnd.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace floorbound {

void LevelEnd::OnTriggerEnter(Collider& other) {
    if (done || other.Object().Layer() != characterLayer) {
        return;
    }
    done = true;
    LevelEndEvent.Invoke();
}

} // namespace floorbound
