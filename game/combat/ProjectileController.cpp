/*
 * Runs a weapon: its timers, its shots and the modifiers that shape them. ReloadUpdate counts the
 * reload and burst timers down, and ShootIfPossible reads them, builds a shot and sends it through
 * Fire, where the modifiers work on it before CreateProjectile takes an object from the pool.
 * Flying projectiles call back into EnemyHit, Land and RemoveProjectile. Modifiers enter through
 * AddModifier and all leave in Reset, when a run ends. OnInitialize must come before the first
 * shot, as it sets the callback, the pool and the first reload time.
 */
#include "game/combat/ProjectileController.h"

#include "engine/content/ComponentOperations.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/DevLog.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/behaviours/GameContext.h"
#include "game/combat/BackwardModifier.h"
#include "game/combat/BlackHoleModifier.h"
#include "game/combat/BounceModifier.h"
#include "game/combat/CameraShake.h"
#include "game/combat/CriticalChanceModifier.h"
#include "game/combat/CriticalMultiplierModifier.h"
#include "game/combat/DamageModifier.h"
#include "game/combat/DeathBombModifier.h"
#include "game/combat/DiagonalModifier.h"
#include "game/combat/EnemyRegistry.h"
#include "game/combat/ForwardModifier.h"
#include "game/combat/GrenadeLobModifier.h"
#include "game/combat/HomingMissileModifier.h"
#include "game/combat/InstaKillModifier.h"
#include "game/combat/KnockbackModifier.h"
#include "game/combat/Modifier.h"
#include "game/combat/MultipleShotsModifier.h"
#include "game/combat/PiercingModifier.h"
#include "game/combat/ProjectileComponent.h"
#include "game/combat/ProjectilePool.h"
#include "game/combat/ReloadModifier.h"
#include "game/combat/RicochetModifier.h"
#include "game/combat/SidewaysModifier.h"
#include "game/enemies/Enemy.h"
#include "game/run/GameloopController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace floorbound {

// Adds the special projectiles still in play to the scene's state dump, each with its kind and
// position.
void ProjectileController::Awake() {
    GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) {
        nlohmann::json special = nlohmann::json::array();
        // The list is pruned as it is fetched, so each entry visited here still has its object.
        for (const SpecialProjectile& projectile : LiveSpecialProjectiles()) {
            const glm::vec3 at = projectile.object->GetTransform().Position();
            special.push_back({{"kind", projectile.kind}, {"position", {at.x, at.y, at.z}}});
        }
        dump["specialProjectiles"] = special;
    });
}

void ProjectileController::OnInitialize() {
    // Handed to the modifiers in Fire, which launch additional projectiles through it.
    newProjectileCallback = [this](const floorbound::Projectile& projectile) { NewProjectile(projectile); };

    // Listen once, however often the game restarts.
    GameloopController* gameloop = gameloopController.Get();
    // A changed game loop moves both listeners over: they leave the previous one first, or it
    // would go on resetting this weapon. With no new game loop they are only removed.
    if (gameloop != listenedGameloop.Get()) {
        if (GameloopController* previous = listenedGameloop.Get()) {
            previous->OnRunEnd.RemoveListener(runEndListener);
            previous->OnLevelStart.RemoveListener(levelStartListener);
        }
        listenedGameloop = Ref<GameloopController>(gameloop);
        if (gameloop) {
            // The end of a run drops the modifiers whatever its outcome, while a level start only
            // clears the projectiles in flight.
            runEndListener = gameloop->OnRunEnd.AddListener(*this, [this](bool) { Reset(); });
            levelStartListener = gameloop->OnLevelStart.AddListener(*this, [this] { ClearProjectiles(); });
        }
    }

    // Without a pool the weapon still reloads and runs its modifiers, but CreateProjectile
    // launches nothing.
    if (projectilePool) {
        projectilePool->Initialize(*this);
    } else {
        DevLog::LogError("ProjectileController on {0}: no projectilePool to launch projectiles from",
                         Object().Path());
    }
    // Written as a negation so that NaN is caught along with zero and negative rates; the rate is
    // a divisor below.
    if (!(fireRate > 0)) {
        DevLog::LogError("ProjectileController on {0}: fireRate {1} is not above 0; using 1", Object().Path(),
                         fireRate);
        fireRate = 1;
    }
    intialFireRate = fireRate;
    // The weapon starts unloaded: at fireRate 2 the first shot comes after 0.5 seconds.
    currentReloadTime = 1 / fireRate;
}

