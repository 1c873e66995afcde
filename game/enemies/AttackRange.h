#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Component.h"

#include <functional>

namespace floorbound {

class SceneObject;

// A sphere trigger on a child of an enemy that reports colliders entering and leaving it. Which layers
// can touch it is up to the physics layer settings; nothing is filtered here. An enemy binds its own
// OnInRange / OnOutOfRange to every AttackRange below it when it is initialised.
class AttackRange : public Component {
public:
    // Authored: the sphere; the one on this object when left empty.
    Ref<SphereCollider> collider;

    template <class Visitor> void Fields(Visitor& visit) { visit("collider", collider); }

    // Run-time state.
    bool inRange = false;
    Event<SceneObject&> OnInRange;
    Event<SceneObject&> OnOutOfRange;

    // The sphere's radius becomes 2 × `range`; the callbacks join the two lists.
    void Setup(float range, std::function<void(SceneObject&)> onInRange,
               std::function<void(SceneObject&)> onOutOfRange);

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

} // namespace floorbound
