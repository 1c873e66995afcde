#pragma once

#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <string>

namespace floorbound {

class SceneObject;

// The popups of damage that float over the arena.
class CombatText {
public:
    virtual ~CombatText() = default;

    // A popup of `text` in `color` over `target`.
    virtual void ShowBasicText(std::string text, glm::vec4 color, Ref<SceneObject> target) = 0;
    // A popup of `text` over `target`, in the critical style.
    virtual void ShowCriticalText(std::string text, Ref<SceneObject> target) = 0;
};

} // namespace floorbound