// Moves the timers by one physics step and fires nothing; ShootIfPossible acts on them.
void ProjectileController::ReloadUpdate() {
    const float step = GetTime().FixedDeltaTime();
    if (currentReloadTime > 0) {
        currentReloadTime -= step;
    }
    // The burst timer stands still while no burst shots are left, so it does not run far below
    // zero between bursts.
    if (repeatingCount > 0) {
        repeatingTimer -= step;
    }
}

// Fires the main shot once the reload is over, then at most one due burst shot per call.
// `playerShoot` may be empty; otherwise it is called ahead of each of the two.
void ProjectileController::ShootIfPossible(glm::vec3 position, glm::vec3 target,
                                           const std::function<void()>& playerShoot) {
    if (currentReloadTime <= 0) {
        if (playerShoot) {
            playerShoot();
        }
        floorbound::Projectile shot = CreateNewProjectile(position, target);
        // Kept for the burst, whose shots leave from the character's current position but still go
        // to the target of the main shot.
        previousTarget = target;
        Fire(shot);

        // Modifiers work on a copy, so their changes last for this one reload and do not pile up
        // in fireRate. A result of 4 gives a reload of 0.25 seconds.
        float nextFireRate = fireRate;
        modifiers.ForEach([&](Modifier& modifier) { modifier.OnReload(nextFireRate); });
        // A modifier that stops the weapon would make the reload endless or negative.
        currentReloadTime = nextFireRate > 0 ? 1 / nextFireRate : 1 / fireRate;

        // Read after Fire, which takes the shot by reference, so a count set by a modifier is
        // seen. The first burst shot waits a full repeatingTime.
        if (shot.repeating > 0) {
            repeatingTimer = repeatingTime;
            repeatingCount = shot.repeating;
        }
    }
    if (repeatingCount > 0 && repeatingTimer <= 0) {
        repeatingCount -= 1;
        // Added rather than assigned, so lateness is carried over: at -0.01 with a repeatingTime
        // of 0.1 the next wait is 0.09, and the rhythm holds on average.
        repeatingTimer += repeatingTime;
        if (playerShoot) {
            playerShoot();
        }
        // Goes through Fire like the main shot, so modifiers apply again, but its own repeating
        // count is not read and a burst cannot prolong itself.
        floorbound::Projectile burstShot = CreateNewProjectile(position, previousTarget);
        Fire(burstShot);
    }
}

// Builds a shot from the base projectile without touching it, so what modifiers do to one shot
// does not reach the next.
floorbound::Projectile ProjectileController::CreateNewProjectile(glm::vec3 start, glm::vec3 target) const {
    floorbound::Projectile projectile(baseProjectile);
    const glm::vec3 towardsTarget = target - start;
    // Normalising a zero vector would give NaN, so a target at the start point yields direction
    // zero. From the origin to (3, 0, 4) the length is 5 and the direction (0.6, 0, 0.8).
    projectile.direction =
        glm::dot(towardsTarget, towardsTarget) > 0 ? glm::normalize(towardsTarget) : glm::vec3(0);
    projectile.startPosition = start;
    projectile.targetPosition = target;
    return projectile;
}

// Runs each hook over all modifiers before the next hook begins, so every OnCreate change is in
// place when the first OnBeforeFire reads the shot. The shot itself is launched last, after any
// projectiles the hooks hand to the callback.
void ProjectileController::Fire(floorbound::Projectile& projectile) {
    modifiers.ForEach([&](Modifier& modifier) { modifier.OnCreate(projectile); });
    modifiers.ForEach([&](Modifier& modifier) { modifier.OnBeforeFire(projectile, newProjectileCallback); });
    modifiers.ForEach([&](Modifier& modifier) { modifier.OnFire(projectile, newProjectileCallback); });
    // Counts calls of Fire, burst shots included; projectiles launched through the callback do not
    // add to it.
    shotsFired += 1;
    CreateProjectile(projectile);
}

