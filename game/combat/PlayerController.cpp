/*
 * Makes, replaces and destroys the character of the scene. CreatePlayer instantiates the template,
 * fills in the references the new character needs, initialises it and points the health bar and
 * the camera at it. OnInitialize ties the cancelling and the end of a run to its destruction. The
 * player reference stays set after a death until CreatePlayer, CancelRun or EndRun clears it, so a
 * set reference does not mean a living character.
 */
#include "game/combat/PlayerController.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/DevLog.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/CameraController.h"
#include "game/combat/PlayerInstance.h"
#include "game/combat/PlayerInterface.h"
#include "game/combat/PlayerOptions.h"
#include "game/combat/ProjectileController.h"
#include "game/enemies/Enemy.h"
#include "game/run/GameloopController.h"

#include <nlohmann/json.hpp>

namespace floorbound {

void PlayerController::Awake() {
    // The values are read when a dump is made, not now, so the character may come and go between
    // dumps.
    GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) {
        const PlayerInstance* character = player.Get();
        if (!character) {
            dump["player"] = nullptr;
            return;
        }
        const glm::vec3 position = character->Position();
        const Enemy* target = character->currentTarget.Get();
        const ProjectileController* weapon = character->projectileController.Get();
        dump["player"] = {
            {"health", character->health},
            {"maxHealth", character->maxHealth},
            {"alive", character->IsAlive()},
            {"position", {position.x, position.y, position.z}},
            {"target", target ? nlohmann::json(target->Object().Name()) : nlohmann::json(nullptr)},
            {"shotsFired", weapon ? weapon->shotsFired : 0},
            {"modifiers", nlohmann::json::object()}};
        if (weapon) {
            for (const auto& [modifierId, level] : weapon->ModifierLevels()) {
                dump["player"]["modifiers"][modifierId] = level;
            }
        }
        // Where the character is on screen: (0, 0) bottom-left to (1, 1) top-right of the view.
        if (const Camera* camera =
                cameraController && cameraController->camera ? cameraController->camera.Get() : nullptr) {
            // Needs a camera; without one the dump simply has no viewport entry.
            const glm::vec3 viewport = camera->WorldToViewportPoint(position);
            dump["player"]["viewport"] = {viewport.x, viewport.y};
        }
    });
}

void PlayerController::OnInitialize() {
    // A restart initialises again: the listener of the first time is replaced, not doubled.
    if (GameloopController* previous = listenedGameloop.Get()) {
        previous->OnRunCancelled.RemoveListener(runCancelledListener);
        previous->OnRunEnd.RemoveListener(runEndListener);
    }
    // Remembered apart from gameloopController, so that the next initialisation removes the
    // listeners from the loop they were added to, even if the reference has changed since.
    listenedGameloop = gameloopController;
    if (GameloopController* gameloop = listenedGameloop.Get()) {
        runCancelledListener = gameloop->OnRunCancelled.AddListener(*this, [this] { CancelRun(); });
        // The event's flag is ignored: the character goes however the run ended.
        runEndListener = gameloop->OnRunEnd.AddListener(*this, [this](bool) { EndRun(); });
    }
}

void PlayerController::CreatePlayer() {
    if (player && player->IsAlive()) {
        return;
    }
    // Only a dead character gets this far. It is removed before the template is checked, so a
    // failure below leaves no character at all.
    if (player) {
        GetScene().Destroy(player->Object());
        player.Reset();
    }
    const PlayerOptions* options = playerOptions.Get();
    ContentLibrary* content = GetScene().Services().content;
    if (!options || !options->playerTemplate || !content) {
        DevLog::LogError("PlayerController: the art settings name no PlayerSettings.template; no character");
        return;
    }
    SceneObject* created = content->Instantiate(GetScene(), *options->playerTemplate);
    PlayerInstance* instance = created ? created->GetComponent<PlayerInstance>() : nullptr;
    if (!instance) {
        DevLog::LogError("PlayerController: PlayerSettings.template makes no PlayerInstance");
        if (created) {
            // The template did make an object, only not a usable one; destroying it keeps it from
            // staying in the scene with no owner.
            GetScene().Destroy(*created);
        }
        return;
    }
    player = Ref<PlayerInstance>(instance);
    // The references must be in place before Initialize, because PlayerInstance::OnInitialize
    // subscribes to events and fetches the joystick and hit settings through them.
    instance->owner = Ref<PlayerController>(*this);
    instance->gameloopController = gameloopController;
    instance->projectileController = projectileController;
    instance->permanentUpgradeController = permanentUpgradeController;
    instance->enemyRegistry = enemyRegistry;
    instance->playerInterface = playerInterface;
    instance->playerOptions = playerOptions;
    instance->playerSettings = playerSettings;
    instance->Initialize(*this);
    if (playerInterface) {
        playerInterface->FollowWithHealthBar(Ref<SceneObject>(created));
    }
    if (cameraController) {
        cameraController->SetTarget(Ref<SceneObject>(created));
    }
}

void PlayerController::CancelRun() {
    if (player) {
        GetScene().Destroy(player->Object());
        player.Reset();
    }
}

void PlayerController::EndRun() {
    CancelRun();
}

// Without a character the upgrade is dropped, not kept for the next one; the same holds for the
// two methods below.
void PlayerController::UpgradePlayerLifesteal(float lifesteal) {
    if (player) {
        player->UpgradeLifesteal(lifesteal);
    }
}

// Adds to the multiplier instead of scaling it: 1.5 with a coin value of 0.25 becomes 1.75.
void PlayerController::UpgradePlayerCoinMultiplier(float coin) {
    if (player) {
        player->UpgradeCurrencyMultiplier(coin);
    }
}

void PlayerController::GiveSecondChance() {
    if (player) {
        player->GainSecondChance();
    }
}

} // namespace floorbound
