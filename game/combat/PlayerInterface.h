#pragma once

#include "engine/core/Ref.h"

#include <string>

namespace floorbound {

class JoyStick;
class SceneObject;

// The in-game interface as the character sees it: the stick, the health bar, the heads-up display's hit
// reaction and the damage popups. Each piece may be missing from a scene; then its call does nothing.
class PlayerInterface {
public:
    virtual ~PlayerInterface() = default;

    // Null when the interface has no stick.
    virtual JoyStick* Joystick() const = 0;
    // The health bar follows `character` on screen.
    virtual void FollowWithHealthBar(Ref<SceneObject> character) = 0;
    virtual void HealthChanged(int health, int maxHealth) = 0;
    virtual void PlayerHit() = 0;
    // A white popup over `target`.
    virtual void ShowDamageText(std::string text, Ref<SceneObject> target) = 0;
};

} // namespace floorbound