// Target of the modifiers' callback. It goes straight to CreateProjectile and not through Fire, as
// the hooks would otherwise run on each added projectile and could spawn more without end.
void ProjectileController::NewProjectile(const floorbound::Projectile& newProjectile) {
    CreateProjectile(newProjectile);
}

// Puts one projectile into flight with a pooled object. The order of the steps matters: weapon,
// initialisation, trails, activation, then launch.
void ProjectileController::CreateProjectile(const floorbound::Projectile& projectile) {
    if (!projectilePool || !gameContext) {
        return;
    }
    ProjectileComponent* component = projectilePool->ActivateAtPosition(projectile.startPosition);
    if (!component) {
        return; // the pool has logged why
    }
    // The projectile takes its visual settings from its weapon as it initialises.
    component->SetController(*this);
    component->Initialize(*this);
    // After initialisation, which is what finds the trails; clearing them keeps a reused object
    // from drawing a streak from its earlier flight.
    component->ResetTrailRenderers();
    // Shown first: a hidden body is out of the physics world, and its velocity must survive re-entry.
    component->Object().SetActive(true);
    component->SetProjectile(projectile);
}

// Null without a registry, so callers must be ready for no target.
Enemy* ProjectileController::GetClosestEnemy(glm::vec3 position) const {
    return enemyRegistry ? enemyRegistry->GetClosestEnemy(position) : nullptr;
}

Enemy* ProjectileController::GetClosestEnemyExcept(glm::vec3 position, const Enemy* ignoreEnemy,
                                                   float maxDistance) const {
    return enemyRegistry ? enemyRegistry->GetClosestEnemyExcept(position, ignoreEnemy, maxDistance) : nullptr;
}

// The modifiers see the projectile where it landed, before the pool takes it back.
void ProjectileController::Land(ProjectileComponent& projectile) {
    modifiers.ForEach([&](Modifier& modifier) { modifier.OnLand(projectile); });
    RemoveProjectile(projectile);
}

void ProjectileController::EnemyHit(Enemy& enemy) {
    modifiers.ForEach([&](Modifier& modifier) { modifier.OnHit(enemy); });
}

// The one way out for a projectile of this weapon; without a pool the object is merely hidden.
void ProjectileController::RemoveProjectile(ProjectileComponent& component) {
    if (projectilePool) {
        projectilePool->Deactivate(component, true);
    } else {
        component.Object().SetActive(false);
    }
}

void ProjectileController::ClearProjectiles() {
    if (projectilePool) {
        projectilePool->ClearActive();
    }
}

// Adds a modifier or, when one with the same id is stored, raises that one by a level and leaves
// the new one out. With the stored one at level 2, a second object of that id takes it to 3.
void ProjectileController::AddModifier(Modifier& modifier) {
    modifier.SetLevel(1);
    // Link to this weapon, through which a modifier can reach it, for instance for the shared
    // random source.
    modifier.weapon = Ref<ProjectileController>(this);
    if (Modifier* stored = modifiers.Find(modifier.ModifierId())) {
        stored->SetLevel(stored->Level() + 1);
    } else {
        modifiers.Add(modifier);
    }
}

// Null entries are skipped. The same id twice in the list counts as two additions.
void ProjectileController::AddModifiers(const std::vector<Modifier*>& modifiersRange) {
    for (Modifier* modifier : modifiersRange) {
        if (modifier) {
            AddModifier(*modifier);
        }
    }
}

// The dictionary is emptied before the owned modifiers are destroyed, so it holds no entry for an
// object that is gone. Modifiers owned elsewhere are only forgotten.
void ProjectileController::Reset() {
    modifiers = ModifierDictionary();
    ownedModifiers.clear();
}

