#pragma once

// The places where Bullet asks the engine what may touch what, and what a contact's surface is like.
// Internal to engine/physics.

#include <btBulletDynamicsCommon.h>

namespace floorbound {

// Decides which collision objects may become a pair: their layers must collide, at least one must have a
// body, a body never touches itself, and two solid colliders pair only when one of them is dynamic.
class LayerPairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override;
};

// Installs the process-wide Bullet callbacks: per-part layer tests inside bodies made of several colliders
// and the material combination of each new contact point. They read only the colliders behind the shapes,
// so every world shares them. Idempotent.
void InstallBulletHooks();

} // namespace floorbound
