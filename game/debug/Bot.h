#pragma once

#include "engine/core/Ref.h"
#include "engine/input/InputDriver.h"
#include "engine/math/Random.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace floorbound {

class Collider;
class Component;
class GameController;
class LevelSettings;
class InGameUI;
class Input;
class Scene;
class SceneObject;
class UpgradeSelection;
struct ApplicationOptions;

// A careful player for soak runs, benchmarks and tests. Before every frame it looks at the screen and
// answers it as a person would: it taps through the start menu, buys a permanent upgrade while the
// purse affords one, presses Play, steers the character (through the stick) away from enemies and
// their shots while the character fires by itself, walks to the gateway once the room is open, and
// leaves the game-over screen. Taps go through the pointer at the button's centre, so whatever covers
// a button takes the tap, as it would from a finger.
//
// At the end of every run it prints one JSON line to standard output: the floor reached, the run's
// coins, the titles of the upgrades it chose (and each offer it chose from), the cause of death (the name of
// the enemy kind that dealt the last blow; "timeout" when one room outlasted `maximumRoomTime`, or the whole
// run `maximumRunTime`: the bot was stuck, or could not finish a room), the run's length in game seconds, the
// game seconds spent on each floor after the tutorial with its kind (ordinary, boss or treasure), the purse
// and permanent upgrade levels the run began with (after the bot's purchases). After `runsWanted` runs (0:
// never) it quits once back at the main menu.
class Bot : public Component, public InputDriver {
public:
    // Authored.
    // Game seconds a run, and one room of it, may last before the bot gives the run up.
    float maximumRunTime = 600;
    float maximumRoomTime = 180;
    // Real seconds between two taps, so that fades and tweens can finish.
    float tapInterval = 0.6f;
    // Real seconds to let the upgrade roulette play out after buying an upgrade.
    float upgradeWaitTime = 4;
    // World units: the bot keeps this far from enemies.
    float threatRadius = 5;
    // Enemy shots within this distance are watched.
    float projectileWatchRadius = 8;
    // How close a shot's course may pass before the bot steps aside, and how many seconds ahead it looks.
    float dodgeRadius = 1.6f;
    float dodgeTime = 1;
    // How far ahead each candidate direction is judged, and how far past that a wall counts.
    float lookAhead = 1.5f;
    float wallDistance = 1;
    // Weights of the reasons for a direction.
    float threatWeight = 4;
    float projectileWeight = 8;
    // A landing marker counts this much, over its radius plus the margin (world units).
    float markerWeight = 8;
    float markerMargin = 0.6f;
    float wallWeight = 10;
    float goalWeight = 1;
    float steadinessWeight = 0.2f;
    // Which card of an upgrade offer the bot takes: the rarest, and among equally rare ones the first
    // of these titles (then the leftmost card). Unless `randomUpgrades` is set.
    std::vector<std::string> preferredUpgrades;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("maximumRunTime", maximumRunTime);
        visit("maximumRoomTime", maximumRoomTime);
        visit("tapInterval", tapInterval);
        visit("upgradeWaitTime", upgradeWaitTime);
        visit("threatRadius", threatRadius);
        visit("projectileWatchRadius", projectileWatchRadius);
        visit("dodgeRadius", dodgeRadius);
        visit("dodgeTime", dodgeTime);
        visit("lookAhead", lookAhead);
        visit("wallDistance", wallDistance);
        visit("threatWeight", threatWeight);
        visit("projectileWeight", projectileWeight);
        visit("markerWeight", markerWeight);
        visit("markerMargin", markerMargin);
        visit("wallWeight", wallWeight);
        visit("goalWeight", goalWeight);
        visit("steadinessWeight", steadinessWeight);
        visit("preferredUpgrades", preferredUpgrades);
    }

    // Run-time state.
    // Runs to play before quitting; 0 plays on.
    int runsWanted = 0;
    int runsPlayed = 0;
    // Take a card of each offer at random from `upgradeRandom` rather than by preference: the yardstick
    // the preferences are measured against. Its own source, so the picks do not shift the game's draws.
    bool randomUpgrades = false;
    Random upgradeRandom;

    void DriveInput(Input& input) override;

