#pragma once

#include "engine/core/Fields.h"

#include <array>

namespace floorbound {

// How the values of the two materials in a contact are combined. When the two ask for different modes,
// the later one in this list wins.
enum class PhysicsMaterialCombine { average, minimum, multiply, maximum };
constexpr auto EnumEntries(PhysicsMaterialCombine) {
    return std::array{EnumEntry<PhysicsMaterialCombine>{PhysicsMaterialCombine::average, "average"},
                      EnumEntry<PhysicsMaterialCombine>{PhysicsMaterialCombine::minimum, "minimum"},
                      EnumEntry<PhysicsMaterialCombine>{PhysicsMaterialCombine::multiply, "multiply"},
                      EnumEntry<PhysicsMaterialCombine>{PhysicsMaterialCombine::maximum, "maximum"}};
}

// The surface of a collider: friction and bounciness. A settings record, shared by the colliders that
// name it. Bounciness 1 with friction 0 on both sides keeps a body's speed through a bounce.
struct PhysicsMaterial {
    float friction = 0.6f;
    // 0 absorbs the normal speed of a contact, 1 gives it all back.
    float bounciness = 0;
    PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::average;
    PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::average;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("friction", friction);
        visit("bounciness", bounciness);
        visit("frictionCombine", frictionCombine);
        visit("bounceCombine", bounceCombine);
    }
};

// The value a contact uses for two materials' values and combine modes.
float CombineMaterialValues(float first, PhysicsMaterialCombine firstMode, float second,
                            PhysicsMaterialCombine secondMode);

} // namespace floorbound
