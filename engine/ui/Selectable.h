#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace floorbound {

class Graphic;

// Base of the controls the pointer operates (buttons, toggles, input fields). The interface system
// presses the control under the pointer when it goes down and clicks it when it comes up over the same
// control. While the control is pressed or cannot be used, its target graphic (by default the first
// graphic on its object) is tinted.
class Selectable : public Component {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    glm::vec4 normalColor{1, 1, 1, 1};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    template <class Visitor> void Fields(Visitor& visit) {
        visit("interactable", interactable);
        visit("targetGraphic", targetGraphic);
        visit("normalColor", normalColor);
        visit("pressedColor", pressedColor);
        visit("disabledColor", disabledColor);
    }

    // Its own flag and every canvas group above it allow it, and it is active and enabled.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }
    // What a click does (also for code and scripts that operate the control); nothing when the control
    // cannot be used.
    virtual void Click() = 0;

    // --- used by the interface system ----------------------------------------------------------
    // Pressed while the pointer that went down on it is held over it.
    void SetPressed(bool value) { pressed = value; }
    // Brings the target graphic's tint up to date with the control's state.
    void UpdateTint();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool pressed = false;
};

} // namespace floorbound
