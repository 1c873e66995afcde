/*
 * Carries a run from room to room: it picks and builds a room, lists its living enemies, pays for
 * their deaths, opens the way out once the list empties and counts the level up when the player
 * leaves. The game loop's events drive it: run start resets the counters and draws the first room,
 * level start builds a room, run end empties the world. Deaths, the upgrade arrow and the
 * gateway's level end do the rest in between. The enemy list decides when a room is cleared, and a
 * running total of expected currency decides what is still owed at the exit.
 */
#include "game/levels/LevelController.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/core/DevLog.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/behaviours/GameContext.h"
#include "game/combat/PlayerController.h"
#include "game/combat/PlayerInstance.h"
#include "game/combat/PlayerTargeting.h"
#include "game/economy/DroppedCurrency.h"
#include "game/economy/DroppedHealthPack.h"
#include "game/economy/HealthPackSettings.h"
#include "game/economy/RewardArtSettings.h"
#include "game/enemies/DualWieldEnemy.h"
#include "game/enemies/EnemyProjectilePool.h"
#include "game/enemies/EnemySettings.h"
#include "game/enemies/RangedEnemy.h"
#include "game/levels/CustomSpawner.h"
#include "game/levels/Gateway.h"
#include "game/levels/HighestFloorRecord.h"
#include "game/levels/LevelEnd.h"
#include "game/run/GameloopController.h"
#include "game/run/LevelCharacter.h"
#include "game/upgrades/UpgradeArrow.h"
#include "game/upgrades/UpgradeController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <typeinfo>

namespace floorbound {

namespace {

// Redraws ChooseNextRoom may make, one per frame, before it accepts whatever room it draws.
constexpr int roomChoiceTries = 100;
constexpr std::string_view exceededTriesWarning =
    "<b>Exceeded Tries To Choose Next Level</b>: Either no available rooms, or level requirement not met";

// Turns a bad index or an empty entry in the world data into a log line and a null template, which
// BuildRoom then refuses. An empty list fails here too: index 0 is not below size 0.
const Template* Checked(const std::vector<TemplateRef>& list, std::size_t index, std::string_view field) {
    if (index >= list.size()) {
        DevLog::LogError("LevelController: the world data's {0} has no room {1} (it holds {2})", field, index,
                         list.size());
        return nullptr;
    }
    if (!list[index]) {
        DevLog::LogError("LevelController: the world data's {0}[{1}] names no template", field, index);
    }
    return list[index].Get();
}

} // namespace

void LevelController::Awake() {
    // The lambda runs when a dump is asked for, so it reports the state of that moment. Before the
    // first room there is no gateway, hence the null checks.
    GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) {
        const Gateway* gateway = levelSettings ? levelSettings->gateway.Get() : nullptr;
        dump["level"] = currentLevel;
        dump["isBossLevel"] = isBossLevel;
        dump["isTreasureLevel"] = isTreasureLevel;
        dump["roomName"] = currentRoomTemplate ? currentRoomTemplate->name : "";
        dump["enemiesAlive"] = ActiveEnemyCount();
        dump["gatewayOpen"] = gateway != nullptr && gateway->IsOpen();
        // Without a record, a game context or a save game the best floor is reported as 0 and the
        // record is not asked.
        dump["bestFloor"] = highestFloorRecord && gameContext && gameContext->saveGame
                                ? highestFloorRecord->HighestFloor()
                                : 0;
        dump["coinsOnFloor"] = CoinsOnFloor().ToDouble();
        dump["healthPacksOnFloor"] = HealthPacksOnFloor();
    });
}

void LevelController::OnInitialize() {
    // A restart initialises again: the listeners of the first time are replaced, not doubled.
    if (GameloopController* previous = listenedGameloop.Get()) {
        previous->OnRunStart.RemoveListener(runStartListener);
        previous->OnLevelStart.RemoveListener(levelStartListener);
        previous->OnRunEnd.RemoveListener(runEndListener);
    }
    // Cleared before the new game loop is looked at, so that when there is none a later
    // initialisation does not try to remove the same listeners again.
    listenedGameloop.Reset();
    if (gameloop) {
        levelStartListener = gameloop->OnLevelStart.AddListener(*this, [this] { LevelStart(); });
        runStartListener = gameloop->OnRunStart.AddListener(*this, [this] { OnRunStart(); });
        runEndListener = gameloop->OnRunEnd.AddListener(*this, [this](bool) { OnRunEnd(); });
        listenedGameloop = gameloop;
    } else {
        DevLog::LogError("LevelController: the game controller has no gameloopController; no run will start");
    }

    if (enemyProjectilePool) {
        enemyProjectilePool->Initialize(*this);
    }

    ContentLibrary* content = GetScene().Services().content;
    // Only the first initialisation creates the arrow. A restart finds it already set, so the
    // listener that opens the gateway is not added a second time, while the references below are
    // handed over again each time.
    if (!upgradeArrow && upgradeArrowTemplate && content) {
        SceneObject* created = content->Instantiate(GetScene(), *upgradeArrowTemplate, Position(),
                                                    GetTransform().Rotation(), &Object());
        if (UpgradeArrow* arrow = created ? created->GetComponent<UpgradeArrow>() : nullptr) {
            upgradeArrow = Ref<UpgradeArrow>(arrow);
            // The arrow opens the gateway of whatever room is current when it is cleared.
            arrow->OnArrowCleared.AddListener(*this, [this] { OpenGateway(); });
        } else {
            DevLog::LogError("LevelController: upgradeArrowTemplate has no UpgradeArrow on its root");
        }
    }
    if (UpgradeArrow* arrow = upgradeArrow.Get()) {
        arrow->offerScreen = upgradeOfferScreen;
        arrow->gameloopController = gameloop;
        arrow->particleController = enemySurroundings.particleController;
        arrow->Initialize(*this);
    }
    if (!playerTargeting && targetingTemplate && content) {
        SceneObject* created = content->Instantiate(GetScene(), *targetingTemplate, Position(),
                                                    GetTransform().Rotation(), &Object());
        if (PlayerTargeting* targeting = created ? created->GetComponent<PlayerTargeting>() : nullptr) {
            // Initialised only on creation, unlike the arrow, which is initialised on every pass.
            targeting->Initialize(*this);
            playerTargeting = Ref<PlayerTargeting>(targeting);
        }
    }
}

