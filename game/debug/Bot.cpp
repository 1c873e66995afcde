#include "game/debug/Bot.h"

#include "engine/app/ApplicationOptions.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/DevLog.h"
#include "engine/core/EngineLog.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ApplicationControl.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonTap.h"
#include "game/combat/PlayerInstance.h"
#include "game/core/GameController.h"
#include "game/enemies/EnemyProjectilePool.h"
#include "game/enemies/GrenadeLobberEnemy.h"
#include "game/enemies/Indicator.h"
#include "game/run/LevelCharacter.h"
#include "game/ui/ClickUIController.h"
#include "game/ui/GameOverUIController.h"
#include "game/ui/GameScreen.h"
#include "game/ui/HUDUI.h"
#include "game/ui/InGameUI.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MainMenuUI.h"
#include "game/ui/PauseMenuUIController.h"
#include "game/ui/UIController.h"
#include "game/ui/UpgradeSelection.h"
#include "game/upgrades/UpgradeArrow.h"
#include "game/upgrades/UpgradeSetting.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace floorbound {

namespace {

constexpr int enemyProjectileLayer = 9;
constexpr int wallLayer = 10;
// Candidate directions around the character, plus standing still.
constexpr int directionCount = 16;
// A corner of the path this close counts as reached.
constexpr float cornerReached = 0.3f;
// A planned waypoint is kept this many game seconds, unless it is reached or the goal moves this far.
constexpr double waypointHoldTime = 1;
constexpr float goalMovedDistance = 1;
// The wall probe: its height above the character's feet, and its radius as a share of the body's.
constexpr float probeHeight = 0.5f;
constexpr float bodyProbeShare = 0.9f;

// Distances and directions are judged on the ground plane; a height difference between the
// character and a shot or corner must not count as distance.
glm::vec3 Flat(glm::vec3 vector) {
    return {vector.x, 0, vector.z};
}

// The shortest distance between `point` and the course of a shot over the next `seconds`.
float ClosestApproach(glm::vec3 point, glm::vec3 start, glm::vec3 velocity, float seconds) {
    // `length` holds the squared length of the travel, so the division gives the fraction of the
    // course at which the shot is nearest. For a point at (0, 0, 1) and a shot from (4, 0, 0) at
    // velocity (-8, 0, 0) over one second, that is 32 / 64 = 0.5, the place is the origin and the
    // result is 1.
    const glm::vec3 travel = Flat(velocity) * seconds;
    const float length = glm::dot(travel, travel);
    // The clamp keeps the place between the shot's start and its end after `seconds`, so a shot
    // flying away counts from where it is now. A shot with no velocity is judged by its distance
    // alone, without dividing by zero.
    const float along =
        length > 0 ? std::clamp(glm::dot(Flat(point - start), travel) / length, 0.0f, 1.0f) : 0;
    return glm::length(Flat(point - (start + travel * along)));
}

} // namespace

void Bot::DriveInput(Input& input) {
    // A tap lifts the finger on the frame after it went down, as a script's tap does.
    if (releasePending) {
        input.ReleasePointer();
        releasePending = false;
    }
    GameController* game = BaseGameController::gameController.Get();
    if (!game) {
        return;
    }
    const std::string_view screen = CurrentScreen(game->uiController.Get(), game->levelController.Get());
    if (!inRun && screen == "inGame") {
        StartRun(*game);
    }
    if (inRun && screen == "gameOver") {
        const PlayerInstance* player = game->playerController ? game->playerController->Player() : nullptr;
        FinishRun(*game, player ? player->GetCauseOfDeath() : "");
    }
    if (inRun && game->levelController) {
        if (LevelSettings* current = game->levelController->GetCurrentLevelSettings();
            current != room.Get()) {
            EnterRoom(*game, current);
        }
    }
    if (inRun &&
        (GameTime() - runStartTime > maximumRunTime || GameTime() - roomStartTime > maximumRoomTime)) {
        FinishRun(*game, "timeout");
        GiveUpRun(*game);
    }
    if (screen != "inGame" || givingUp) {
        input.SetStick({0, 0});
        previousDirection = {0, 0, 0};
    }
    InGameUI* inGame = game->uiController ? game->uiController->inGameUI.Get() : nullptr;
    if (givingUp && (screen == "inGame" || screen == "paused") && inGame) {
        TapThroughPauseMenu(*inGame, input);
        return;
    }
    givingUp = false;
    if (screen == "startMenu") {
        const auto* clickInterface = dynamic_cast<const ClickUIController*>(game->uiController.Get());
        const MainMenu* startMenu = clickInterface ? clickInterface->mainMenu.Get() : nullptr;
        TapButton(startMenu ? startMenu->closeButton.Get() : nullptr, input);
    } else if (screen == "mainMenu") {
        AnswerMainMenu(*game, input);
    } else if (screen == "gameOver") {
        GameOverUIController* gameOver = inGame ? inGame->gameOverUIController.Get() : nullptr;
        if (!TapButton(gameOver ? FindButtonCalling(gameOver->Object(), *gameOver, "RestartPressed")
                                : nullptr,
                       input) &&
            !gameOver && game->gameloopController) {
            WarnOnce("Bot: the scene has no game-over screen; the bot ends runs through the run loop");
            game->gameloopController->EndRun();
        }
    } else if (screen == "paused") {
        PauseMenuUIController* pause = inGame ? inGame->pauseMenu.Get() : nullptr;
        TapButton(pause ? FindButtonCalling(pause->Object(), *pause, "Close") : nullptr, input);
    } else if (screen == "upgradeOffer") {
        ChooseUpgrade(*game, input);
    } else if (screen == "inGame") {
        Steer(*game, input);
    }
}

