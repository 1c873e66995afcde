#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace floorbound {

// A control that raises `onClick` when it is clicked while it can be used.
class Button : public Selectable {
public:
    Event<> onClick;

    void Click() override;
};

} // namespace floorbound
