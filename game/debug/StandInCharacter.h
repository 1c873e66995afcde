#pragma once

#include "engine/core/Event.h"
#include "game/run/LevelCharacter.h"

#include <glm/glm.hpp>

namespace floorbound {

// Development only: a stand-in for the player character, so that rooms can be played through before
// the character exists. A body on the character's layer that goes back to `startPosition` at every
// level start and lives until Kill.
class StandInCharacter : public LevelCharacter {
public:
    glm::vec3 startPosition{0};

    template <class Visitor> void Fields(Visitor& visit) { visit("startPosition", startPosition); }

    bool isAlive = true;

    // Becomes the level controller's character and follows the level starts.
    void OnInitialize() override;
    bool IsAlive() const override { return isAlive; }
    void Kill() { isAlive = false; }

private:
    ListenerId levelStartListener = 0;
};

} // namespace floorbound
