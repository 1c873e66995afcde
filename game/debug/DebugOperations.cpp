#include "game/debug/DebugOperations.h"

#include "game/core/GameController.h"
#include "game/enemies/Enemy.h"
#include "game/levels/Gateway.h"
#include "game/levels/LevelController.h"
#include "game/levels/LevelEnd.h"
#include "game/run/LevelCharacter.h"
#include "game/upgrades/UpgradeArrow.h"

#include <algorithm>
#include <vector>

namespace floorbound {

namespace {
// A room that makes more enemies than this while they are being killed is not emptied by one call.
constexpr int maximumKills = 1000;
} // namespace

void KillAllEnemies(GameController& game) {
    if (!game.levelController) {
        return;
    }
    // Deaths can bring more enemies (a nest's next wave), so this goes on until none is left; the
    // oldest go first, so a nest's body dies before its latest enemies.
    const std::vector<Ref<Enemy>>& enemies = game.levelController->activeEnemies;
    for (int kills = 0; kills < maximumKills; ++kills) {
        const auto living = std::find_if(enemies.begin(), enemies.end(),
                                         [](const Ref<Enemy>& enemy) { return enemy && enemy->IsAlive(); });
        if (living == enemies.end()) {
            break;
        }
        const Ref<Enemy> enemy = *living;
        enemy->DoDamage(enemy->health, nullptr, false);
    }
}

void EnterLevelEnd(GameController& game) {
    const LevelSettings* room =
        game.levelController ? game.levelController->GetCurrentLevelSettings() : nullptr;
    const Gateway* gateway = room ? room->gateway.Get() : nullptr;
    LevelCharacter* character = game.levelController ? game.levelController->character.Get() : nullptr;
    // An upgrade offer waiting in front of the gateway is passed by: its arrow goes and the gateway opens.
    if (UpgradeArrow* arrow = game.levelController ? game.levelController->upgradeArrow.Get() : nullptr;
        arrow && arrow->waiting) {
        arrow->ResetArrow();
        arrow->HideUpgradeArrow();
    }
    if (character && gateway && gateway->levelEnd) {
        character->SetPosition(gateway->levelEnd->GetTransform().Position());
    }
}

} // namespace floorbound
