/*
 * Stores a countdown as two absolute clock readings and compares them with the current one only
 * when asked; the play-time variant replaces just the clock.
 */
#include "game/core/Timer.h"

#include "engine/scene/Scene.h"
#include "engine/text/TextFormat.h"
#include "game/core/GameController.h"

#include <algorithm>

namespace floorbound {

float Timer::CurrentTime() const {
    const GameController* controller = BaseGameController::gameController.Get();
    return controller ? static_cast<float>(controller->GetTime().TimeSinceStart()) : 0.0f;
}

void Timer::StartOnce(float runDuration) {
    start = CurrentTime();
    end = start + runDuration;
    done = false;
}

void Timer::Stop() {
    start = -1;
    end = -1;
    done = false;
}

bool Timer::IsDone() {
    if (done) {
        return true;
    }
    if (!IsRunning()) {
        return notStartedValue;
    }
    // The comparison is strict: a timer ending at 5 is not done at exactly 5.
    done = end < CurrentTime();
    return done;
}

float Timer::LerpValue() const {
    // Covers a stopped timer, with both ends at -1, and a zero duration, which would divide by
    // zero below.
    if (start == end) {
        return 0;
    }
    return std::clamp((CurrentTime() - start) / (end - start), 0.0f, 1.0f);
}

std::string Timer::ToString(int precision, std::string_view extra) const {
    const std::string pattern = "{0:F" + std::to_string(precision) + "}{1}";
    return Format(pattern, end - CurrentTime(), extra);
}

float GameTimer::CurrentTime() const {
    const GameController* controller = BaseGameController::gameController.Get();
    return controller ? controller->GameTime() : 0.0f;
}

} // namespace floorbound
