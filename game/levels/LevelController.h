#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/combat/EnemyRegistry.h"
#include "game/combat/RoomFraming.h"
#include "game/economy/PickupLevel.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyLevel.h"
#include "game/enemies/EnemyProjectilePool.h"
#include "game/enemies/EnemySurroundings.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/WorldData.h"
#include "game/numbers/BigValue.h"
#include "game/run/RunLevels.h"
#include "game/upgrades/UpgradeTriggerSettings.h"

#include <glm/glm.hpp>

#include <deque>
#include <limits>
#include <optional>
#include <vector>

namespace floorbound {

class CustomSpawner;
class GameloopController;
class HighestFloorRecord;
class InternalUpgradeManager;
class LevelCharacter;
class PhysicsWorld;
class PlayerController;
class PlayerTargeting;
class SceneObject;
class UpgradeArrow;
class UpgradeController;
class UpgradeOfferScreen;
struct EnemySettings;
struct HealthPackSettings;
struct RewardArtSettings;

// Runs the levels of a run: builds the room for the level number (ordinary, boss, treasure or
// tutorial), bakes its walkable mesh, keeps the living enemies, releases them after a short delay,
// pays for each kill, clears the room when the last enemy dies, and when the character walks through
// the open gateway advances the level, records the best floor and hands over to the run loop.
// It also answers the closest-enemy queries of aiming.
//
// Rooms are built under `levelParent`; everything parented to it goes with the room.
class LevelController : public GameBehaviour,
                        public EnemyLevel,
                        public EnemyRegistry,
                        public RoomFraming,
                        public PickupLevel,
                        public RunLevels {
public:
    // Layers the closest-enemy ray stops at: walls and obstacles (10), enemy bodies (12, 14) and
    // layer 20.
    static constexpr std::int32_t closestEnemyRayMask = 1070080;
    static constexpr float closestEnemyRayLength = 1000;
    // How far past an enemy's position the first, short ray towards it reaches.
    static constexpr float nearRayMargin = 1;

    // Authored.
    SettingsRef<WorldData> worldData;
    Ref<SceneObject> levelParent;
    // Every shot of the level's shooters comes from it; initialised with this controller.
    Ref<EnemyProjectilePool> enemyProjectilePool;
    // Made once at initialisation under this controller and initialised with it, when set.
    TemplateRef targetingTemplate;
    // The upgrade arrow, made once at initialisation under this controller, when set.
    TemplateRef upgradeArrowTemplate;
    // Always build `testLevelTemplate`.
    bool forceTestLevel = false;
    TemplateRef testLevelTemplate;
    // Build `firstLevelTemplate` for level 1.
    bool forceFirstLevel = false;
    TemplateRef firstLevelTemplate;
    // The radius of the character's shots: an enemy counts as in sight only when a shot this thick
    // passes the walls on the way to it, so the aim never settles on an enemy whose shots all graze a
    // corner. 0 tests the line alone.
    float lineOfSightRadius = 0;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("worldData", worldData);
        visit("levelParent", levelParent);
        visit("enemyProjectilePool", enemyProjectilePool);
        visit("targetingTemplate", targetingTemplate);
        visit("upgradeArrowTemplate", upgradeArrowTemplate);
        visit("forceTestLevel", forceTestLevel);
        visit("testLevelTemplate", testLevelTemplate);
        visit("forceFirstLevel", forceFirstLevel);
        visit("firstLevelTemplate", firstLevelTemplate);
        visit("lineOfSightRadius", lineOfSightRadius);
    }

    // Handed by the game controller before it initialises this one; an empty one is skipped.
    // The run loop, whose level starts build the rooms and which the gateway hands over to.
    Ref<GameloopController> gameloop;
    // Makes the character when a room is built and none lives.
    Ref<PlayerController> playerController;
    // Enemy scaling, which the room's nests take their spawn rate from.
    Ref<InternalUpgradeManager> internalUpgradeManager;
    // Where the best floor reached is kept.
    Ref<HighestFloorRecord> highestFloorRecord;
    // The chance of a health pack per kill.
    SettingsRef<HealthPackSettings> healthPackSettings;
    // The coin and health-pack drop factories.
    Ref<const RewardArtSettings> rewards;
    // The in-run upgrades, whose trigger settings decide which cleared rooms offer one; without them a
    // cleared room opens its gateway at once.
    Ref<UpgradeController> upgradeController;
    // The choice panel the arrow opens.
    Ref<UpgradeOfferScreen> upgradeOfferScreen;