// tutorialLevel counts from 1, so with three tutorial rooms this turns true at 4, once the third
// has been left. Without world data the count is 0 and the tutorial is already complete at 1.
bool LevelController::CompletedTutorialLevels() const {
    const int count = worldData ? static_cast<int>(worldData->tutorialLevelTemplates.size()) : 0;
    return tutorialLevel > count;
}

// --- enemy registry ---------------------------------------------------------------------------

bool LevelController::TrackEnemy(Enemy& enemy) {
    // Tracked twice, an enemy would still be listed after its death and the room could never clear:
    // a nest's body is found with the room's enemies and then registered by its nest.
    if (std::any_of(activeEnemies.begin(), activeEnemies.end(),
                    [&enemy](const Ref<Enemy>& tracked) { return tracked.Get() == &enemy; })) {
        return false;
    }
    activeEnemies.emplace_back(enemy);
    return true;
}

// The way in for enemies that appear after the room is built. One that is already listed is not
// initialised again, which would also add a second OnHit listener and report each of its hits
// twice.
void LevelController::AddAndInitializeEnemy(Enemy& enemy) {
    if (TrackEnemy(enemy)) {
        InitializeEnemy(enemy);
    }
}

SceneObject* LevelController::CurrentRoom() const {
    return levelSettings ? &levelSettings->Object() : nullptr;
}

float LevelController::LevelHealthMultiplier() const {
    return worldData ? worldData->levelHealthMultiplier : 1;
}

float LevelController::LevelDamageMultiplier() const {
    return worldData ? worldData->levelDamageMultiplier : 1;
}

void LevelController::InitializeEnemy(Enemy& enemy) {
    // The level and the surroundings are set before Initialize, so the enemy can already use them
    // there.
    enemy.levelController = InterfaceRef<EnemyLevel>(*this);
    enemy.surroundings = enemySurroundings;
    enemy.Initialize(*this);
    enemy.SetTarget(character);
    enemy.OnHit.AddListener(*this, [this](int damage) { OnEnemyDamaged.Invoke(damage); });
    // Only these two exact kinds: a kind derived from them brings its own way to shoot.
    if (enemyProjectilePool &&
        (typeid(enemy) == typeid(RangedEnemy) || typeid(enemy) == typeid(DualWieldEnemy))) {
        static_cast<ShootingEnemy&>(enemy).SetProjectilePool(*enemyProjectilePool);
    }
}

