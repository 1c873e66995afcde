/*
 * Announces a usable button's click to the interface system first, then to the button's own
 * listeners, and finds buttons by their authored calls.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InterfaceSystem.h"

#include <vector>

namespace floorbound {

void Button::Click() {
    // Checked once, so a listener that disables the button does not stop the later ones.
    if (IsInteractable()) {
        if (InterfaceSystem* interfaceSystem = GetScene().GetSystem<InterfaceSystem>()) {
            interfaceSystem->onButtonClick.Invoke(*this);
        }
        onClick.Invoke();
        onClickCalls.Invoke();
    }
}

Button* FindButtonCalling(SceneObject& under, const Component& target, std::string_view operation) {
    std::vector<Button*> buttons;
    under.GetComponentsInChildren<Button>(buttons);
    for (Button* button : buttons) {
        for (const ListenerList::Call& call : button->onClickCalls.Calls()) {
            // Targets match by address, so an equal component elsewhere does not count; listeners
            // on `onClick` are not searched.
            if (call.operation == operation && call.bound.Target() == &target) {
                return button;
            }
        }
    }
    return nullptr;
}

} // namespace floorbound
