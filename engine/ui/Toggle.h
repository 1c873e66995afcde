#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace floorbound {

// An on/off control: a click flips it. `graphic` (the check mark) is drawn only while it is on.
class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    template <class Visitor> void Fields(Visitor& visit) {
        Selectable::Fields(visit);
        visit("isOn", isOn);
        visit("graphic", graphic);
    }

    bool IsOn() const { return isOn; }
    // Raises onValueChanged with the new state when it changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    void Click() override;

    void Awake() override;

private:
    void ShowState();

    bool isOn = true;
};

} // namespace floorbound