    // Run-time state.
    // The level being played: the floor number shown to the player.
    int currentLevel = 1;
    // The next tutorial room, counted from 1; a run start leaves it alone.
    int tutorialLevel = 1;
    bool isTutorialMode = false;
    bool isBossLevel = false;
    bool isTreasureLevel = false;
    bool newHighScoreReached = false;
    // False while a room starts up: enemies may not act yet.
    bool enemiesEnabled = false;
    // The current room; null before the first one.
    Ref<LevelSettings> levelSettings;
    // The template the current room was built from.
    TemplateRef currentRoomTemplate;
    // The living enemies of the room, in the order they were added.
    std::vector<Ref<Enemy>> activeEnemies;
    std::vector<Ref<CustomSpawner>> spawners;
    // The run's coin total as it will be once every reward of this room is collected.
    BigValue expectedEndCurrency;
    // Health packs dropped in this room.
    std::vector<Ref<SceneObject>> droppedHealthPackList;
    // Indexes into levelTemplates of the latest choices, oldest first; at most 2 after a choice.
    std::deque<int> unavailableRoomList;
    // Index into levelTemplates of the room for the next ordinary level.
    int nextRoomIndex = 0;
    // Boss rooms built this run, for the list order.
    int bossLevelCounter = 0;
    Ref<PlayerTargeting> playerTargeting;
    Ref<UpgradeArrow> upgradeArrow;
    // The character of the run; set by whoever creates it. Rooms clear only while it lives.
    Ref<LevelCharacter> character;
    // Handed on to every enemy this controller initialises; set by the owner.
    EnemySurroundings enemySurroundings;

    // Raised first thing whenever an enemy of the room dies.
    EnemyEvent OnEnemyDied;
    // True when the last enemy was killed, false when the room had none.
    Event<bool> OnLevelClear;
    // The damage, whenever any enemy of the room is hit.
    Event<int> OnEnemyDamaged;
    // A room was built: the world x of its side walls' outer faces (left, right), so the view can
    // frame its whole width.
    Event<float, float> OnRoomBuilt;

    void Awake() override;
    // Listens to the run loop (once, however often the game restarts) and makes the targeting marker.
    void OnInitialize() override;

    // --- queries ------------------------------------------------------------------------------
    bool IsBossLevel() const { return isBossLevel; }
    bool NewHighScoreReached() const { return newHighScoreReached; }
    bool EnemiesEnabled() const override { return enemiesEnabled; }
    int CurrentLevel() const override { return currentLevel; }
    SceneObject* CurrentRoom() const override;
    float LevelHealthMultiplier() const override;
    float LevelDamageMultiplier() const override;
    EnemyEvent& EnemyDied() override { return OnEnemyDied; }
    SceneObject* LevelParent() const override { return levelParent.Get(); }
    Event<int>& EnemyDamaged() override { return OnEnemyDamaged; }
    Event<float, float>& RoomBuilt() override { return OnRoomBuilt; }
    bool IsTutorialMode() const { return isTutorialMode; }
    int ActiveEnemyCount() const override { return static_cast<int>(activeEnemies.size()); }
    // Null while no room is loaded.
    LevelSettings* GetCurrentLevelSettings() const { return levelSettings.Get(); }
    bool IsLevelLoaded() const override { return GetCurrentLevelSettings() != nullptr; }

    // --- pickups ------------------------------------------------------------------------------
    LevelCharacter* Character() const override { return character.Get(); }
    ParticleController* Effects() const override { return enemySurroundings.particleController.Get(); }
    Event<bool>& LevelCleared() override { return OnLevelClear; }
    // Into the run loop's total.
    void CurrencyEarned(const BigValue& amount) override;
    bool CompletedTutorialLevels() const;

    // --- enemy registry -----------------------------------------------------------------------
    // Adds the enemy to the living ones; false (and nothing changes) when it is tracked already.
    bool TrackEnemy(Enemy& enemy);
    // Tracks the enemy, then initialises it for this room; an enemy tracked already is left as it is.
    void AddAndInitializeEnemy(Enemy& enemy) override;
    // Every enemy reports its death here: rewards, then the room is cleared if it was the last one
    // and the character lives.
    void EnemyDestroyed(Enemy& enemy) override;
    // Gives every enemy the current character as its target.
    void ReTargetEnemies();

    // --- aiming -------------------------------------------------------------------------------
    // The nearest enemy with a clear line from `position` (no wall first on the ray), not jumping.
    Enemy* GetClosestEnemy(const glm::vec3& position) const override;
    // The nearest enemy other than `ignoreEnemy`, not jumping, whose squared distance is below
    // `maxDistance` (compared with the squared distance as it is); no line-of-sight test.
    Enemy* GetClosestEnemyExcept(const glm::vec3& position, const Enemy* ignoreEnemy,
                                 float maxDistance = std::numeric_limits<float>::max()) const override;
    // What the latest GetClosestEnemy of this physics step found (the character's aim asks each step),
    // so that other readers of the same moment share its search; a search from `position` when there
    // was none this step, or the enemy it found is gone.
    Enemy* ClosestEnemyThisStep(const glm::vec3& position) const;
    // Marks `enemy` as the character's target; null hides the marker.
    void ShowTargetedEnemy(Enemy* enemy) override;

