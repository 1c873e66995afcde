#pragma once

#include "engine/core/Ref.h"
#include "game/enemies/ShootingEnemy.h"
#include "game/numbers/MinMaxFloat.h"

#include <vector>

namespace floorbound {

class SceneObject;

// A shooter with a weapon in each hand: each "Shoot" event fires two projectiles, one from each of the
// first two sockets, each aimed at its own random point around the target.
class DualWieldEnemy : public ShootingEnemy {
public:
    // The first two are used; with fewer the enemy does not shoot.
    std::vector<Ref<SceneObject>> projectileSockets;
    // Radius of the scatter around the target, drawn per projectile.
    MinMaxFloat minMaxOffset{0, 2};

    template <class Visitor> void Fields(Visitor& visit) {
        ShootingEnemy::Fields(visit);
        visit("projectileSockets", projectileSockets);
        visit("minMaxOffset", minMaxOffset);
    }

    void OnInitialize() override;
    // Called by the attack animation; a dead shooter fires nothing.
    void Shoot() override;
};

} // namespace floorbound