void Bot::ChooseUpgrade(GameController& game, Input& input) {
    InGameUI* inGame = game.uiController ? game.uiController->inGameUI.Get() : nullptr;
    const UpgradeUIController* panel = inGame ? inGame->upgradeUIController.Get() : nullptr;
    if (!panel || panel->IsChoosing()) {
        return;
    }
    std::vector<UpgradeSelection*> cards;
    for (const Ref<UpgradeSelection>& choice : panel->activeUpgrades) {
        if (choice && choice->GetSettings()) {
            cards.push_back(choice.Get());
        }
    }
    // The choice is made once an offer, when it appears: a random draw must not be redrawn on the
    // frames that wait for the tap.
    if (std::find(cards.begin(), cards.end(), chosenCard.Get()) == cards.end()) {
        chosenCard = Ref<UpgradeSelection>(ChooseCard(cards));
        if (chosenCard) {
            std::vector<std::string>& offered = upgradeOffers.emplace_back();
            for (const UpgradeSelection* card : cards) {
                offered.push_back(card->GetSettings()->title);
            }
        }
    }
    TapButton(chosenCard ? chosenCard->UpgradeButton.Get() : nullptr, input);
}

UpgradeSelection* Bot::ChooseCard(const std::vector<UpgradeSelection*>& cards) {
    if (cards.empty()) {
        return nullptr;
    }
    if (randomUpgrades) {
        return cards[static_cast<std::size_t>(upgradeRandom.Range(0, static_cast<int>(cards.size())))];
    }
    auto preference = [this](const UpgradeSetting& upgrade) {
        const auto listed = std::find(preferredUpgrades.begin(), preferredUpgrades.end(), upgrade.title);
        const auto rank = static_cast<int>(listed - preferredUpgrades.begin());
        return std::pair(static_cast<int>(upgrade.upgradeRarity), -rank);
    };
    UpgradeSelection* best = nullptr;
    for (UpgradeSelection* card : cards) {
        if (!best || preference(*card->GetSettings()) > preference(*best->GetSettings())) {
            best = card;
        }
    }
    return best;
}

void Bot::StartRun(GameController& game) {
    inRun = true;
    runInTutorial = game.levelController && game.levelController->IsTutorialMode();
    runStartTime = GameTime();
    roomStartTime = GameTime();
    roomFloor = 0;
    floorTimes.clear();
    floorKinds.clear();
    upgradeOffers.clear();
    chosenCard = {};
    trackedShots.clear();
    runStartPurse = game.currencies ? WholeNumber(game.currencies->SoftCurrency().Current()) : 0;
    runStartUpgrades.clear();
    if (game.permanentUpgradeController) {
        // Read, not asked for: asking marks the record dirty. A kind never bought is at level 1.
        const auto& levels = game.permanentUpgradeController->PermanentUpgrades();
        for (const auto& entry : EnumEntries(PermanentUpgradeType{})) {
            const auto found = levels.find(entry.value);
            runStartUpgrades.emplace_back(std::string(entry.name), found == levels.end() ? 1 : found->second);
        }
    }
}