void LevelController::EnemyDestroyed(Enemy& enemy) {
    // Sent while the corpse is still listed and before the test for an empty room. A listener that
    // answers a death by adding new enemies through AddAndInitializeEnemy thereby keeps the room
    // from being cleared below.
    OnEnemyDied.Invoke(enemy);
    BigValue reward = enemy.droppedCurrency;
    // The multiplier is applied once, at the death. The same product goes into the dropped coins
    // and into expectedEndCurrency, so the two agree: a drop of 10 with a multiplier of 2 counts
    // as 20 in both.
    reward.MultiplyValue(CurrencyMultiplier());
    SpawnCurrency(reward, enemy.Position());
    const HealthPackSettings* healthPacks = healthPackSettings.Get();
    // The enemy's own rate wins when it overrides, even if that rate is 0; otherwise the shared
    // settings decide, and without them nothing drops. With a chance of 0.25, a draw of 0.2 drops
    // a pack and one of 0.3 does not.
    const float healthPackChance = enemy.overrideHealthDrop ? enemy.healthPackDropRate
                                   : healthPacks            ? healthPacks->healthPackDropChance
                                                            : 0.0f;
    // A chance of 0 drops nothing, even on a draw of exactly 0.
    if (Random* random = GetScene().Services().random;
        random && healthPackChance > 0 && random->Range(0.0f, 1.0f) <= healthPackChance) {
        SpawnHealthPack(enemy.Position());
    }
    // Counted whether or not the coins are picked up: the room pays out what is left when it is left.
    expectedEndCurrency.AddValue(reward);

    const auto found = std::find_if(activeEnemies.begin(), activeEnemies.end(),
                                    [&enemy](const Ref<Enemy>& tracked) { return tracked.Get() == &enemy; });
    // An enemy reported twice, or never tracked, cannot be the death that empties the room.
    if (found == activeEnemies.end()) {
        return;
    }
    activeEnemies.erase(found);
    // The step's search found an enemy that is no longer in the room: whoever asks next searches again.
    if (closestEnemyFound.Get() == &enemy) {
        // -1 stands for no search made, so ClosestEnemyThisStep cannot match it with the current
        // step and searches the list without this enemy.
        closestEnemySearchStep = -1;
    }
    // If the character is dead when the last enemy falls, the room stays uncleared and its gateway
    // shut.
    if (activeEnemies.empty() && CharacterIsAlive()) {
        if (isTutorialMode) {
            ClearedTutorialLevel(true);
        } else {
            ClearLevel(true);
        }
    }
}

// Hands the current character to the enemies already in the room; InitializeEnemy does the same
// for each one that joins later.
void LevelController::ReTargetEnemies() {
    for (const Ref<Enemy>& enemy : activeEnemies) {
        if (enemy) {
            enemy->SetTarget(character);
        }
    }
}

// --- aiming -----------------------------------------------------------------------------------

Enemy* LevelController::GetClosestEnemy(const glm::vec3& position) const {
    // Searches afresh on every call and stores the answer with the number of the fixed step, which
    // renews what ClosestEnemyThisStep hands out for the rest of that step.
    Enemy* found = SearchClosestEnemy(position);
    closestEnemySearchStep = GetScene().GetTime().FixedStepCount();
    closestEnemyFound = Ref<Enemy>(found);
    closestEnemyWasFound = found != nullptr;
    return found;
}

Enemy* LevelController::ClosestEnemyThisStep(const glm::vec3& position) const {
    const bool searchedThisStep = closestEnemySearchStep == GetScene().GetTime().FixedStepCount();
    // A stored answer counts if its enemy still exists or if the search truly found none.
    // closestEnemyWasFound tells these apart: an empty reference after a successful search means
    // the enemy has gone since, and a new search is due. The position plays no part here, so
    // callers within one step share the answer of the latest search.
    if (searchedThisStep && (closestEnemyFound || !closestEnemyWasFound)) {
        return closestEnemyFound.Get();
    }
    return GetClosestEnemy(position);
}

Enemy* LevelController::SearchClosestEnemy(const glm::vec3& position) const {
    PhysicsWorld* physics = GetScene().GetSystem<PhysicsWorld>();
    // Without a physics world no line of sight can be tested, so there is no target at all rather
    // than one that may stand behind a wall.
    if (activeEnemies.empty() || !physics) {
        return nullptr;
    }
    // Nearest first (earlier in the list on a tie), so that the first enemy in sight is the answer
    // and the rays stop there: the same enemy as testing each one, without a ray for every enemy.
    closestEnemyCandidates.clear();
    // Squared distances order the enemies just as real ones do and spare a square root: offsets of
    // length 3 and 4 compare as 9 and 16. Jumping enemies are left out and cannot be aimed at.
    for (std::size_t index = 0; index < activeEnemies.size(); ++index) {
        const Enemy* enemy = activeEnemies[index].Get();
        if (enemy && !enemy->IsJumping()) {
            const glm::vec3 toEnemy = enemy->Position() - position;
            closestEnemyCandidates.push_back({glm::dot(toEnemy, toEnemy), index});
        }
    }
    std::sort(closestEnemyCandidates.begin(), closestEnemyCandidates.end(),
              [](const EnemyCandidate& first, const EnemyCandidate& second) {
                  return first.squaredDistance < second.squaredDistance ||
                         (first.squaredDistance == second.squaredDistance && first.index < second.index);
              });
    // One bit per layer that counts as an enemy. A collider on layer n passes if bit n is set, so
    // a hit on anything else, such as a wall, rules the candidate out.
    const auto enemyLayers =
        static_cast<std::uint32_t>(physics->Layers().GetMask({"Enemies", "Boss", "EnemyColliders"}));
    for (const EnemyCandidate& candidate : closestEnemyCandidates) {
        Enemy* enemy = activeEnemies[candidate.index].Get();
        const glm::vec3 toEnemy = enemy->Position() - position;
        // The collider hit need not belong to this candidate: another enemy standing in the way
        // passes the layer test as well, and the candidate is still returned.
        const std::optional<RaycastHit> hit = FirstOnTheRay(*physics, position, toEnemy);
        // A wall first on the way hides the enemy, and so does one that the shot would graze.
        if (hit && hit->collider &&
            (enemyLayers & (std::uint32_t{1} << hit->collider->Object().Layer())) != 0 &&
            ShotPassesWalls(*physics, position, toEnemy, hit->distance)) {
            return enemy;
        }
    }
    return nullptr;
}

