#pragma once

namespace floorbound {

class GameController;

// What the development keys and the cheat menu both do to a running game.

// Kills every enemy of the room through the game's damage call, also those their deaths bring.
void KillAllEnemies(GameController& game);
// Puts the character into the room's level end (which counts once the gateway is open).
void EnterLevelEnd(GameController& game);

} // namespace floorbound
