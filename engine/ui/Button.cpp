#include "engine/ui/Button.h"

#include "engine/scene/SceneObject.h"

#include <vector>

namespace floorbound {

void Button::Click() {
    if (IsInteractable()) {
        onClick.Invoke();
        onClickCalls.Invoke();
    }
}

Button* FindButtonCalling(SceneObject& under, const Component& target, std::string_view operation) {
    std::vector<Button*> buttons;
    under.GetComponentsInChildren<Button>(buttons);
    for (Button* button : buttons) {
        for (const ListenerList::Call& call : button->onClickCalls.Calls()) {
            if (call.operation == operation && call.bound.Target() == &target) {
                return button;
            }
        }
    }
    return nullptr;
}

} // namespace floorbound