// Pairs of id and level, in the order the dictionary visits its modifiers.
std::vector<std::pair<std::string, int>> ProjectileController::ModifierLevels() const {
    std::vector<std::pair<std::string, int>> levels;
    modifiers.ForEach(
        [&](Modifier& modifier) { levels.emplace_back(modifier.ModifierId(), modifier.Level()); });
    return levels;
}

// Prefers the scene's shared source, so that draws made here come from the same sequence as the
// rest of the scene; its own source serves when the scene has none.
Random& ProjectileController::RandomSource() {
    if (Random* shared = GetScene().Services().random) {
        return *shared;
    }
    return ownRandom;
}

// Picks the component that routines are started on: the game context while it is enabled and
// active, otherwise this controller.
Component& ProjectileController::RoutineOwner() {
    // A stopped controller would refuse them or never run them.
    if (GameContext* game = gameContext.Get();
        game && game->Enabled() && game->Object().ActiveInHierarchy()) {
        return *game;
    }
    return *this;
}

// Special projectiles and effects are placed under the level's parent object; null without a
// registry.
SceneObject* ProjectileController::SpecialProjectileParent() const {
    return enemyRegistry ? enemyRegistry->LevelParent() : nullptr;
}

// Creates an object from a template, unrotated, and records it under `kind` for the state dump.
// Returns null, with nothing recorded, when the template or the content library is missing or the
// creation fails.
SceneObject* ProjectileController::CreateSpecialProjectile(const TemplateRef& objectTemplate,
                                                           std::string_view kind, glm::vec3 position,
                                                           SceneObject* parent) {
    ContentLibrary* content = GetScene().Services().content;
    if (!objectTemplate || !content) {
        return nullptr;
    }
    SceneObject* created =
        content->Instantiate(GetScene(), *objectTemplate, position, glm::quat(1, 0, 0, 0), parent);
    if (!created) {
        return nullptr;
    }
    // Called for its pruning alone: ended entries go before a new one is added, so the list does
    // not grow over a long run.
    LiveSpecialProjectiles();
    specialProjectiles.push_back({std::string(kind), Ref<SceneObject>(created)});
    return created;
}

// Drops entries whose object is destroyed or inactive, then returns the rest. The reference is to
// the member itself, so a later creation changes what the caller sees.
const std::vector<ProjectileController::SpecialProjectile>& ProjectileController::LiveSpecialProjectiles() {
    std::erase_if(specialProjectiles, [](const SpecialProjectile& projectile) {
        return !projectile.object || !projectile.object->ActiveInHierarchy();
    });
    return specialProjectiles;
}

// Particles and shake are independent; a hook may have either, both or neither.
void ProjectileController::PlayEffects(const EffectHook& effects, glm::vec3 position) {
    if (effects.particles) {
        if (ContentLibrary* content = GetScene().Services().content) {
            content->Instantiate(GetScene(), *effects.particles, position, glm::quat(1, 0, 0, 0),
                                 SpecialProjectileParent());
        }
    }
    // A duration of zero marks a hook without a shake.
    if (cameraShake && effects.shake.shakeDuration > 0) {
        cameraShake->Shake(&effects.shake);
    }
}

// Adds a modifier made by this controller and decides whether to keep it. The object must outlive
// AddModifier, since the lookup afterwards compares addresses.
void ProjectileController::AddOwnedModifier(std::unique_ptr<Modifier> modifier, std::string_view logMessage) {
    DevLog::Log(logMessage);
    AddModifier(*modifier);
    // Only a stored modifier needs to live on; one that raised the level of a stored one is done.
    if (modifiers.Find(modifier->ModifierId()) == modifier.get()) {
        // Ownership moves here only for the stored object; a duplicate is destroyed when this
        // method returns.
        ownedModifiers.push_back(std::move(modifier));
    }
}

void ProjectileController::AddDiagonalModifier() {
    AddOwnedModifier(std::make_unique<DiagonalModifier>(), "Adding DiagonalModifier!");
}

void ProjectileController::AddReloadModifier() {
    AddOwnedModifier(std::make_unique<ReloadModifier>(), "Adding ReloadModifier!");
}

