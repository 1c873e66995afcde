#pragma once

#include "engine/render/Material.h"

#include <cstdint>
#include <string>
#include <vector>

namespace floorbound {

// The authored order of the prop death materials; a prop names its entry by this index.
enum class PropDeathID : std::int32_t {
    JumperProp = 0,
    PackDogProp = 1,
    DualWieldHelmetProp = 2,
    DualWieldGunProp = 3,
    ChargerHelmetProp = 4,
    ChargerBallProp = 5,
    GrenadeLobberProp = 6,
    RangedProp = 7,
};

struct EnemyPropDeathMaterial {
    std::string name;
    Material propDeathMaterial;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("name", name);
        visit("propDeathMaterial", propDeathMaterial);
    }
};

// The dark materials thrown props take (the enemy art settings' `propDeathMaterialList`).
struct EnemyDeathPropMaterialList {
    std::vector<EnemyPropDeathMaterial> propDeathMaterials;

    template <class Visitor> void Fields(Visitor& visit) { visit("propDeathMaterials", propDeathMaterials); }

    // None for -1 and for an id the list does not hold.
    const Material* GetPropDeathMaterial(std::int32_t id) const {
        if (id < 0 || static_cast<std::size_t>(id) >= propDeathMaterials.size()) {
            return nullptr;
        }
        return &propDeathMaterials[static_cast<std::size_t>(id)].propDeathMaterial;
    }
};

} // namespace floorbound