std::optional<RaycastHit> LevelController::FirstOnTheRay(PhysicsWorld& physics, const glm::vec3& position,
                                                         const glm::vec3& toEnemy) const {
    // The first hit within a stretch a little past the enemy is the first hit of the whole ray, and
    // the short ray meets far fewer bounds than one across the room; only a ray that meets nothing
    // there (it misses the enemy's collider) is cast again at full length.
    const float nearStretch = glm::length(toEnemy) + nearRayMargin;
    // When the enemy is so far off that the short stretch would reach the full length, the first
    // cast would save nothing, so only the full one is made.
    if (nearStretch < closestEnemyRayLength) {
        if (std::optional<RaycastHit> hit =
                physics.Raycast(position, toEnemy, nearStretch, closestEnemyRayMask)) {
            return hit;
        }
    }
    return physics.Raycast(position, toEnemy, closestEnemyRayLength, closestEnemyRayMask);
}

bool LevelController::ShotPassesWalls(PhysicsWorld& physics, const glm::vec3& position,
                                      const glm::vec3& direction, float distance) const {
    // A radius of 0 or less turns this test off, leaving the thin ray alone to decide.
    if (lineOfSightRadius <= 0) {
        return true;
    }
    // Sweeps a ball along the shot only as far as the ray's hit, so walls behind the target do not
    // count. Only the wall layer is tested and triggers are ignored. A thin ray can slip past a
    // corner that a ball of this radius would touch.
    const std::optional<RaycastHit> wall =
        physics.SphereCast(position, lineOfSightRadius, direction, distance,
                           std::int32_t{1} << Enemy::wallLayer, QueryTriggers::ignore);
    return !wall;
}

void LevelController::ShowTargetedEnemy(Enemy* enemy) {
    if (playerTargeting) {
        playerTargeting->SetUpTargetIndicator(enemy);
    }
}

Enemy* LevelController::GetClosestEnemyExcept(const glm::vec3& position, const Enemy* ignoreEnemy,
                                              float maxDistance) const {
    Enemy* closest = nullptr;
    float closestDistance = std::numeric_limits<float>::infinity();
    // Nothing is cast here, so unlike GetClosestEnemy this may return an enemy behind a wall. A
    // null ignoreEnemy leaves nobody out, and on a tie the enemy earlier in the list wins.
    for (const Ref<Enemy>& tracked : activeEnemies) {
        Enemy* enemy = tracked.Get();
        if (!enemy || enemy == ignoreEnemy || enemy->IsJumping()) {
            continue;
        }
        const glm::vec3 toEnemy = enemy->Position() - position;
        const float distance = glm::dot(toEnemy, toEnemy);
        if (distance < closestDistance && distance < maxDistance) {
            closest = enemy;
            closestDistance = distance;
        }
    }
    return closest;
}

void LevelController::SpawnExtraCurrency(const BigValue& amount, const glm::vec3& position) {
    BigValue reward = amount;
    reward.MultiplyValue(CurrencyMultiplier());
    SpawnCurrency(reward, position);
    // Added to the expected total like the reward for a death, so coins left on the floor are
    // still paid out by LevelEnd.
    expectedEndCurrency.AddValue(reward);
}

void LevelController::SpawnCurrency(const BigValue& reward, const glm::vec3& position) {
    // Without a reward source no coins appear, yet callers have still counted the amount in
    // expectedEndCurrency, so the player receives it on leaving the room.
    if (rewards) {
        rewards->DropCurrencyReward(*this, InterfaceRef<PickupLevel>(*this), position, reward,
                                    levelParent.Get());
    }
}

void LevelController::SpawnHealthPack(const glm::vec3& position) {
    if (!rewards) {
        return;
    }
    if (DroppedHealthPack* pack = rewards->DropHealthPack(
            *this, InterfaceRef<PickupLevel>(*this), healthPackSettings.Get(), position, levelParent.Get())) {
        // Remembered so that leaving the room can use the pack on the player and the end of the
        // run can destroy it.
        droppedHealthPackList.emplace_back(&pack->Object());
    }
}

BigValue LevelController::CoinsOnFloor() const {
    BigValue coins;
    if (levelParent) {
        std::vector<DroppedCurrency*> drops;
        levelParent->GetComponentsInChildren(drops);
        for (const DroppedCurrency* drop : drops) {
            coins.AddValue(drop->Uncollected());
        }
    }
    return coins;
}

int LevelController::HealthPacksOnFloor() const {
    // The list keeps entries for packs that are used or gone until the room is left, so each one
    // is checked instead of taking the list's size.
    return static_cast<int>(std::count_if(
        droppedHealthPackList.begin(), droppedHealthPackList.end(), [](const Ref<SceneObject>& pack) {
            const DroppedHealthPack* healthPack = pack ? pack->GetComponent<DroppedHealthPack>() : nullptr;
            return healthPack && !healthPack->IsUsed();
        }));
}