void ProjectileController::AddSidewaysModifier() {
    AddOwnedModifier(std::make_unique<SidewaysModifier>(), "Adding SidewaysModifier!");
}

void ProjectileController::AddMultipleShotsModifier() {
    AddOwnedModifier(std::make_unique<MultipleShotsModifier>(), "Adding MultipleShotsModifier!");
}

void ProjectileController::AddForwardModifier() {
    AddOwnedModifier(std::make_unique<ForwardModifier>(), "Adding ForwardModifier!");
}

void ProjectileController::AddBackwardModifier() {
    AddOwnedModifier(std::make_unique<BackwardModifier>(), "Adding BackwardModifier!");
}

void ProjectileController::AddBounceModifier() {
    AddOwnedModifier(std::make_unique<BounceModifier>(), "Adding BounceModifier!");
}

void ProjectileController::AddPiercingModifier() {
    AddOwnedModifier(std::make_unique<PiercingModifier>(), "Adding PiercingModifier!");
}

void ProjectileController::AddRicochetModifier() {
    AddOwnedModifier(std::make_unique<RicochetModifier>(), "Adding RicochetModifier!");
}

void ProjectileController::AddCriticalChanceModifier() {
    AddOwnedModifier(std::make_unique<CriticalChanceModifier>(), "Adding Critical Chance Modifier!");
}

void ProjectileController::AddCriticalMultiplierModifier() {
    AddOwnedModifier(std::make_unique<CriticalMultiplierModifier>(), "Adding Critical Multiplier Modifier!");
}

void ProjectileController::AddDamageModifier() {
    AddOwnedModifier(std::make_unique<DamageModifier>(), "Adding DamageModifier!");
}

void ProjectileController::AddKnockbackModifier() {
    AddOwnedModifier(std::make_unique<KnockbackModifier>(), "Adding KnockbackModifier!");
}

void ProjectileController::AddDeathBombModifier() {
    auto modifier = std::make_unique<DeathBombModifier>();
    // Set before the move, after which the local pointer is empty. If a DeathBombModifier is
    // stored already, it keeps its own effects and this object only raises its level.
    modifier->explosionEffects = deathBombEffects;
    AddOwnedModifier(std::move(modifier), "Adding DeathBombModifier!");
}

void ProjectileController::AddInstaKillModifier() {
    auto modifier = std::make_unique<InstaKillModifier>();
    modifier->instakillEffects = instakillEffects;
    AddOwnedModifier(std::move(modifier), "Adding InstaKillModifier!");
}

void ProjectileController::AddBlackHoleModifier() {
    auto modifier = std::make_unique<BlackHoleModifier>();
    // The template goes along with the modifier, which has no other source for it in this method.
    modifier->blackHoleTemplate = blackHoleTemplate;
    AddOwnedModifier(std::move(modifier), "Adding BlackHoleModifier!");
}

void ProjectileController::AddHomingMissileModifier() {
    auto modifier = std::make_unique<HomingMissileModifier>();
    modifier->missleTemplate = missileTemplate;
    AddOwnedModifier(std::move(modifier), "Adding HomingMissileModifier!");
}

void ProjectileController::AddGrenadeLobModifier() {
    auto modifier = std::make_unique<GrenadeLobModifier>();
    modifier->grenadeTemplate = grenadeTemplate;
    AddOwnedModifier(std::move(modifier), "Adding GrenadeLobModifier!");
}

