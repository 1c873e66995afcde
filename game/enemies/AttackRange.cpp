/*
 * Forwards trigger contacts to the callbacks given to Setup. Setup sizes the sphere only when
 * `collider` is set, so one left empty has to be found by Awake first.
 */
#include "game/enemies/AttackRange.h"

#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"

namespace floorbound {

void AttackRange::Setup(float range, std::function<void(SceneObject&)> onInRange,
                        std::function<void(SceneObject&)> onOutOfRange) {
    if (collider) {
        collider->SetRadius(2 * range);
    }
    OnInRange.AddListener(std::move(onInRange));
    OnOutOfRange.AddListener(std::move(onOutOfRange));
}

void AttackRange::Awake() {
    if (!collider) {
        collider = Ref<SphereCollider>(Object().GetComponent<SphereCollider>());
    }
}

void AttackRange::OnTriggerEnter(Collider& other) {
    OnInRange.Invoke(other.Object());
    // Set after the listeners ran, so they still read the previous state.
    inRange = true;
}

void AttackRange::OnTriggerExit(Collider& other) {
    OnOutOfRange.Invoke(other.Object());
    inRange = false;
}

} // namespace floorbound
