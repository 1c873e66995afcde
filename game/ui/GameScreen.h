#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace floorbound {

class BigValue;
class LevelController;
class UIController;

// The screen the player is looking at, read from the interface's state: "startMenu", "mainMenu",
// "inGame", "paused" or "gameOver". Without those screens, whether a run of `levels` is under way.
std::string_view CurrentScreen(const UIController* interface, const LevelController* levels);

// The whole number a value stands for (a value's own `Value()` is only the mantissa of its power of
// one thousand), for the dump and the bot's lines; exact while below 2^53.
double WholeNumber(BigValue value);

// Adds the screen, the purse (`purse`, the soft currency) and the best floor to the state dump, as the
// interface controller `interface` was handed them. Lives on an object of its own in the main scene.
class GameScreenDump : public Component {
public:
    // Authored.
    Ref<UIController> interface;

    template <class Visitor> void Fields(Visitor& visit) { visit("interface", interface); }

    void Awake() override;
};

} // namespace floorbound