// --- run loop ---------------------------------------------------------------------------------

void LevelController::OnRunStart() {
    currentLevel = 1;
    newHighScoreReached = false;
    activeEnemies.clear();
    unavailableRoomList.clear();

    // The first room is drawn among those allowed on level 1 (all of them when none is), and it counts
    // as the latest choice: otherwise a run could open in its hardest room, or play its first room twice.
    const int roomCount = worldData ? static_cast<int>(worldData->levelTemplates.size()) : 0;
    // Holds room numbers, not templates. If three rooms require levels 0, 3 and 1, a run at level
    // 1 may open with room 0 or 2.
    std::vector<int> allowed;
    for (int room = 0; room < roomCount; ++room) {
        if (MinimumLevelRequirement(room) <= currentLevel) {
            allowed.push_back(room);
        }
    }
    if (allowed.empty()) {
        for (int room = 0; room < roomCount; ++room) {
            allowed.push_back(room);
        }
    }
    Random* random = GetScene().Services().random;
    // The draw is a position within allowed, which is then turned into a room number. Without a
    // random source the first allowed room is taken, and without any rooms the index is 0, which
    // ChooseLevelTemplate reports when it looks the room up.
    nextRoomIndex = allowed.empty() ? 0
                                    : allowed[static_cast<std::size_t>(
                                          random ? random->Range(0, static_cast<int>(allowed.size())) : 0)];
    if (!allowed.empty()) {
        unavailableRoomList.push_back(nextRoomIndex);
    }
}

void LevelController::LevelStart() {
    // An arrow of the room before (left untaken through a quit) must not hang over the new one.
    if (upgradeArrow) {
        upgradeArrow->ResetArrow();
    }
    // The tutorial ends on the frame after its last room is left; a level started before that (no fade
    // in between) is already an ordinary one rather than a room past the end of the list.
    if (isTutorialMode && !CompletedTutorialLevels()) {
        CreateTutorialLevel();
    } else {
        isBossLevel = worldData && worldData->IsBossLevel(currentLevel);
        isTreasureLevel = worldData && worldData->IsTreasureLevel(currentLevel);
        CreateLevel(isBossLevel, isTreasureLevel);
    }
    // The starting point for the room's pay: what the run already holds. Each reward is added on
    // top, so the total is what the run should hold when the room is left, however much the player
    // picked up.
    expectedEndCurrency = gameloop ? gameloop->CurrentRunCurrency() : BigValue();
    // Shots of the last room must not fly on into this one.
    if (enemyProjectilePool) {
        enemyProjectilePool->ClearActive();
    }
}

void LevelController::OnRunEnd() {
    // The menus come back over an empty world: nothing of the run may go on behind them.
    StopRoutine(activationRoutine);
    // Left running, the choice could finish during the next run and overwrite the first room that
    // OnRunStart drew.
    StopRoutine(roomChoiceRoutine);
    if (upgradeArrow) {
        upgradeArrow->ResetArrow();
    }
    RemoveRoom();
    if (enemyProjectilePool) {
        enemyProjectilePool->ClearActive();
    }
    // With no room settings, OpenGateway and the state dump find no gateway instead of reaching
    // for one in the removed room.
    levelSettings.Reset();
    currentRoomTemplate = TemplateRef();
    bossLevelCounter = 0;
    // Packs still lying about are destroyed without healing anyone, unlike in LevelEnd, where the
    // run goes on.
    for (const Ref<SceneObject>& healthPack : droppedHealthPackList) {
        if (healthPack) {
            GetScene().Destroy(*healthPack);
        }
    }
    droppedHealthPackList.clear();
}

// --- rooms ------------------------------------------------------------------------------------

void LevelController::CreateLevel(bool bossLevel, bool treasureLevel) {
    ClearRoom();
    // The template is chosen from nextRoomIndex before ChooseNextRoom is started below, which will
    // replace that index for the level after this one.
    if (!BuildRoom(ChooseLevelTemplate(bossLevel, treasureLevel))) {
        return;
    }
    // A room with neither enemies nor spawners has no death to clear it, so it is cleared at once;
    // false tells listeners that no enemies were beaten. With a spawner present the room waits for
    // deaths instead.
    if (activeEnemies.empty() && spawners.empty()) {
        ClearLevel(false);
    }
    StopRoutine(activationRoutine);
    activationRoutine = StartRoutine(EnableEnemiesAfterDelay(StartupDelay()));
    StopRoutine(roomChoiceRoutine);
    roomChoiceRoutine = StartRoutine(ChooseNextRoom());
}

