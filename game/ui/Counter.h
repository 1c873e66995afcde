#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace floorbound {

// A whole number shown somewhere, reporting each change: every change, then whether it went up or down.
class Counter : public Component {
public:
    // Run-time state: the current value.
    int lastValue = 0;

    Event<int> onValueChanged;
    Event<int> onValueUp;
    Event<int> onValueDown;

    virtual ~Counter() = default;

    // Takes `value`, reported as up when it is above the current one; false when nothing changed.
    bool HandleValue(int value) { return _HandleValue(value, lastValue < value); }
    bool SetValue(int value) { return HandleValue(value); }
    void Add(int plus);
    void Subtract(int min);
    operator int() const { return lastValue; }

    // The core of every change; `higher` says which of the up and down lists hears of it.
    virtual bool _HandleValue(int value, bool higher);
};

} // namespace floorbound
