/*
 * Turns a control's pressed flag and usability into its target graphic's tint, and enters or
 * removes the control in the scene's interface system as it is enabled and disabled.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InterfaceSystem.h"

namespace floorbound {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Object());
}

void Selectable::UpdateTint() {
    if (Graphic* graphic = targetGraphic.Get()) {
        // Being unusable outranks being pressed: a held control whose canvas group stops allowing
        // interaction shows disabledColor.
        graphic->tint = !IsInteractable() ? disabledColor : pressed ? pressedColor : normalColor;
    }
}

void Selectable::Awake() {
    if (!targetGraphic) {
        targetGraphic = GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    if (auto* system = GetScene().GetSystem<InterfaceSystem>()) {
        system->AddSelectable(*this);
    }
}

void Selectable::OnDisable() {
    // Cleared here so that a control disabled while held does not come back pressed.
    pressed = false;
    if (auto* system = GetScene().GetSystem<InterfaceSystem>()) {
        system->RemoveSelectable(*this);
    }
    // A switched-off control shows as unusable, which it now is.
    UpdateTint();
}

} // namespace floorbound
