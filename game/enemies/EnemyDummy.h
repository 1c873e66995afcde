#pragma once

#include "engine/core/Event.h"
#include "game/enemies/Enemy.h"

namespace floorbound {

// The destructible body of a nest (and a training target): it takes projectile hits without critical
// rolls, knockback, flash or hit event, and when its health runs out it is switched off, not destroyed,
// so that its nest can still see it. Area damage is an enemy's own, death included.
class EnemyDummy : public Enemy {
public:
    // Raised once, when projectile hits have run the health out.
    Event<> OnDeath;

    void OnInitialize() override;
    void Hit(SceneObject& fromObject, const Projectile& projectile, glm::vec3 position) override;
};

} // namespace floorbound
