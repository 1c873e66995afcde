#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/effects/ParticleController.h"

namespace floorbound {

class CameraController;
class EnemyRegistry;
class GameloopController;
class PermanentUpgradeController;
class PlayerInstance;
struct PlayerInstanceSettings;
class PlayerInterface;
struct PlayerOptions;
class ProjectileController;

// The scene-wide owner of the player character: makes it when a level is built and none lives,
// destroys it when a run is cancelled or over, and forwards the in-run upgrades of the character to it.
class PlayerController : public GameBehaviour {
public:
    // Handed by the owner before initialisation; each may be missing. The character gets them in turn.
    Ref<CameraController> cameraController;
    // Plays the character's effect hooks.
    Ref<ParticleController> particleController;
    Ref<GameloopController> gameloopController;
    Ref<ProjectileController> projectileController;
    Ref<PermanentUpgradeController> permanentUpgradeController;
    Ref<EnemyRegistry> enemyRegistry;
    Ref<PlayerInterface> playerInterface;
    // The character template and its hit reaction.
    SettingsRef<PlayerOptions> playerOptions;
    SettingsRef<PlayerInstanceSettings> playerSettings;

    // Run-time state.
    Ref<PlayerInstance> player;
    // Raised once when the character dies.
    Event<> OnPlayerDeath;

    template <class Visitor> void Fields(Visitor&) {}

    // Null while no character exists.
    PlayerInstance* Player() const { return player.Get(); }

    // Adds the character to the headless state dump.
    void Awake() override;
    void OnInitialize() override;
    // Keeps a living character; otherwise replaces a dead one with a new one from the art settings'
    // character template, which the camera and the health bar then follow.
    void CreatePlayer();
    // Destroys the character at once.
    void CancelRun();
    // The run is over: its character, dead or quit, leaves the world with it.
    void EndRun();
    void UpgradePlayerLifesteal(float lifesteal);
    void UpgradePlayerCoinMultiplier(float coin);
    void GiveSecondChance();

private:
    Ref<GameloopController> listenedGameloop;
    ListenerId runCancelledListener = 0;
    ListenerId runEndListener = 0;
};

} // namespace floorbound