private:
    struct Threat {
        glm::vec3 position;
        glm::vec3 velocity;
    };
    struct TrackedShot {
        Ref<SceneObject> shot;
        glm::vec3 lastPosition;
    };

    void StartRun(GameController& game);
    void EnterRoom(GameController& game, LevelSettings* current);
    void FinishRun(GameController& game, const std::string& causeOfDeath);
    void GiveUpRun(GameController& game);
    // Pause, Quit, then the quit's confirmation, one tap at a time.
    void TapThroughPauseMenu(InGameUI& inGame, Input& input);
    void AnswerMainMenu(GameController& game, Input& input);
    // Taps the button at `path` if one may be tapped now; false when there is no such button to tap.
    bool Tap(std::string_view path, Input& input, float waitAfter);
    bool TapButton(const Component* button, Input& input);
    // Taps the preferred card of the upgrade offer on screen.
    void ChooseUpgrade(GameController& game, Input& input);
    // The card to take of an offer: drawn at random or the preferred one; null for no cards.
    UpgradeSelection* ChooseCard(const std::vector<UpgradeSelection*>& cards);
    void Steer(GameController& game, Input& input);
    // Where to head for now on the way to `goal`: the next corner of the walkable path, kept a while.
    glm::vec3 Waypoint(glm::vec3 position, glm::vec3 goal);
    // Fills `shots` with the enemy shots near `position`.
    void WatchShots(GameController& game, glm::vec3 position);
    struct Marker {
        glm::vec3 position;
        float radius;
    };
    // Fills `markers` with the landing markers shown by the room's living lobbers.
    void WatchMarkers(GameController& game);
    // `bodyRadius`: the character's thickness, which the wall probe takes (0: a thin ray).
    glm::vec3 ChooseDirection(GameController& game, glm::vec3 position, glm::vec3 goal, bool hasGoal,
                              float bodyRadius);
    static glm::vec2 ToStick(glm::vec3 direction);
    double RealTime() const;
    double GameTime() const;
    void WarnOnce(const std::string& message);

    bool inRun = false;
    // The run began in the first-time tutorial's rooms (a fresh data folder); its floor counts the
    // ordinary floors after them.
    bool runInTutorial = false;
    double runStartTime = 0;
    // The room being played and the game time it was entered.
    Ref<LevelSettings> room;
    double roomStartTime = 0;
    // The floor of the room being played (0: a tutorial room), and each ordinary floor's game seconds.
    int roomFloor = 0;
    std::vector<std::pair<int, double>> floorTimes;
    // "ordinary", "boss" or "treasure": of the room being played, and of each floor in `floorTimes`.
    std::string roomKind;
    std::vector<std::string> floorKinds;
    // The titles of each offer's cards this run, in order; the card taken of the offer on screen.
    std::vector<std::vector<std::string>> upgradeOffers;
    Ref<UpgradeSelection> chosenCard;
    double runStartPurse = 0;
    std::vector<std::pair<std::string, int>> runStartUpgrades;
    bool releasePending = false;
    // A run given up is being quit through the pause menu.
    bool givingUp = false;
    double nextTapTime = 0;
    glm::vec3 previousDirection{0, 0, 0};
    bool hasWaypoint = false;
    glm::vec3 waypoint{0, 0, 0};
    // The goal the waypoint leads to, and the game time it was planned.
    glm::vec3 waypointGoal{0, 0, 0};
    double waypointTime = 0;
    std::vector<TrackedShot> trackedShots;
    std::vector<std::string> warnings;
    // What ChooseDirection weighs, kept from frame to frame so that steering allocates nothing.
    std::vector<glm::vec3> enemies;
    std::vector<Threat> shots;
    std::vector<TrackedShot> seenShots;
    std::vector<Collider*> nearbyShots;
    std::vector<Marker> markers;
};

// Adds the bot (from the "debug/bot" template) to a freshly built scene, set up from the command line;
// null, with the reason logged, when the template is missing.
Component* AddBot(Scene& scene, const ApplicationOptions& options);

} // namespace floorbound