void LevelController::CreateTutorialLevel() {
    ClearRoom();
    // tutorialLevel counts from 1 and the list from 0, so level 1 takes entry 0. LevelStart comes
    // here only while the tutorial is incomplete, which keeps the index within the list.
    const Template* room =
        worldData ? Checked(worldData->tutorialLevelTemplates, static_cast<std::size_t>(tutorialLevel - 1),
                            "tutorialLevelTemplates")
                  : nullptr;
    if (!BuildRoom(room)) {
        return;
    }
    if (activeEnemies.empty() && spawners.empty()) {
        ClearedTutorialLevel(false);
    }
    StopRoutine(activationRoutine);
    activationRoutine = StartRoutine(EnableEnemiesAfterDelay(StartupDelay()));
}

void LevelController::ClearLevel(bool enemiesCleared) {
    const UpgradeSettings* settings = upgradeController ? upgradeController->upgradeSettings.Get() : nullptr;
    // The arrow is shown or the gateway opened before OnLevelClear goes out, so listeners find the
    // way out already decided.
    OfferUpgradeOrOpenGateway(settings ? &settings->upgradeTriggerSettings : nullptr, currentLevel);
    OnLevelClear.Invoke(enemiesCleared);
}

void LevelController::ClearedTutorialLevel(bool enemiesCleared) {
    const UpgradeSettings* settings = upgradeController ? upgradeController->upgradeSettings.Get() : nullptr;
    OfferUpgradeOrOpenGateway(settings ? &settings->tutorialTriggerSettings : nullptr, tutorialLevel);
    OnLevelClear.Invoke(enemiesCleared);
}

void LevelController::OfferUpgradeOrOpenGateway(const UpgradeTriggerSettings* triggers, int level) {
    // While the arrow is offered the gateway stays shut; the arrow's OnArrowCleared listener opens
    // it later. Missing settings or a missing arrow open it straight away, so that the room can
    // still be left.
    if (triggers && upgradeArrow && triggers->ShouldTriggerOnLevelClear(level)) {
        DisplayUpgradeArrow();
        return;
    }
    OpenGateway();
}

void LevelController::DisplayUpgradeArrow(glm::vec3 position) {
    if (upgradeArrow) {
        upgradeArrow->ShowUpgradeArrow(position);
    } else {
        OpenGateway();
    }
}

void LevelController::DisplayUpgradeArrow() {
    if (const Gateway* gateway = levelSettings ? levelSettings->gateway.Get() : nullptr) {
        DisplayUpgradeArrow(gateway->Object().GetTransform().Position());
    }
}

void LevelController::LevelEnd() {
    // Pays the difference between what the room should have brought and what was collected. If the
    // run began the room with 50, rewards of 20 make 70 expected; with 5 picked up the run holds
    // 55, and 15 are credited here. The multiplier is already in these rewards and is not applied
    // again.
    BigValue remaining = expectedEndCurrency;
    remaining.SubtractValue(gameloop ? gameloop->CurrentRunCurrency() : BigValue());
    DevLog::Log("Remaining currency: " + remaining.ValueString());
    if (gameloop && remaining > BigValue()) {
        gameloop->CurrencyEarned(remaining);
    }
    // Paid for now: coins still lying or flying must not credit the run a second time.
    if (levelParent) {
        std::vector<DroppedCurrency*> drops;
        levelParent->GetComponentsInChildren(drops);
        for (DroppedCurrency* drop : drops) {
            drop->Dispose();
        }
    }
    for (const Ref<SceneObject>& pack : droppedHealthPackList) {
        if (DroppedHealthPack* healthPack = pack ? pack->GetComponent<DroppedHealthPack>() : nullptr) {
            healthPack->TriggerHealOnPlayer();
        }
    }
    droppedHealthPackList.clear();

    if (isTutorialMode) {
        tutorialLevel += 1;
    } else {
        currentLevel += 1;
        // Compared after counting up, so the record holds the floor being entered. Leaving floor 7
        // with a record of 7 stores 8; with a record of 12 nothing changes.
        if (highestFloorRecord && highestFloorRecord->HighestFloor() < currentLevel) {
            highestFloorRecord->SetHighestFloor(currentLevel);
            newHighScoreReached = true;
        }
    }
    if (gameloop) {
        // Comes last, so that whatever the game loop starts from here already sees the new level
        // number and the settled currency.
        gameloop->ExitLevel();
    }
}

void LevelController::ClearRoom() {
    // The player is created after the old room is removed and before the new one is built, because
    // InitializeEnemy gives each enemy the character as its target. If no player results, the
    // earlier character reference is kept.
    RemoveRoom();
    if (PlayerController* players = playerController.Get()) {
        players->CreatePlayer();
        if (players->Player()) {
            character = Ref<LevelCharacter>(players->Player());
        }
    }
}

void LevelController::RemoveRoom() {
    if (levelParent) {
        // Deactivated at once, so that the collection below does not find the old room, although its
        // objects are freed only at the end of the frame.
        const std::vector<Transform*> children = levelParent->GetTransform().Children();
        // Walks its own copy of the child list, so objects leaving the parent cannot disturb the
        // loop.
        for (Transform* child : children) {
            child->Object().SetActive(false);
            GetScene().Destroy(child->Object());
        }
    }
    // The enemies are dropped without going through EnemyDestroyed, so removing a room pays no
    // rewards and clears no level.
    activeEnemies.clear();
    spawners.clear();
    enemiesEnabled = false;
}

