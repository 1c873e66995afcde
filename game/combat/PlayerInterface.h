#pragma once

#include "engine/core/Ref.h"

#include <string>

namespace floorbound {

class GameController;
class JoyStick;
class SceneObject;

// The in-game interface as the character sees it: the stick, the health bar, the heads-up display's hit
// reaction and the damage popups. Each piece may be missing from a scene; then its call does nothing.
namespace PlayerInterface {

// Null when the scene has no in-game interface or it has no stick.
JoyStick* Joystick(GameController& game);
void FollowWithHealthBar(GameController& game, Ref<SceneObject> character);
void HealthChanged(GameController& game, int health, int maxHealth);
void PlayerHit(GameController& game);
// A white popup over `target`.
void ShowDamageText(GameController& game, std::string text, Ref<SceneObject> target);

} // namespace PlayerInterface

} // namespace floorbound
