#pragma once

#include "engine/render/Material.h"
#include "game/enemies/EnemyDeathPropMaterialList.h"
#include "game/enemies/EnemyPropSettings.h"
#include "game/enemies/OnHitSettings.h"

namespace floorbound {

// Game-wide enemy looks (the art settings' `enemySettings`).
struct EnemyArtSettings {
    // Worn by every dead enemy that does not bring its own.
    Material deathMaterial{{0.22f, 0.22f, 0.24f, 1}, {0, 0, 0}, false};
    OnHitSettings onHitSettings;
    EnemyDeathPropMaterialList propDeathMaterialList;
    EnemyPropSettings propSettings;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("deathMaterial", deathMaterial);
        visit("onHitSettings", onHitSettings);
        visit("propDeathMaterialList", propDeathMaterialList);
        visit("propSettings", propSettings);
    }
};

} // namespace floorbound