void Bot::EnterRoom(GameController& game, LevelSettings* current) {
    if (roomFloor > 0) {
        floorTimes.emplace_back(roomFloor, GameTime() - roomStartTime);
        floorKinds.push_back(roomKind);
    }
    room = Ref<LevelSettings>(current);
    roomStartTime = GameTime();
    const LevelController& levels = *game.levelController;
    roomFloor = levels.IsTutorialMode() ? 0 : levels.currentLevel;
    roomKind = levels.isBossLevel ? "boss" : levels.isTreasureLevel ? "treasure" : "ordinary";
}

void Bot::FinishRun(GameController& game, const std::string& causeOfDeath) {
    inRun = false;
    ++runsPlayed;
    if (roomFloor > 0) {
        floorTimes.emplace_back(roomFloor, GameTime() - roomStartTime);
        floorKinds.push_back(roomKind);
    }
    nlohmann::json floorSeconds = nlohmann::json::array();
    for (const auto& [floor, seconds] : floorTimes) {
        floorSeconds.push_back({floor, std::round(seconds * 100) / 100});
    }
    nlohmann::json upgrades = nlohmann::json::object();
    for (const auto& [kind, level] : runStartUpgrades) {
        upgrades[kind] = level;
    }
    const BigValue coins =
        game.gameloopController ? game.gameloopController->CurrentRunCurrency() : BigValue();
    const std::vector<std::string> chosen =
        game.upgradeController ? game.upgradeController->upgradesChosen : std::vector<std::string>{};
    // Each offer with the card the game took: an offer still on screen when the run was given up
    // was not taken.
    nlohmann::json offers = nlohmann::json::array();
    for (std::size_t index = 0; index < upgradeOffers.size() && index < chosen.size(); ++index) {
        offers.push_back({{"offered", upgradeOffers[index]}, {"picked", chosen[index]}});
    }
    const nlohmann::json line = {
        {"run", runsPlayed},
        {"floor", game.levelController ? game.levelController->currentLevel : 0},
        {"coins", std::round(WholeNumber(coins) * 100) / 100},
        {"upgrades", chosen},
        {"causeOfDeath", causeOfDeath},
        {"tutorial", runInTutorial},
        {"duration", std::round((GameTime() - runStartTime) * 100) / 100},
        {"floorTimes", std::move(floorSeconds)},
        {"purse", std::round(runStartPurse * 100) / 100},
        {"permanentUpgrades", std::move(upgrades)},
        {"floorKinds", floorKinds},
        {"upgradeOffers", std::move(offers)},
        {"botUpgrades", randomUpgrades ? "random" : "preferences"},
    };
    std::fputs((line.dump() + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void Bot::GiveUpRun(GameController& game) {
    // As a player would, through the pause menu (which drops the run's coins); the taps go out from
    // DriveInput over the next frames, so that a recording of the session holds them.
    InGameUI* inGame = game.uiController ? game.uiController->inGameUI.Get() : nullptr;
    if (inGame && inGame->pauseMenu && inGame->hud && inGame->hud->pauseButton) {
        givingUp = true;
    } else if (game.gameloopController) {
        WarnOnce("Bot: the scene has no pause menu; the bot gives up runs through the run loop");
        game.gameloopController->CancelRun();
    }
}

void Bot::TapThroughPauseMenu(InGameUI& inGame, Input& input) {
    PauseMenuUIController* pause = inGame.pauseMenu.Get();
    if (!pause) {
        return;
    }
    if (!pause->IsOpen()) {
        TapButton(inGame.hud ? inGame.hud->pauseButton.Get() : nullptr, input);
    } else if (!pause->IsQuitConfirmationOpen()) {
        TapButton(FindButtonCalling(pause->Object(), *pause, "QuitPressed"), input);
    } else {
        TapButton(FindButtonCalling(pause->Object(), *pause, "QuitConfirmPressed"), input);
        // Once the finger is down on the confirmation, the menu takes it from there.
        givingUp = !releasePending;
    }
}

void Bot::AnswerMainMenu(GameController& game, Input& input) {
    // The return stands outside the inner test: even without an application to quit, a bot that
    // has played its runs starts no more.
    if (runsWanted > 0 && runsPlayed >= runsWanted) {
        if (ApplicationControl* application = GetScene().Services().application) {
            application->Quit();
        }
        return;
    }
    const auto* menu =
        game.uiController ? dynamic_cast<const MainMenuUI*>(game.uiController->mainMenuUI.Get()) : nullptr;
    if (!menu) {
        // This path bypasses Tap, so it keeps to the tap clock itself; otherwise StartGame would
        // be called on each frame until the screen changes.
        if (game.gameloopController && RealTime() >= nextTapTime) {
            WarnOnce("Bot: the scene has no main menu; the bot starts runs through the run loop");
            nextTapTime = RealTime() + tapInterval;
            game.gameloopController->StartGame();
        }
        return;
    }
    // Nothing is tapped while the menu rolls, even if the wait set by the upgrade tap has already
    // run out.
    if (menu->IsRolling()) {
        return;
    }
    // The menu keeps the Upgrade button interactable only while the purse pays its price.
    if (const Button* upgrade = menu->upgradeButton.Get(); upgrade && upgrade->IsInteractable()) {
        // The longer wait applies to whatever is tapped next: with the default of 4, an upgrade
        // bought at second 10 holds back the following tap until second 14.
        Tap(upgrade->Object().Path(), input, upgradeWaitTime);
        return;
    }
    TapButton(menu->playButton.Get(), input);
}

bool Bot::Tap(std::string_view path, Input& input, float waitAfter) {
    if (path.empty()) {
        return false;
    }
    const ButtonTap tap = FindButtonTap(GetScene(), path);
    if (!tap.screenPoint) {
        return false;
    }
    if (RealTime() < nextTapTime || releasePending) {
        return true;
    }
    input.PressPointer(*tap.screenPoint, path);
    releasePending = true;
    nextTapTime = RealTime() + waitAfter;
    return true;
}

// A null button gives false, which lets callers pass on whatever their chain of optional
// references yields.
bool Bot::TapButton(const Component* button, Input& input) {
    return button && Tap(button->Object().Path(), input, tapInterval);
}

void Bot::Steer(GameController& game, Input& input) {
    LevelController* levels = game.levelController.Get();
    const LevelCharacter* character = levels ? levels->character.Get() : nullptr;
    if (!character || !character->IsAlive()) {
        input.SetStick({0, 0});
        return;
    }
    const glm::vec3 position = character->GetTransform().Position();
    glm::vec3 goal(0);
    bool hasGoal = false;
    const LevelSettings* room = levels->GetCurrentLevelSettings();
    const Gateway* gateway = room ? room->gateway.Get() : nullptr;
    const UpgradeArrow* arrow = levels->upgradeArrow.Get();
    if (arrow && arrow->waiting) {
        goal = arrow->GetTransform().Position();
        hasGoal = true;
    } else if (gateway && gateway->IsOpen() && gateway->levelEnd) {
        goal = gateway->levelEnd->GetTransform().Position();
        hasGoal = true;
    } else if (!levels->ClosestEnemyThisStep(position)) {
        // Nothing in sight to shoot at: go and find the nearest enemy.
        float nearest = std::numeric_limits<float>::max();
        for (const Ref<Enemy>& enemy : levels->activeEnemies) {
            if (enemy && enemy->IsAlive()) {
                const glm::vec3 at = enemy->GetTransform().Position();
                if (const float distance = glm::length(Flat(at - position)); distance < nearest) {
                    nearest = distance;
                    goal = at;
                    hasGoal = true;
                }
            }
        }
    }
    if (hasGoal) {
        goal = Waypoint(position, goal);
    } else {
        hasWaypoint = false;
    }
    const CapsuleCollider* bodyCollider = character->GetComponent<CapsuleCollider>();
    const float bodyRadius = bodyCollider && !bodyCollider->IsTrigger() ? bodyCollider->Radius() : 0;
    const glm::vec3 direction = ChooseDirection(game, position, goal, hasGoal, bodyRadius);
    previousDirection = direction;
    input.SetStick(ToStick(direction));
}

glm::vec3 Bot::Waypoint(glm::vec3 position, glm::vec3 goal) {
    // The waypoint chosen last holds for a while: where two ways round an obstacle are about as long,
    // a path planned anew every frame flips from one to the other and the character dithers between.
    if (hasWaypoint && glm::length(Flat(waypointGoal - goal)) < goalMovedDistance &&
        GameTime() - waypointTime < waypointHoldTime &&
        glm::length(Flat(waypoint - position)) > cornerReached) {
        return waypoint;
    }
    hasWaypoint = true;
    waypointGoal = goal;
    waypointTime = GameTime();
    // Around the room's obstacles: head for the next corner of the walkable path.
    if (const auto* navigation = GetScene().GetSystem<NavigationWorld>();
        navigation && navigation->HasMesh()) {
        const NavigationPath path = navigation->CalculatePath(position, goal);
        // The first corner is the start moved onto the mesh; once the character has stepped off the
        // mesh's edge (into the doorway) it lies behind, and heading for it turns the character back.
        // A partial path ends where the walkable mesh stops short of the goal (the gateway's door
        // was baked shut): once the character is as near the goal as that last corner, or nearer, it
        // heads for the goal itself.
        const float toGoal = glm::length(Flat(goal - position));
        for (std::size_t corner = 1; corner < path.corners.size(); ++corner) {
            const glm::vec3 at = path.corners[corner];
            const bool passedEnd = path.status == NavigationPathStatus::partial &&
                                   corner + 1 == path.corners.size() &&
                                   toGoal <= glm::length(Flat(goal - at));
            if (!passedEnd && glm::length(Flat(at - position)) > cornerReached) {
                goal = path.corners[corner];
                break;
            }
        }
    }
    waypoint = goal;
    return goal;
}

void Bot::WatchShots(GameController& game, glm::vec3 position) {
    shots.clear();
    seenShots.clear();
    auto* physics = GetScene().GetSystem<PhysicsWorld>();
    if (!physics) {
        trackedShots.clear();
        return;
    }
    const float frameTime = std::max(GetScene().GetTime().DeltaTime(), 1e-4f);
    physics->OverlapSphere(position, projectileWatchRadius, nearbyShots, 1 << enemyProjectileLayer);
    for (Collider* collider : nearbyShots) {
        SceneObject& shot = collider->Object();
        const glm::vec3 at = shot.GetTransform().Position();
        glm::vec3 velocity(0);
        if (const Rigidbody* body = collider->AttachedRigidbody(); body && !body->IsKinematic()) {
            velocity = body->Velocity();
        } else {
            // Shots moved by their own code: their course from the last frame.
            const auto previous =
                std::find_if(trackedShots.begin(), trackedShots.end(),
                             [&](const TrackedShot& tracked) { return tracked.shot.Get() == &shot; });
            if (previous != trackedShots.end()) {
                velocity = (at - previous->lastPosition) / frameTime;
            }
        }
        seenShots.push_back({Ref<SceneObject>(&shot), at});
        shots.push_back({at, velocity});
    }
    trackedShots.swap(seenShots);
    // The ranged enemies' shots fly without a collider, so no overlap finds them: their pool does.
    const EnemyProjectilePool* pool = game.levelController->enemyProjectilePool.Get();
    if (!pool) {
        return;
    }
    for (const Ref<EnemyProjectile>& projectile : pool->active) {
        if (!projectile || !projectile->body || !projectile->Object().ActiveInHierarchy()) {
            continue;
        }
        const glm::vec3 at = projectile->GetTransform().Position();
        if (glm::length(at - position) <= projectileWatchRadius) {
            shots.push_back({at, projectile->body->Velocity()});
        }
    }
}

void Bot::WatchMarkers(GameController& game) {
    markers.clear();
    for (const Ref<Enemy>& enemy : game.levelController->activeEnemies) {
        const auto* lobber = dynamic_cast<const GrenadeLobberEnemy*>(enemy.Get());
        if (!lobber) {
            continue;
        }
        for (const Ref<Indicator>& marker : lobber->_indicatorList) {
            if (marker && marker->IsActive()) {
                // Shown at a uniform scale of twice its radius.
                markers.push_back(
                    {marker->GetTransform().Position(), marker->GetTransform().LocalScale().x / 2});
            }
        }
    }
}

glm::vec3 Bot::ChooseDirection(GameController& game, glm::vec3 position, glm::vec3 goal, bool hasGoal,
                               float bodyRadius) {
    enemies.clear();
    for (const Ref<Enemy>& enemy : game.levelController->activeEnemies) {
        if (enemy && enemy->IsAlive()) {
            enemies.push_back(enemy->GetTransform().Position());
        }
    }
    WatchShots(game, position);
    WatchMarkers(game);
    auto* physics = GetScene().GetSystem<PhysicsWorld>();
    const glm::vec3 towardsGoal = hasGoal && glm::length(Flat(goal - position)) > 0
                                      ? glm::normalize(Flat(goal - position))
                                      : glm::vec3(0);

    struct Candidate {
        glm::vec3 direction;
        float score;
    };
    std::array<Candidate, directionCount + 1> candidates{};
    for (int index = 0; index <= directionCount; ++index) {
        glm::vec3 direction(0);
        if (index < directionCount) {
            const float angle = 2 * 3.14159265f * static_cast<float>(index) / directionCount;
            direction = {std::cos(angle), 0, std::sin(angle)};
        }
        const glm::vec3 ahead = position + direction * lookAhead;
        float score = goalWeight * glm::dot(direction, towardsGoal) +
                      steadinessWeight * glm::dot(direction, previousDirection);
        for (const glm::vec3& enemy : enemies) {
            const float distance = glm::length(Flat(ahead - enemy));
            if (distance < threatRadius) {
                const float closeness = (threatRadius - distance) / threatRadius;
                score -= threatWeight * closeness * closeness;
            }
        }
        for (const Threat& shot : shots) {
            const float distance = ClosestApproach(ahead, shot.position, shot.velocity, dodgeTime);
            if (distance < dodgeRadius) {
                const float closeness = (dodgeRadius - distance) / dodgeRadius;
                score -= projectileWeight * closeness * closeness;
            }
        }
        for (const Marker& marker : markers) {
            const float reach = marker.radius + markerMargin;
            const float distance = glm::length(Flat(ahead - marker.position));
            if (distance < reach) {
                const float closeness = (reach - distance) / reach;
                score -= markerWeight * closeness;
            }
        }
        candidates[index] = {direction, score};
    }
    // A wall only lowers a score, so the walls are looked for best first, and no further once no
    // candidate left could beat the best found (the ray casts are most of the bot's cost).
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    glm::vec3 best(0);
    float bestScore = -std::numeric_limits<float>::max();
    for (const Candidate& candidate : candidates) {
        if (candidate.score <= bestScore) {
            break;
        }
        float score = candidate.score;
        if (physics && candidate.direction != glm::vec3(0)) {
            // A wall past the goal (the next corner of the path, mostly) is no reason to turn away.
            const float reach = hasGoal
                                    ? std::min(lookAhead + wallDistance,
                                               std::max(glm::length(Flat(goal - position)), cornerReached))
                                    : lookAhead + wallDistance;
            // As thick as the character (a little less, so that a wall it already touches still
            // counts): a thin ray slips past a pillar's corner on which the body then catches.
            const glm::vec3 probeStart = position + glm::vec3(0, probeHeight, 0);
            const float probeRadius = bodyRadius * bodyProbeShare;
            const auto wall = probeRadius > 0
                                  ? physics->SphereCast(probeStart, probeRadius, candidate.direction, reach,
                                                        1 << wallLayer, QueryTriggers::ignore)
                                  : physics->Raycast(probeStart, candidate.direction, reach, 1 << wallLayer,
                                                     QueryTriggers::ignore);
            if (wall) {
                score -= wallWeight * (1 - wall->distance / reach);
            }
        }
        if (score > bestScore) {
            bestScore = score;
            best = candidate.direction;
        }
    }
    return best;
}

glm::vec2 Bot::ToStick(glm::vec3 direction) {
    // The character walks the stick's x along the world's x and its y along the world's z, whatever the
    // camera shows; a step seen through the tilted perspective camera bends off the room's edges.
    return {direction.x, direction.z};
}

// Taps use unscaled time, so their spacing does not stretch or stop with the game's time scale.
double Bot::RealTime() const {
    return GetScene().GetTime().UnscaledTime();
}

double Bot::GameTime() const {
    return GetScene().GetTime().TimeSinceStart();
}

// The fallbacks that warn can run on many frames; remembering the text keeps each message to one
// log line per bot.
void Bot::WarnOnce(const std::string& message) {
    if (std::find(warnings.begin(), warnings.end(), message) == warnings.end()) {
        warnings.push_back(message);
        EngineLog::Write(LogLevel::warning, message);
    }
}

Component* AddBot(Scene& scene, const ApplicationOptions& options) {
    ContentLibrary* content = scene.Services().content;
    const Template* botTemplate = content ? content->FindTemplate("debug/bot") : nullptr;
    SceneObject* created = botTemplate ? content->Instantiate(scene, *botTemplate) : nullptr;
    Bot* bot = created ? created->GetComponent<Bot>() : nullptr;
    if (!bot) {
        EngineLog::Write(LogLevel::error, "the bot template \"debug/bot\" is missing or has no Bot");
        return nullptr;
    }
    bot->runsWanted = options.runs.value_or(0);
    bot->randomUpgrades = options.botRandomUpgrades;
    // A stream of its own: the same seed gives the same picks without repeating the game's draws.
    constexpr std::uint64_t upgradeStream = 0x75706772;
    bot->upgradeRandom.Seed(options.seed, upgradeStream);
    return bot;
}

} // namespace floorbound
