/*
 * Adds a living boss to the state dump and starts the room's large health bar for it. Several
 * bodies of one boss share a single dump entry, which the first to report creates and the others
 * only count.
 */
#include "game/enemies/Boss.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/BossHealthBar.h"

#include <nlohmann/json.hpp>

namespace floorbound {

void Boss::Awake() {
    Enemy::Awake();
    GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) {
        if (!alive || !Object().ActiveInHierarchy()) {
            return;
        }
        // The boss bar's listener has set this to null beforehand, so an object here means another
        // body has already reported in this dump.
        nlohmann::json& boss = dump["boss"];
        // A boss of several bodies is one entry: the bar holds what is left of all of them together.
        if (boss.is_object()) {
            boss["bodies"] = boss["bodies"].get<int>() + 1;
            return;
        }
        const BossHealthBar* bar = surroundings.bossHealthBar.Get();
        const bool barShown = bar && bar->IsShown();
        boss = {{"kind", BossKind()},
                {"state", BossState()},
                {"health", barShown ? bar->currentHealth : health},
                {"totalHealth", barShown ? bar->maxHealth : maxHealth},
                {"bodies", 1}};
    });
}

void Boss::SetupBossHealthBar() {
    if (BossHealthBar* bar = surroundings.bossHealthBar.Get()) {
        bar->SetupHealthBar(GetBossHealth());
    }
}

} // namespace floorbound