// Looks the id up in a fixed table and runs the matching Add method. An unknown id returns false
// and changes nothing; true means the modifier was added or its stored counterpart went up a
// level.
bool ProjectileController::AddModifierById(std::string_view modifierId) {
    using Operation = void (ProjectileController::*)();
    // Holds the same 18 methods as RegisterOperations. A new modifier needs an entry in both to be
    // reachable by id and by operation name.
    static constexpr std::pair<std::string_view, Operation> operations[] = {
        {"ForwardModifier", &ProjectileController::AddForwardModifier},
        {"BackwardModifier", &ProjectileController::AddBackwardModifier},
        {"SidewaysModifier", &ProjectileController::AddSidewaysModifier},
        {"DiagonalModifier", &ProjectileController::AddDiagonalModifier},
        {"MultipleShotsModifier", &ProjectileController::AddMultipleShotsModifier},
        {"BounceModifier", &ProjectileController::AddBounceModifier},
        {"PiercingModifier", &ProjectileController::AddPiercingModifier},
        {"RicochetModifier", &ProjectileController::AddRicochetModifier},
        {"CriticalChanceModifier", &ProjectileController::AddCriticalChanceModifier},
        {"CriticalMultiplierModifier", &ProjectileController::AddCriticalMultiplierModifier},
        {"ReloadModifier", &ProjectileController::AddReloadModifier},
        {"DamageModifier", &ProjectileController::AddDamageModifier},
        {"KnockbackModifier", &ProjectileController::AddKnockbackModifier},
        {"DeathBombModifier", &ProjectileController::AddDeathBombModifier},
        {"InstaKillModifier", &ProjectileController::AddInstaKillModifier},
        {"BlackHoleModifier", &ProjectileController::AddBlackHoleModifier},
        {"HomingMissileModifier", &ProjectileController::AddHomingMissileModifier},
        {"GrenadeLobModifier", &ProjectileController::AddGrenadeLobModifier},
    };
    for (const auto& [id, operation] : operations) {
        if (id == modifierId) {
            (this->*operation)();
            return true;
        }
    }
    return false;
}

// Publishes the Add methods under names that authored content can call. These names are separate
// from the ids above: "AddDamageModifier" here is "DamageModifier" there.
void ProjectileController::RegisterOperations() {
    // Two of the names lack the "Add" of the others; debug buttons authored with them rely on that.
    RegisterOperation<ProjectileController>("AddDiagonalModifier",
                                            &ProjectileController::AddDiagonalModifier);
    RegisterOperation<ProjectileController>("AddReloadModifier", &ProjectileController::AddReloadModifier);
    RegisterOperation<ProjectileController>("AddSidewaysModifier",
                                            &ProjectileController::AddSidewaysModifier);
    RegisterOperation<ProjectileController>("AddMultipleShotsModifier",
                                            &ProjectileController::AddMultipleShotsModifier);
    RegisterOperation<ProjectileController>("AddForwardModifier", &ProjectileController::AddForwardModifier);
    RegisterOperation<ProjectileController>("BackwardModifier", &ProjectileController::AddBackwardModifier);
    RegisterOperation<ProjectileController>("BounceModifier", &ProjectileController::AddBounceModifier);
    RegisterOperation<ProjectileController>("AddPiercingModifier",
                                            &ProjectileController::AddPiercingModifier);
    RegisterOperation<ProjectileController>("AddRicochetModifier",
                                            &ProjectileController::AddRicochetModifier);
    RegisterOperation<ProjectileController>("AddCriticalChanceModifier",
                                            &ProjectileController::AddCriticalChanceModifier);
    RegisterOperation<ProjectileController>("AddCriticalMultiplierModifier",
                                            &ProjectileController::AddCriticalMultiplierModifier);
    RegisterOperation<ProjectileController>("AddDamageModifier", &ProjectileController::AddDamageModifier);
    RegisterOperation<ProjectileController>("AddKnockbackModifier",
                                            &ProjectileController::AddKnockbackModifier);
    RegisterOperation<ProjectileController>("AddDeathBombModifier",
                                            &ProjectileController::AddDeathBombModifier);
    RegisterOperation<ProjectileController>("AddInstaKillModifier",
                                            &ProjectileController::AddInstaKillModifier);
    RegisterOperation<ProjectileController>("AddBlackHoleModifier",
                                            &ProjectileController::AddBlackHoleModifier);
    RegisterOperation<ProjectileController>("AddHomingMissileModifier",
                                            &ProjectileController::AddHomingMissileModifier);
    RegisterOperation<ProjectileController>("AddGrenadeLobModifier",
                                            &ProjectileController::AddGrenadeLobModifier);
}

} // namespace floorbound