    // --- drops --------------------------------------------------------------------------------
    // Treasure enemies: `amount` × the coin multiplier, counted into what the room pays out.
    void SpawnExtraCurrency(const BigValue& amount, const glm::vec3& position) override;
    // Drops `reward` (multiplier applied already) as coins at `position`, under the level.
    void SpawnCurrency(const BigValue& reward, const glm::vec3& position);
    // Drops a health pack at `position` and remembers it in droppedHealthPackList.
    void SpawnHealthPack(const glm::vec3& position) override;
    // Coins dropped in this room and not credited yet.
    BigValue CoinsOnFloor() const;
    int HealthPacksOnFloor() const;

    // --- upgrade arrow ------------------------------------------------------------------------
    // Shows the arrow in front of the gateway at `position`; the gateway opens once it is taken.
    void DisplayUpgradeArrow(glm::vec3 position);
    // The same at the current room's gateway; nothing without a room.
    void DisplayUpgradeArrow();

    // --- tutorial -----------------------------------------------------------------------------
    void SetTutorialMode() { isTutorialMode = true; }
    void EndTutorialMode() { isTutorialMode = false; }

    // --- run loop -----------------------------------------------------------------------------
    void OnRunStart();
    void LevelStart();
    void OnRunEnd();

    // --- rooms --------------------------------------------------------------------------------
    void CreateLevel(bool bossLevel, bool treasureLevel);
    void CreateTutorialLevel();
    void InitializeEnemy(Enemy& enemy);
    void ClearLevel(bool enemiesCleared);
    void ClearedTutorialLevel(bool enemiesCleared);
    // The character walked through the gateway.
    void LevelEnd();

private:
    // What a template gives for the room; null (with the error logged) when it cannot be built.
    const Template* ChooseLevelTemplate(bool bossLevel, bool treasureLevel);
    // Destroys the previous room, builds `roomTemplate` and readies its enemies and spawners. False
    // when nothing was built.
    bool BuildRoom(const Template* roomTemplate);
    // Deactivates and destroys the previous room, makes the character if none lives and forgets the
    // old room's enemies and spawners.
    void ClearRoom();
    // Deactivates and destroys the room and forgets its enemies and spawners.
    void RemoveRoom();
    // The side extent (world x) of the room's walls and obstacles; none when it has none.
    std::optional<glm::vec2> MeasureRoomExtent(const SceneObject& room) const;
    void OpenGateway();
    // Shows the arrow when `triggers` offer an upgrade after `level`, otherwise opens the gateway.
    void OfferUpgradeOrOpenGateway(const UpgradeTriggerSettings* triggers, int level);
    bool CharacterIsAlive() const;
    BigValue CurrencyMultiplier() const;
    float StartupDelay() const;
    int MinimumLevelRequirement(int roomIndex) const;

    Enemy* SearchClosestEnemy(const glm::vec3& position) const;
    // The first collider of the closest-enemy mask on the ray from `position` towards an enemy.
    std::optional<RaycastHit> FirstOnTheRay(PhysicsWorld& physics, const glm::vec3& position,
                                            const glm::vec3& toEnemy) const;
    // Whether a shot of `lineOfSightRadius` from `position` along `direction` meets no wall within
    // `distance`.
    bool ShotPassesWalls(PhysicsWorld& physics, const glm::vec3& position, const glm::vec3& direction,
                         float distance) const;
    Routine EnableEnemiesAfterDelay(float delay);
    Routine ChooseNextRoom();

    struct EnemyCandidate {
        float squaredDistance;
        std::size_t index;
    };
    // Reused by GetClosestEnemy, which runs every physics step.
    mutable std::vector<EnemyCandidate> closestEnemyCandidates;
    // The latest GetClosestEnemy: the physics step it ran in and what it found.
    mutable std::int64_t closestEnemySearchStep = -1;
    mutable Ref<Enemy> closestEnemyFound;
    mutable bool closestEnemyWasFound = false;

    RoutineHandle activationRoutine;
    RoutineHandle roomChoiceRoutine;
    Ref<GameloopController> listenedGameloop;
    ListenerId runStartListener = 0;
    ListenerId levelStartListener = 0;
    ListenerId runEndListener = 0;
};

} // namespace floorbound
