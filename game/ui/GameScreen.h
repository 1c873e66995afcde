#pragma once

#include "engine/scene/Component.h"

#include <string_view>

namespace floorbound {

class BigValue;
class GameController;

// The screen the player is looking at, read from the interface's state: "startMenu", "mainMenu",
// "inGame", "paused" or "gameOver".
std::string_view CurrentScreen(GameController& game);

// The whole number a value stands for (a value's own `Value()` is only the mantissa of its power of
// one thousand), for the dump and the bot's lines; exact while below 2^53.
double WholeNumber(BigValue value);

// Adds the screen, the purse (`purse`, the soft currency) and the best floor to the state dump. Lives
// on an object of its own in the main scene.
class GameScreenDump : public Component {
public:
    template <class Visitor> void Fields(Visitor&) {}

    void Awake() override;
};

} // namespace floorbound
