#pragma once

#include "engine/content/ListenerList.h"
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <string_view>

namespace floorbound {

// A control that raises `onClick`, then makes the authored `onClick` calls, when it is clicked while it
// can be used.
class Button : public Selectable {
public:
    Event<> onClick;
    ListenerList onClickCalls;

    template <class Visitor> void Fields(Visitor& visit) {
        Selectable::Fields(visit);
        visit("onClick", onClickCalls);
    }

    void Click() override;
};

// The first button at or below `under` whose authored onClick list calls `operation` on `target`: how a
// bot or a tutorial finds "the resume button" without knowing the screen's layout. Null when none does.
Button* FindButtonCalling(SceneObject& under, const Component& target, std::string_view operation);

} // namespace floorbound
