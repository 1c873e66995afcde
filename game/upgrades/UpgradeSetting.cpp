/*
 * Gathers an upgrade's separately typed modifier lists into one list of base pointers.
 */
#include "game/upgrades/UpgradeSetting.h"

namespace floorbound {

namespace {

// Iterates by reference because the stored addresses must be those of the list's own elements, not
// of a loop copy.
template <class Kind> void Append(std::vector<Modifier*>& into, std::vector<Kind>& list) {
    for (Kind& modifier : list) {
        into.push_back(&modifier);
    }
}

} // namespace

// Builds a new vector on each call, and empty lists add nothing: two bounce modifiers and one
// damage modifier give bounce, bounce, damage.
std::vector<Modifier*> UpgradeSetting::GetModifiers() {
    std::vector<Modifier*> all;
    Append(all, backwardModifiers);
    Append(all, bounceModifiers);
    Append(all, diagonalModifiers);
    Append(all, forwardModifiers);
    Append(all, multipleShotsModifiers);
    Append(all, piercingModifiers);
    Append(all, reloadModifiers);
    Append(all, ricochetModifiers);
    Append(all, sidewaysModifiers);
    Append(all, damageModifiers);
    Append(all, kockbackModifier);
    Append(all, instaKillModifier);
    Append(all, grenadeLobModifier);
    Append(all, homingMissileModifier);
    Append(all, blackHoleModifier);
    Append(all, criticalChanceModifier);
    Append(all, criticalMultiplierModifier);
    Append(all, deathBombModifiers);
    return all;
}

} // namespace floorbound
