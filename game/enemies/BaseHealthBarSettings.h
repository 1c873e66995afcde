#pragma once

#include "engine/math/Curve.h"
#include "game/numbers/MinMaxInt.h"

namespace floorbound {

// A bar's width rule: the width grows with the maximum health it stands for, within `width`.
struct BaseHealthBarSettings {
    MinMaxInt width{100, 400};
    // Multiplies the health, sampled at health / (width.max − width.min).
    Curve widthMultiplierCurve;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("width", width);
        visit("widthMultiplierCurve", widthMultiplierCurve);
    }

    // The width in canvas units for a maximum health of `health`.
    int GetWidth(int health) const;
};

} // namespace floorbound