// Returns the leftmost and rightmost x of the room's solid wall boxes, not a size. Walls spanning
// -6 to -5 and 5 to 6 give (-6, 6). A room without such walls gives no value.
std::optional<glm::vec2> LevelController::MeasureRoomExtent(const SceneObject& room) const {
    std::vector<BoxCollider*> colliders;
    room.GetComponentsInChildren(colliders);
    std::optional<glm::vec2> extent;
    for (const BoxCollider* collider : colliders) {
        if (collider->Object().Layer() != Enemy::wallLayer || collider->IsTrigger()) {
            continue;
        }
        const Bounds bounds = collider->WorldBounds();
        extent = extent ? glm::vec2(std::min(extent->x, bounds.min.x), std::max(extent->y, bounds.max.x))
                        : glm::vec2(bounds.min.x, bounds.max.x);
    }
    return extent;
}

const Template* LevelController::ChooseLevelTemplate(bool bossLevel, bool treasureLevel) {
    // The order of these tests is the order of precedence: the test room beats everything, a boss
    // level beats a treasure level, and only an ordinary level uses the forced first room or the
    // room drawn in advance.
    if (forceTestLevel && testLevelTemplate) {
        return testLevelTemplate.Get();
    }
    if (!worldData) {
        DevLog::LogError("LevelController: no worldData to choose a room from");
        return nullptr;
    }
    Random* random = GetScene().Services().random;
    auto randomIndex = [random](std::size_t count) {
        return random && count > 0 ? static_cast<std::size_t>(random->Range(0, static_cast<int>(count))) : 0;
    };
    if (bossLevel) {
        const std::vector<TemplateRef>& bosses = worldData->bossTemplates;
        if (worldData->useBossListOrder && !bosses.empty()) {
            // Goes through the bosses in list order and starts over at the end: with three bosses,
            // successive boss levels take 0, 1, 2, 0. The counter returns to 0 when the run ends.
            const std::size_t index = static_cast<std::size_t>(bossLevelCounter) % bosses.size();
            bossLevelCounter += 1;
            return Checked(bosses, index, "bossTemplates");
        }
        return Checked(bosses, randomIndex(bosses.size()), "bossTemplates");
    }
    if (treasureLevel) {
        return Checked(worldData->treasureTemplates, randomIndex(worldData->treasureTemplates.size()),
                       "treasureTemplates");
    }
    // Replaces only the template. The room drawn by OnRunStart stays in unavailableRoomList as if
    // it had been played.
    if (currentLevel == 1 && forceFirstLevel && firstLevelTemplate) {
        return firstLevelTemplate.Get();
    }
    return Checked(worldData->levelTemplates, static_cast<std::size_t>(nextRoomIndex), "levelTemplates");
}

bool LevelController::BuildRoom(const Template* roomTemplate) {
    ContentLibrary* content = GetScene().Services().content;
    if (!roomTemplate || !content || !levelParent) {
        if (!levelParent) {
            DevLog::LogError("LevelController: no levelParent to build rooms under");
        }
        return false;
    }
    const Transform& parent = levelParent->GetTransform();
    SceneObject* room = content->Instantiate(GetScene(), *roomTemplate, parent.Position(), parent.Rotation(),
                                             levelParent.Get());
    if (!room) {
        return false;
    }
    currentRoomTemplate = TemplateRef(roomTemplate);
    levelSettings = Ref<LevelSettings>(room->GetComponent<LevelSettings>());
    Gateway* gateway = levelSettings ? levelSettings->gateway.Get() : nullptr;
    // These faults are logged but do not stop the build: the room still appears with its enemies,
    // and OpenGateway copes with a missing gateway.
    if (!levelSettings) {
        DevLog::LogError("{0}: the room's root has no LevelSettings", roomTemplate->file);
    } else if (!gateway || !gateway->levelEnd) {
        DevLog::LogError(
            "{0}: LevelSettings.gateway names no gateway with a levelEnd; the room cannot be left",
            roomTemplate->file);
    } else {
        gateway->levelEnd->LevelEndEvent.AddListener(*this, [this] { LevelEnd(); });
        // Switched off until the gateway opens, so the player cannot end the level before the room
        // is cleared.
        gateway->levelEnd->Object().SetActive(false);
    }

    if (const std::optional<glm::vec2> extent = MeasureRoomExtent(*room)) {
        OnRoomBuilt.Invoke(extent->x, extent->y);
    } else {
        DevLog::LogError("{0}: the room has no walls (box colliders on layer 10); the view is not fitted "
                         "to it",
                         roomTemplate->file);
    }

    // The walkable mesh comes first: enemy agents are placed on it as they are initialised or spawned.
    if (NavigationWorld* navigation = GetScene().GetSystem<NavigationWorld>()) {
        navigation->Bake(*room);
    }

    std::vector<Enemy*> placed;
    levelParent->GetComponentsInChildren(placed);
    for (Enemy* enemy : placed) {
        // All placed enemies are listed before the first is initialised. A death during
        // initialisation then cannot find the list empty while others still wait to be added.
        TrackEnemy(*enemy);
    }
    for (Enemy* enemy : placed) {
        InitializeEnemy(*enemy);
    }

    std::vector<CustomSpawner*> found;
    levelParent->GetComponentsInChildren(found);
    // The whole list is filled before any spawner runs, so the spawner list is complete whatever a
    // spawner sets off as it initialises.
    for (CustomSpawner* spawner : found) {
        spawners.emplace_back(spawner);
    }
    for (CustomSpawner* spawner : found) {
        // The parent first: a one-off nest spawns inside its initialisation, and its enemies must go
        // with the room when it is destroyed.
        spawner->SetSpawnParent(*room);
        spawner->level = Ref<LevelController>(*this);
        spawner->Initialize(*this);
    }
    return true;
}

