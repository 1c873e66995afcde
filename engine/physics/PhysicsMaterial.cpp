/*
 * Blends two materials' friction or bounciness into the one value a contact uses.
 */
#include "engine/physics/PhysicsMaterial.h"

#include <algorithm>

namespace floorbound {

float CombineMaterialValues(float first, PhysicsMaterialCombine firstMode, float second,
                            PhysicsMaterialCombine secondMode) {
    // Enumerators compare in declaration order, average lowest and maximum highest. Average
    // against multiply picks multiply, so 0.5 and 0.4 give 0.2, not 0.45.
    switch (std::max(firstMode, secondMode)) {
    case PhysicsMaterialCombine::minimum:
        return std::min(first, second);
    case PhysicsMaterialCombine::multiply:
        return first * second;
    case PhysicsMaterialCombine::maximum:
        return std::max(first, second);
    case PhysicsMaterialCombine::average:
    default:
        return (first + second) * 0.5f;
    }
}

} // namespace floorbound
