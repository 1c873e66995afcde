#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <string>

namespace floorbound {

// A generic progress bar: a fill image (fill amount 0..1) over a background, with an optional text
// "current / max", moving towards each new value at `animSpeed` when animated.
class Fillbar : public Component {
public:
    // Authored.
    Ref<Label> txtElement;
    Ref<Image> bg;
    Ref<Image> fill;
    bool animate = false;
    // Fill units per second.
    float animSpeed = 3;
    // {0} is the current value, {1} the maximum.
    std::string format = "{0} / {1}";

    template <class Visitor> void Fields(Visitor& visit) {
        visit("txtElement", txtElement);
        visit("bg", bg);
        visit("fill", fill);
        visit("animate", animate);
        visit("animSpeed", animSpeed);
        visit("format", format);
    }

    // Run-time state; -1 before the first value.
    float currentGoal = -1;
    float currentLerp = -1;

    void SetFormat(const std::string& value) { format = value; }
    // The fill, and the text only when the fill took the value.
    void SetText(float current, float max, bool animateRequested);
    // Fills current / max of the bar (clamped to 0..1).
    bool SetFill(float current, float max, bool animateRequested);
    // False when an animated fill already goes to `lerp`.
    bool SetFill(float lerp, bool animateRequested);

private:
    Routine FillRoutine();
    void ApplyFill(float amount);

    RoutineHandle fillRoutine;
};

} // namespace floorbound
