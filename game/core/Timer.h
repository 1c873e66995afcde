#pragma once

#include <string>
#include <string_view>

namespace floorbound {

// A countdown on the engine's scaled time since start-up (the scene of the one game controller), in
// seconds. Not started, it answers IsDone with `notStartedValue`.
class Timer {
public:
    float duration = 1;
    // Negative while not started.
    float start = -1;
    float end = -1;
    // Latched once the end has passed.
    bool done = false;
    bool notStartedValue = false;

    Timer() = default;
    explicit Timer(float duration) : duration(duration) {}
    // `autoStart` is what IsDone answers before the first Start; it does not start the timer.
    Timer(float duration, bool autoStart) : duration(duration), notStartedValue(autoStart) {}
    virtual ~Timer() = default;

    virtual float CurrentTime() const;

    void Start() { StartOnce(duration); }
    // Runs for `runDuration` this once; `duration` stays as it is.
    void StartOnce(float runDuration);
    void Stop();

    // True once started, also after the end has passed, until Stop.
    bool IsRunning() const { return start >= 0; }
    bool IsDone();
    // Where the current time lies between start and end, clamped to 0..1 (0 when they are equal).
    float LerpValue() const;

    explicit operator bool() { return IsDone(); }
    explicit operator float() const { return LerpValue(); }

    // The remaining seconds with `precision` decimals, followed directly by `extra`.
    std::string ToString(int precision, std::string_view extra) const;
};

// A timer on the game's play time, which stands still while the game is not started, paused or in a
// tutorial step.
class GameTimer : public Timer {
public:
    using Timer::Timer;
    float CurrentTime() const override;
};

} // namespace floorbound
