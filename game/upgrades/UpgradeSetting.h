#pragma once

#include "engine/content/FieldRules.h"
#include "game/combat/BackwardModifier.h"
#include "game/combat/BlackHoleModifier.h"
#include "game/combat/BounceModifier.h"
#include "game/combat/CriticalChanceModifier.h"
#include "game/combat/CriticalMultiplierModifier.h"
#include "game/combat/DamageModifier.h"
#include "game/combat/DeathBombModifier.h"
#include "game/combat/DiagonalModifier.h"
#include "game/combat/ForwardModifier.h"
#include "game/combat/GrenadeLobModifier.h"
#include "game/combat/HomingMissileModifier.h"
#include "game/combat/InstaKillModifier.h"
#include "game/combat/KnockbackModifier.h"
#include "game/combat/MultipleShotsModifier.h"
#include "game/combat/PiercingModifier.h"
#include "game/combat/ReloadModifier.h"
#include "game/combat/RicochetModifier.h"
#include "game/combat/SidewaysModifier.h"
#include "game/upgrades/UpgradeIcon.h"
#include "game/upgrades/UpgradeRarity.h"

#include <string>
#include <vector>

namespace floorbound {

class Modifier;

// One upgrade the panel can offer. The modifier objects live here for the whole game: the weapon points
// at them once the upgrade is chosen, so the lists are never resized after loading.
struct UpgradeSetting {
    std::string title;
    std::string description;
    UpgradeIcon upgradeIcon;
    // Leaves the pool for the rest of the run once chosen.
    bool oneTime = false;
    UpgradeType upgradeType = UpgradeType::Projectile;
    UpgradeRarity upgradeRarity = UpgradeRarity::Common;
    // The draw weight; replaced by the rarity's weight whenever the pool is reset, so what is
    // authored here plays no part.
    float weight = 0;
    float lifeStealIncreasePerLevel = 0;
    float coinBonusIncrement = 0;

    std::vector<BackwardModifier> backwardModifiers;
    std::vector<BounceModifier> bounceModifiers;
    std::vector<DiagonalModifier> diagonalModifiers;
    std::vector<ForwardModifier> forwardModifiers;
    std::vector<MultipleShotsModifier> multipleShotsModifiers;
    std::vector<PiercingModifier> piercingModifiers;
    std::vector<ReloadModifier> reloadModifiers;
    std::vector<RicochetModifier> ricochetModifiers;
    std::vector<SidewaysModifier> sidewaysModifiers;
    std::vector<DamageModifier> damageModifiers;
    std::vector<KnockbackModifier> kockbackModifier;
    std::vector<InstaKillModifier> instaKillModifier;
    std::vector<GrenadeLobModifier> grenadeLobModifier;
    std::vector<HomingMissileModifier> homingMissileModifier;
    std::vector<BlackHoleModifier> blackHoleModifier;
    std::vector<CriticalChanceModifier> criticalChanceModifier;
    std::vector<CriticalMultiplierModifier> criticalMultiplierModifier;
    std::vector<DeathBombModifier> deathBombModifiers;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("title", title, Required());
        visit("description", description);
        visit("upgradeIcon", upgradeIcon);
        visit("oneTime", oneTime);
        visit("upgradeType", upgradeType);
        visit("upgradeRarity", upgradeRarity);
        visit("weight", weight);
        visit("lifeStealIncreasePerLevel", lifeStealIncreasePerLevel);
        visit("coinBonusIncrement", coinBonusIncrement);
        visit("backwardModifiers", backwardModifiers);
        visit("bounceModifiers", bounceModifiers);
        visit("diagonalModifiers", diagonalModifiers);
        visit("forwardModifiers", forwardModifiers);
        visit("multipleShotsModifiers", multipleShotsModifiers);
        visit("piercingModifiers", piercingModifiers);
        visit("reloadModifiers", reloadModifiers);
        visit("ricochetModifiers", ricochetModifiers);
        visit("sidewaysModifiers", sidewaysModifiers);
        visit("damageModifiers", damageModifiers);
        visit("kockbackModifier", kockbackModifier);
        visit("instaKillModifier", instaKillModifier);
        visit("grenadeLobModifier", grenadeLobModifier);
        visit("homingMissileModifier", homingMissileModifier);
        visit("blackHoleModifier", blackHoleModifier);
        visit("criticalChanceModifier", criticalChanceModifier);
        visit("criticalMultiplierModifier", criticalMultiplierModifier);
        visit("deathBombModifiers", deathBombModifiers);
    }

    // Every modifier of the eighteen lists, list after list in the order above; the objects are this
    // definition's own, not copies.
    std::vector<Modifier*> GetModifiers();
};

} // namespace floorbound
