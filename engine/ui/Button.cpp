/*
 * Passes a click on to onClick only while IsInteractable holds.
 */
#include "engine/ui/Button.h"

namespace floorbound {

void Button::Click() {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

} // namespace floorbound
