#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace floorbound {

class GameController;
class StandInCharacter;

// A modifier the development keys add to the weapon, by modifier id ("BounceModifier"), at a level.
struct DevelopmentModifier {
    std::string modifierId;
    int level = 1;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("modifierId", modifierId);
        visit("level", level);
    }
};

// Development only, not part of the shipped scene: keys that play a run through without the
// character, the menus or the interface, so that a headless run with an input script can start a run,
// clear rooms and leave them. Add an object with this component to a scene to use it:
//   F1  starts a run: with a player controller as the main menu's Play does behind its fade (main
//       menu closed, in-game interface open), otherwise with a stand-in made from `standInTemplate`
//       when none is alive
//   F2  kills every enemy of the room through the game's damage call
//   F3  puts the character into the level end (which counts once the gateway is open; an upgrade
//       arrow waiting in front of it is passed by and opens it)
//   F4  kills the character
//   F5  ends the run as leaving the game-over screen does; F6 quits it as the pause menu does
//   F7  adds `modifiers` to the weapon, each at its level, through the weapon's debug operations; with
//       none authored, raises every modifier kind by one level
class DevelopmentRunKeys : public Component {
public:
    TemplateRef standInTemplate;
    std::vector<DevelopmentModifier> modifiers;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("standInTemplate", standInTemplate);
        visit("modifiers", modifiers);
    }

    Ref<StandInCharacter> standIn;

    void Update() override;

    void StartRun();
    void KillAllEnemies();
    void EnterLevelEnd();
    void KillCharacter();
    void AddModifiers();

private:
    GameController* Game() const;
};

} // namespace floorbound
