#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

#include <nlohmann/json_fwd.hpp>

namespace floorbound {

// Base of the small actions a showcase button performs when clicked (restart a tween, burst particles,
// play a sound), for scenes that need a click to do something no interface control does by itself.
// Each action also reports what it did in the state dump, under "gallery", so that a scripted run can
// check that the click reached it.
class ButtonAction : public Component {
public:
    // The button listened to; the one on this object when not authored.
    Ref<Button> button;

    template <class Visitor> void Fields(Visitor& visit) { visit("button", button); }

    void Awake() override;

protected:
    virtual void OnClick() = 0;
    // Adds this action's fields to the dump's "gallery" object.
    virtual void AddToStateDump(nlohmann::json& gallery) const = 0;
};

} // namespace floorbound
