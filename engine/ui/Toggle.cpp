/*
 * Keeps the on/off flag and the mark graphic in step, since both setters and Awake end in
 * ShowState.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace floorbound {

void Toggle::SetIsOn(bool value) {
    if (value == isOn) {
        return;
    }
    // Stored before the event is raised, so handlers that read IsOn see the new state.
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowState();
}

void Toggle::Click() {
    if (IsInteractable()) {
        SetIsOn(!isOn);
    }
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* mark = graphic.Get()) {
        mark->SetEnabled(isOn);
    }
}

} // namespace floorbound
