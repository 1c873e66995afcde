/*
 * Registers itself as the level's character on initialization and returns to its start position on
 * each level start event.
 */
#include "game/debug/StandInCharacter.h"

#include "game/core/GameController.h"
#include "game/levels/LevelController.h"
#include "game/run/GameloopController.h"

namespace floorbound {

void StandInCharacter::OnInitialize() {
    if (gameController->levelController) {
        gameController->levelController->character = Ref<LevelCharacter>(this);
    }
    if (GameloopController* gameloop = gameController->gameloopController.Get()) {
        // Dropping the previous listener first keeps a repeated initialization from leaving two of
        // them.
        gameloop->OnLevelStart.RemoveListener(levelStartListener);
        levelStartListener =
            gameloop->OnLevelStart.AddListener(*this, [this] { SetPosition(startPosition); });
    }
}

} // namespace floorbound
