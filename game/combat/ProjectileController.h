#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/content/FieldRules.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Random.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/combat/ModifierDictionary.h"
#include "game/combat/ProjectileSettings.h"
#include "game/effects/ParticleController.h"
#include "game/effects/PizzazzOnEvent.h"
#include "game/enemies/Projectile.h"

#include <glm/glm.hpp>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace floorbound {

class CameraShake;
class Enemy;
class EnemyRegistry;
class GameloopController;
class Modifier;
class ProjectileComponent;
class ProjectilePool;

// The character's weapon. The character calls ReloadUpdate and then ShootIfPossible every physics step
// in which it has a target; the weapon decides whether a shot is due, builds it from the base projectile,
// lets the active modifiers change it and add projectiles, and launches each from the pool. Bursts of
// repeated shots follow the shot that started them at `repeatingTime` intervals.
class ProjectileController : public GameBehaviour {
public:
    // Authored.
    floorbound::Projectile baseProjectile;
    // Shots per second before modifiers.
    float fireRate = 1;
    // Seconds between the shots of a burst.
    float repeatingTime = 0.08f;
    Ref<ProjectilePool> projectilePool;
    // What the modifiers made by the debug operations release and play: they have no upgrade definition
    // to carry them.
    TemplateRef missileTemplate;
    TemplateRef grenadeTemplate;
    TemplateRef blackHoleTemplate;
    PizzazzOnEvent deathBombEffects;
    PizzazzOnEvent instakillEffects;
    // Played for every shot fired (extra projectiles of modifiers not counted), where it starts.
    PizzazzOnEvent fireEffects;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("baseProjectile", baseProjectile);
        visit("fireRate", fireRate, Above(0));
        visit("repeatingTime", repeatingTime, AtLeast(0));
        visit("projectilePool", projectilePool);
        visit("missileTemplate", missileTemplate);
        visit("grenadeTemplate", grenadeTemplate);
        visit("blackHoleTemplate", blackHoleTemplate);
        visit("deathBombEffects", deathBombEffects);
        visit("instakillEffects", instakillEffects);
        visit("fireEffects", fireEffects);
    }

    // Handed by the owner before initialisation; each may be missing. The run loop resets the
    // modifiers at a run end and clears the flying projectiles at a level start; the registry gives
    // the targets; the visual settings of each projectile type go to the projectiles it launches.
    Ref<GameloopController> gameloopController;
    // Plays the projectiles' muzzle and impact effects.
    Ref<ParticleController> particleController;
    Ref<EnemyRegistry> enemyRegistry;
    ProjectileSettings projectileSettings;

    // Run-time state.
    // `fireRate` as it was at initialisation; permanent fire-rate upgrades are percentages of it.
    float intialFireRate = 1;
    // Seconds until the next shot may be fired; may run below 0.
    float currentReloadTime = 2;
    float repeatingTimer = 0;
    // Burst shots still to fire.
    int repeatingCount = 0;
    // Aim point of the shot that started the burst.
    glm::vec3 previousTarget{0};
    ModifierDictionary modifiers;
    // Shots fired, new and burst alike; the extra projectiles modifiers add are not counted.
    int shotsFired = 0;
    // A missile, grenade or black hole the modifiers made, by kind ("missile", "grenade", "blackHole").
    struct SpecialProjectile {
        std::string kind;
        Ref<SceneObject> object;
    };
    // Those still alive, oldest first (pruned as new ones are made and when asked).
    std::vector<SpecialProjectile> specialProjectiles;

    // Reports the modifiers and the special projectiles alive in the state dump.
    void Awake() override;

    // Listens to the run loop (run end resets the modifiers, level start clears the flying projectiles)
    // and starts the reload at 1 / fireRate.
    void OnInitialize() override;

    // --- firing -------------------------------------------------------------------------------
    // Runs the reload and burst timers down by one physics step.
    void ReloadUpdate();
    // Fires when the reload is over, then fires the next burst shot when it is due; `playerShoot` is
    // called once for each shot fired.
    void ShootIfPossible(glm::vec3 position, glm::vec3 target, const std::function<void()>& playerShoot);
    // Ends a running burst.
    void CancelShot() { repeatingCount = 0; }
    // Launches an extra projectile at once; the callback the modifiers' fire hooks receive.
    void NewProjectile(const floorbound::Projectile& newProjectile);

    // --- targets ------------------------------------------------------------------------------
    // Null while there is no enemy registry.
    Enemy* GetClosestEnemy(glm::vec3 position) const;
    Enemy* GetClosestEnemyExcept(glm::vec3 position, const Enemy* ignoreEnemy,
                                 float maxDistance = std::numeric_limits<float>::max()) const;

    // --- projectiles --------------------------------------------------------------------------
    // The projectile ended on level geometry: the modifiers' OnLand, then it is removed.
    void Land(ProjectileComponent& projectile);
    // Every modifier's OnHit, before the hit's damage.
    void EnemyHit(Enemy& enemy);
    // Hides the projectile and queues it in the pool for reuse.
    void RemoveProjectile(ProjectileComponent& component);
    // Hides and queues every flying projectile.
    void ClearProjectiles();

    // --- modifiers ----------------------------------------------------------------------------
    // Sets the modifier's level to 1 and stores it, or raises the level of the one stored under its id.
    // The modifier must outlive its place in the dictionary (upgrade definitions live for the game).
    void AddModifier(Modifier& modifier);
    void AddModifiers(const std::vector<Modifier*>& modifiersRange);
    // Forgets every modifier.
    void Reset();
    // Each stored modifier's id and level, in the order they were first added.
    std::vector<std::pair<std::string, int>> ModifierLevels() const;

    // --- special projectiles and effects ------------------------------------------------------
    // The scene's shared random source; one of the weapon's own in a scene without one.
    Random& RandomSource();
    // Owns the routines that release missiles and grenades, which outlive shots and levels: the game
    // controller, else the weapon.
    Component& RoutineOwner();
    // Where missiles and grenades are made: the room's parent, so they go with the room.
    SceneObject* SpecialProjectileParent() const;
    // Makes an unrotated object from `objectTemplate` at `position` under `parent` and keeps it in
    // specialProjectiles as `kind`; null (logged) when the template does not build.
    SceneObject* CreateSpecialProjectile(const TemplateRef& objectTemplate, std::string_view kind,
                                         glm::vec3 position, SceneObject* parent);
    // Special projectiles still alive, oldest first.
    const std::vector<SpecialProjectile>& LiveSpecialProjectiles();

    // --- permanent upgrades -------------------------------------------------------------------
    void UpgradeDamage(int value) { baseProjectile.damage = value; }
    // `value` percent of the fire rate as it was at initialisation.
    void UpgradeFireRate(int value) { fireRate = static_cast<float>(value) / 100.0f * intialFireRate; }

    // --- debug --------------------------------------------------------------------------------
    // Each adds a new modifier of one type with its initial values, owned by the weapon.
    void AddDiagonalModifier();
    void AddReloadModifier();
    void AddSidewaysModifier();
    void AddMultipleShotsModifier();
    void AddForwardModifier();
    void AddBackwardModifier();
    void AddBounceModifier();
    void AddPiercingModifier();
    void AddRicochetModifier();
    void AddCriticalChanceModifier();
    void AddCriticalMultiplierModifier();
    void AddDamageModifier();
    void AddKnockbackModifier();
    void AddDeathBombModifier();
    void AddInstaKillModifier();
    void AddBlackHoleModifier();
    void AddHomingMissileModifier();
    void AddGrenadeLobModifier();
    // The debug operation of the modifier with id `modifierId` ("BounceModifier"); false for an unknown id.
    bool AddModifierById(std::string_view modifierId);

    // Registers the debug operations above by name.
    static void RegisterOperations();

private:
    floorbound::Projectile CreateNewProjectile(glm::vec3 start, glm::vec3 target) const;
    void Fire(floorbound::Projectile& projectile);
    void CreateProjectile(const floorbound::Projectile& projectile);
    void AddOwnedModifier(std::unique_ptr<Modifier> modifier, std::string_view logMessage);

    NewProjectileCallback newProjectileCallback;
    // Modifiers the debug operations made; kept for as long as the dictionary may point at them.
    std::vector<std::unique_ptr<Modifier>> ownedModifiers;
    Ref<GameloopController> listenedGameloop;
    ListenerId runEndListener = 0;
    ListenerId levelStartListener = 0;
    Random ownRandom;
};

} // namespace floorbound