void LevelController::OpenGateway() {
    // Looks the gateway up at the moment of the call, so an arrow cleared late acts on the room
    // that is current then.
    if (Gateway* gateway = levelSettings ? levelSettings->gateway.Get() : nullptr) {
        gateway->Open();
        gateway->openEffects.DoPizzazz(enemySurroundings.particleController.Get(), gateway->GetTransform(), -1);
    }
}

Routine LevelController::EnableEnemiesAfterDelay(float delay) {
    co_await Seconds(delay);
    // RemoveRoom sets this to false, so the enemies of each new room wait out the delay again.
    enemiesEnabled = true;
}

Routine LevelController::ChooseNextRoom() {
    const int roomCount = worldData ? static_cast<int>(worldData->levelTemplates.size()) : 0;
    Random* random = GetScene().Services().random;
    if (roomCount == 0 || !random) {
        co_return;
    }
    int tries = roomChoiceTries;
    int choice = 0;
    for (;;) {
        choice = random->Range(0, roomCount);
        // Refuses the two latest choices and rooms above the current level. With five rooms and a
        // list of 3 and 1, only 0, 2 and 4 can pass, provided their level requirements are met.
        const bool unavailable = std::find(unavailableRoomList.begin(), unavailableRoomList.end(), choice) !=
                                     unavailableRoomList.end() ||
                                 currentLevel < MinimumLevelRequirement(choice);
        // Each refused draw costs a frame, which spreads the search out instead of looping within
        // one. With only two rooms, both may be listed; after 100 refusals the next draw is taken
        // whatever it is, so the search always ends.
        if (unavailable && tries > 0) {
            co_await NextFrame();
            tries -= 1;
            continue;
        }
        if (tries == 0) {
            DevLog::LogWarning(exceededTriesWarning);
        }
        break;
    }
    unavailableRoomList.push_back(choice);
    // Keeps the two latest choices: adding 4 to a list of 3 and 1 leaves 1 and 4, and room 3 may
    // come up again.
    if (unavailableRoomList.size() > 2) {
        unavailableRoomList.pop_front();
    }
    // Written only once the search is over; until then the index still names the previous choice.
    nextRoomIndex = choice;
}

void LevelController::CurrencyEarned(const BigValue& amount) {
    if (gameloop) {
        gameloop->CurrencyEarned(amount);
    }
}

bool LevelController::CharacterIsAlive() const {
    return character && character->IsAlive();
}

BigValue LevelController::CurrencyMultiplier() const {
    return character ? character->GetCurrencyMultiplier() : BigValue(1);
}

float LevelController::StartupDelay() const {
    // Without settings the delay comes from a default EnemySettings, so the fallback number is
    // kept in one place.
    return enemySurroundings.settings ? enemySurroundings.settings->startupDelay
                                      : EnemySettings{}.startupDelay;
}

// Needs world data and an index within levelTemplates; both callers take their indices from that
// list's size. 0 means the room is allowed on every level, and is also the answer for a missing
// template or a room without LevelSettings.
int LevelController::MinimumLevelRequirement(int roomIndex) const {
    const Template* room = worldData->levelTemplates[static_cast<std::size_t>(roomIndex)].Get();
    const auto components = room ? room->description.find("components") : nlohmann::json::const_iterator();
    // The null check on the room must come first: without a room, components is an empty iterator
    // that may not be compared or read.
    if (!room || components == room->description.end() || !components->is_array()) {
        return 0;
    }
    for (const nlohmann::json& component : *components) {
        if (component.is_object() && component.value("type", "") == "LevelSettings") {
            // Read through the field list, as content loading reads it, without building the room.
            LevelSettings probe;
            // Exists only because the reader needs somewhere to report; whatever it collects is
            // dropped with it when the function returns.
            ContentErrors errors;
            ContentContext context{errors, room->file, nullptr, nullptr};
            JsonFieldReader reader(component, context, "");
            reader("minimumLevelRequirement", probe.minimumLevelRequirement);
            return probe.minimumLevelRequirement;
        }
    }
    return 0;
}

} // namespace floorbound
