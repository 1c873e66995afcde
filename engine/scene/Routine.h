#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace floorbound {

struct RoutineSlot;

// A timed routine: a coroutine owned by a component and resumed by its scene once per frame.
// Write one as a member function returning Routine and start it with Component::StartRoutine; the body
// runs at once up to its first wait. Awaiting another Routine runs it to its end before going on.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineSlot* slot = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Frames come from free lists kept per size, so that starting a routine in play does not
        // reach the heap once a frame of its size has been freed before.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.done(); }

    // Awaiting a routine runs it as a child of the awaiting routine.
    bool await_ready() const { return Done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() const {}

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle(handle) {}
    Handle handle;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { nextFrame, scaledSeconds, realSeconds, frameTime, condition, fixedStep };
    explicit RoutineWait(Kind kind = Kind::nextFrame) : kind(kind) {}
    Kind kind;
    double until = 0;
    float remaining = 0;
    std::function<bool()> condition;
    std::int64_t suspendedFrame = 0;
    std::int64_t suspendedFixedStep = 0;
};

namespace detail {
// Records the wait on the routine's slot; defined by the scheduler.
void SuspendRoutine(Routine::Handle handle, RoutineWait wait);
} // namespace detail

// Base of the waits below: each one names what it waits for and hands that to the scheduler.
template <class Wait> struct RoutineAwaiter {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle handle) {
        detail::SuspendRoutine(handle, static_cast<Wait*>(this)->Describe());
    }
    void await_resume() const {}
};

// Resumes on the next frame.
struct NextFrame : RoutineAwaiter<NextFrame> {
    RoutineWait Describe() const { return RoutineWait(RoutineWait::Kind::nextFrame); }
};

// Resumes on the first frame at which `seconds` of scaled time have passed; stands still at time scale 0.
struct Seconds : RoutineAwaiter<Seconds> {
    explicit Seconds(float seconds) : seconds(seconds) {}
    RoutineWait Describe() const {
        RoutineWait wait(RoutineWait::Kind::scaledSeconds);
        wait.remaining = seconds;
        return wait;
    }
    float seconds;
};

// Resumes once `seconds` of real (unscaled) time have passed; runs on at time scale 0.
struct RealSeconds : RoutineAwaiter<RealSeconds> {
    explicit RealSeconds(float seconds) : seconds(seconds) {}
    RoutineWait Describe() const {
        RoutineWait wait(RoutineWait::Kind::realSeconds);
        wait.remaining = seconds;
        return wait;
    }
    float seconds;
};

// A frame-time wait: from the next frame on, each frame subtracts its scaled frame time from
// `waitingTime`; the wait ends on the first frame on which the remainder drops below 0.
struct WaitForScaledTime : RoutineAwaiter<WaitForScaledTime> {
    explicit WaitForScaledTime(float waitingTime) : waitingTime(waitingTime) {}
    RoutineWait Describe() const {
        RoutineWait wait(RoutineWait::Kind::frameTime);
        wait.remaining = waitingTime;
        return wait;
    }
    float waitingTime;
};

// Goes on at once when the condition already holds; otherwise checks it once a frame.
struct Until {
    explicit Until(std::function<bool()> condition) : condition(std::move(condition)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle handle) {
        RoutineWait wait(RoutineWait::Kind::condition);
        wait.condition = std::move(condition);
        detail::SuspendRoutine(handle, std::move(wait));
    }
    void await_resume() const {}
    std::function<bool()> condition;
};

// Resumes after the fixed-step hooks of the next fixed step (none run while the time scale is 0).
struct NextFixedStep : RoutineAwaiter<NextFixedStep> {
    RoutineWait Describe() const { return RoutineWait(RoutineWait::Kind::fixedStep); }
};

// Names a started routine so it can be stopped; stays harmless after the routine ended.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

} // namespace floorbound
