/*
 * Changes a number through _HandleValue, which ignores an equal value and stores a new one before
 * telling listeners, so they already read it from `lastValue`.
 */
#include "game/ui/Counter.h"

namespace floorbound {

void Counter::Add(int plus) {
    if (plus != 0) {
        _HandleValue(lastValue + plus, plus > 0);
    }
}

void Counter::Subtract(int min) {
    if (min != 0) {
        // Subtracting a negative number raises the value: 10 minus -3 is 13, reported as up.
        _HandleValue(lastValue - min, min < 0);
    }
}

bool Counter::_HandleValue(int value, bool higher) {
    if (value == lastValue) {
        return false;
    }
    lastValue = value;
    onValueChanged.Invoke(value);
    if (higher) {
        onValueUp.Invoke(value);
    } else {
        onValueDown.Invoke(value);
    }
    return true;
}

} // namespace floorbound
