/*
 * Turns a value into a fill fraction and either jumps to it or moves there over several frames.
 * SetFill stores the target in `currentGoal`, and one FillRoutine brings `currentLerp` to it,
 * reading the goal afresh each frame.
 */
#include "game/ui/Fillbar.h"

#include "engine/scene/Scene.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace floorbound {

namespace {

bool Approximately(float a, float b) {
    return std::abs(a - b) < 1e-5f;
}

} // namespace

void Fillbar::SetText(float current, float max, bool animateRequested) {
    if (SetFill(current, max, animateRequested) && txtElement) {
        txtElement->text = Format(format, current, max);
    }
}

bool Fillbar::SetFill(float current, float max, bool animateRequested) {
    // 30 of 40 gives 0.75, 50 of 40 is held at 1, and a maximum of 0 gives an empty bar instead of
    // a division by zero.
    const float lerp = max != 0 ? std::clamp(current / max, 0.0f, 1.0f) : 0.0f;
    return SetFill(lerp, animateRequested);
}

bool Fillbar::SetFill(float lerp, bool animateRequested) {
    if (animateRequested) {
        if (Approximately(lerp, currentGoal)) {
            return false;
        }
        currentGoal = lerp;
        if (animate) {
            // A running routine picks up the new goal by itself; a second one would double the
            // speed.
            if (!fillRoutine || !GetScene().Routines().IsRunning(fillRoutine)) {
                fillRoutine = StartRoutine(FillRoutine());
            }
            return true;
        }
    }
    // Setting both values also ends a running routine, which then finds nothing left to cover.
    currentGoal = lerp;
    currentLerp = lerp;
    ApplyFill(lerp);
    return true;
}

Routine Fillbar::FillRoutine() {
    // The first animated value starts from an empty bar.
    if (currentLerp < 0) {
        currentLerp = 0;
    }
    while (!Approximately(currentLerp, currentGoal)) {
        const float step = animSpeed * GetTime().DeltaTime();
        // Stopping at the goal prevents overshoot, which could keep the loop swinging around it.
        currentLerp = currentGoal > currentLerp ? std::min(currentGoal, currentLerp + step)
                                                : std::max(currentGoal, currentLerp - step);
        ApplyFill(currentLerp);
        co_await NextFrame();
    }
}

void Fillbar::ApplyFill(float amount) {
    if (fill) {
        fill->fillAmount = amount;
    }
}

} // namespace floorbound
