#include "game/debug/DevelopmentRunKeys.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/DevLog.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "game/combat/PlayerInstance.h"
#include "game/combat/ProjectileController.h"
#include "game/core/GameController.h"
#include "game/debug/StandInCharacter.h"
#include "game/levels/Gateway.h"
#include "game/levels/LevelController.h"
#include "game/levels/LevelEnd.h"
#include "game/run/GameloopController.h"
#include "game/run/LevelCharacter.h"
#include "game/ui/InGameUI.h"
#include "game/ui/MainMenuUI.h"
#include "game/ui/UIController.h"
#include "game/upgrades/UpgradeArrow.h"

#include <algorithm>
#include <vector>

namespace floorbound {

namespace {
// A room that makes more enemies than this while they are being killed is not emptied by one key.
constexpr int maximumKills = 1000;
// In the order a person would meet them: extra projectiles, shot numbers, chance-based effects.
constexpr const char* everyModifier[] = {"ForwardModifier",        "BackwardModifier",
                                         "SidewaysModifier",       "DiagonalModifier",
                                         "MultipleShotsModifier",  "BounceModifier",
                                         "PiercingModifier",       "RicochetModifier",
                                         "CriticalChanceModifier", "CriticalMultiplierModifier",
                                         "ReloadModifier",         "DamageModifier",
                                         "KnockbackModifier",      "DeathBombModifier",
                                         "InstaKillModifier",      "BlackHoleModifier",
                                         "HomingMissileModifier",  "GrenadeLobModifier"};
} // namespace

void DevelopmentRunKeys::Update() {
    const Input* input = GetScene().Services().input;
    GameController* game = Game();
    if (!input || !game || !game->gameloopController) {
        return;
    }
    if (input->KeyDown("F1")) {
        StartRun();
    }
    if (input->KeyDown("F2")) {
        KillAllEnemies();
    }
    if (input->KeyDown("F3")) {
        EnterLevelEnd();
    }
    if (input->KeyDown("F4")) {
        KillCharacter();
    }
    if (input->KeyDown("F5")) {
        game->gameloopController->EndRun();
    }
    if (input->KeyDown("F6")) {
        game->gameloopController->CancelRun();
    }
    if (input->KeyDown("F7")) {
        AddModifiers();
    }
}

void DevelopmentRunKeys::AddModifiers() {
    ProjectileController* weapon = Game()->projectileController.Get();
    if (!weapon) {
        DevLog::LogError("DevelopmentRunKeys: no weapon to add modifiers to");
        return;
    }
    if (modifiers.empty()) {
        for (const char* modifierId : everyModifier) {
            weapon->AddModifierById(modifierId);
        }
        return;
    }
    for (const DevelopmentModifier& modifier : modifiers) {
        // Each add raises a stored modifier by one level.
        for (int level = 0; level < modifier.level; ++level) {
            if (!weapon->AddModifierById(modifier.modifierId)) {
                DevLog::LogError("DevelopmentRunKeys: modifiers names \"{0}\", which is no modifier",
                                 modifier.modifierId);
                break;
            }
        }
    }
}

void DevelopmentRunKeys::StartRun() {
    GameController* game = Game();
    ContentLibrary* content = GetScene().Services().content;
    // With a player controller the level controller makes the real character while it builds the
    // first room; the permanent upgrades then give it its values, as the main menu's Play does.
    if (game->playerController) {
        // The same steps as Play, without its fade, so that the screens are the ones a player sees.
        if (auto* mainMenu = game->uiController
                                 ? dynamic_cast<MainMenuUI*>(game->uiController->mainMenuUI.Get())
                                 : nullptr) {
            mainMenu->StartRun();
            return;
        }
        game->gameloopController->StartGame();
        if (game->permanentUpgradeController) {
            game->permanentUpgradeController->ForceUpdate();
        }
        // The stick lives on the in-game interface, which steers only while it is open.
        if (InGameUI* inGame = game->uiController ? game->uiController->inGameUI.Get() : nullptr) {
            inGame->Open();
        }
        return;
    }
    if (!standIn || !standIn->IsAlive()) {
        if (standIn) {
            GetScene().Destroy(standIn->Object());
        }
        SceneObject* created =
            standInTemplate && content ? content->Instantiate(GetScene(), *standInTemplate) : nullptr;
        standIn = Ref<StandInCharacter>(created ? created->GetComponent<StandInCharacter>() : nullptr);
        if (!standIn) {
            DevLog::LogError("DevelopmentRunKeys: standInTemplate makes no StandInCharacter");
            return;
        }
        standIn->Initialize(*game);
    }
    game->gameloopController->StartGame();
}

void DevelopmentRunKeys::KillAllEnemies() {
    GameController* game = Game();
    if (!game->levelController) {
        return;
    }
    // Deaths can bring more enemies (a nest's next wave), so this goes on until none is left; the
    // oldest go first, so a nest's body dies before its latest enemies.
    const std::vector<Ref<Enemy>>& enemies = game->levelController->activeEnemies;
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

void DevelopmentRunKeys::EnterLevelEnd() {
    GameController* game = Game();
    const LevelSettings* room =
        game->levelController ? game->levelController->GetCurrentLevelSettings() : nullptr;
    const Gateway* gateway = room ? room->gateway.Get() : nullptr;
    LevelCharacter* character = game->levelController ? game->levelController->character.Get() : nullptr;
    // An upgrade offer waiting in front of the gateway is passed by: its arrow goes and the gateway opens.
    if (UpgradeArrow* arrow = game->levelController ? game->levelController->upgradeArrow.Get() : nullptr;
        arrow && arrow->waiting) {
        arrow->ResetArrow();
        arrow->HideUpgradeArrow();
    }
    if (character && gateway && gateway->levelEnd) {
        character->SetPosition(gateway->levelEnd->GetTransform().Position());
    }
}

void DevelopmentRunKeys::KillCharacter() {
    if (standIn) {
        standIn->Kill();
    }
    GameController* game = Game();
    PlayerInstance* player = game->playerController ? game->playerController->Player() : nullptr;
    if (player && player->IsAlive()) {
        // Through the damage call, with more than the whole health so that no rescue applies.
        player->currentHitCooldown = 0;
        player->haveSecondChance = false;
        player->DoDamage("DevelopmentRunKeys", 0, player->Position(), player->health + player->maxHealth);
    }
}

GameController* DevelopmentRunKeys::Game() const {
    return BaseGameController::gameController.Get();
}

} // namespace floorbound
