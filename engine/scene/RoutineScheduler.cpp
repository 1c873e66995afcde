/*
 * Runs component-owned coroutines. Starting one puts it in a slot and resumes it to its first
 * wait; the awaiter then records in that slot which coroutine is suspended and what it waits for.
 * The frame and fixed-step passes resume the slots whose wait is over. Stopping or finishing only
 * marks a slot, and compaction later destroys the coroutine frame and recycles the slot, its owner
 * entry and their storage.
 */
#include "engine/scene/RoutineScheduler.h"

#include "engine/core/EngineLog.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <exception>
#include <string>

namespace floorbound {

namespace {
// Awaiters reach the scheduler through a bare coroutine handle, so Resume leaves its clock here
// for SuspendRoutine to read.
const Time* currentTime = nullptr;
} // namespace

// --- Routine -----------------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) {
            handle.destroy();
        }
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) {
        handle.destroy();
    }
}

// The child shares its parent's slot, so a wait inside the child is recorded where the scheduler
// looks. Returning the child's handle starts it at once, within the same resume.
std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    handle.promise().slot = parent.promise().slot;
    handle.promise().continuation = parent;
    return handle;
}

// A finished child passes control straight back to the routine awaiting it. An outermost routine
// has no continuation, so control returns to Resume.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    if (finished.promise().continuation) {
        return finished.promise().continuation;
    }
    return std::noop_coroutine();
}

// The exception ends only the routine that threw it. A parent awaiting that routine is still
// resumed, as if the child had finished normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& exception) {
        EngineLog::Write(LogLevel::exception,
                         std::string("routine ended by an exception: ") + exception.what());
    } catch (...) {
        EngineLog::Write(LogLevel::exception, "routine ended by an unknown exception");
    }
}

void detail::SuspendRoutine(Routine::Handle handle, RoutineWait wait) {
    RoutineSlot* slot = handle.promise().slot;
    if (!slot) {
        EngineLog::Write(LogLevel::error, "a routine waited without being started by a component");
        return;
    }
    const Time& time = *currentTime;
    wait.suspendedFrame = time.FrameCount();
    wait.suspendedFixedStep = time.FixedStepCount();
    switch (wait.kind) {
    case RoutineWait::Kind::scaledSeconds:
        wait.until = time.TimeSinceStart() + wait.remaining;
        break;
    case RoutineWait::Kind::realSeconds:
        wait.until = time.UnscaledTime() + wait.remaining;
        break;
    default:
        break;
    }
    // This is the innermost suspended coroutine, which may be a child; resuming the slot's
    // outermost routine instead would skip past the child's wait.
    slot->waiting = handle;
    slot->wait = std::move(wait);
}

// --- RoutineScheduler --------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid() || routine.Done()) {
        return {};
    }
    std::unique_ptr<RoutineSlot> slot;
    if (spareSlots.empty()) {
        slot = std::make_unique<RoutineSlot>();
    } else {
        slot = std::move(spareSlots.back());
        spareSlots.pop_back();
    }
    slot->id = nextId++;
    slot->owner = &owner;
    slot->routine = std::move(routine);
    // The slot must be linked before the first resume, because the first wait looks it up through
    // the promise.
    slot->routine.handle.promise().slot = slot.get();
    slot->waiting = slot->routine.handle;
    RoutineSlot& started = *slot;
    OwnedSlots(owner).push_back(&started);
    slots.push_back(std::move(slot));
    Resume(started);
    const RoutineHandle handle{started.id};
    // Read before compaction, which frees a routine that ended at once.
    const bool running = !started.stopped && !started.routine.Done();
    Compact();
    return running ? handle : RoutineHandle{};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& slot : slots) {
        if (slot->id == handle.id && !slot->stopped) {
            // The slot is only marked here, since the routine may be the one executing now. Marked
            // slots are skipped by the resume passes until compaction removes them.
            slot->stopped = true;
            needsCompaction = true;
        }
    }
    Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    const auto found = slotsByOwner.find(&owner);
    if (found == slotsByOwner.end()) {
        return;
    }
    for (RoutineSlot* slot : found->second) {
        if (!slot->stopped) {
            slot->stopped = true;
            needsCompaction = true;
        }
    }
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& slot : slots) {
        if (slot->id == handle.id) {
            return !slot->stopped && !slot->routine.Done();
        }
    }
    return false;
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(slots.begin(), slots.end(), [](const auto& slot) {
        return !slot->stopped && !slot->routine.Done();
    }));
}

void RoutineScheduler::Resume(RoutineSlot& slot) {
    currentTime = &time;
    // While the depth is above 0, Compact does nothing, so the slot stays valid even if the
    // routine stops itself or starts others.
    ++resumeDepth;
    slot.running = true;
    slot.waiting.resume();
    slot.running = false;
    --resumeDepth;
    // This tests the outermost routine, so a child that finishes does not end the slot.
    if (slot.routine.Done()) {
        slot.stopped = true;
        needsCompaction = true;
    }
}

bool RoutineScheduler::IsReady(RoutineSlot& slot) {
    RoutineWait& wait = slot.wait;
    if (wait.kind == RoutineWait::Kind::fixedStep) {
        return false;
    }
    // A wait begun on frame 10 is first tested on frame 11, even if its time has already passed.
    if (time.FrameCount() <= wait.suspendedFrame) {
        return false;
    }
    switch (wait.kind) {
    case RoutineWait::Kind::nextFrame:
        return true;
    case RoutineWait::Kind::scaledSeconds:
        return time.TimeSinceStart() >= wait.until;
    case RoutineWait::Kind::realSeconds:
        return time.UnscaledTime() >= wait.until;
    case RoutineWait::Kind::frameTime:
        // A wait of 0.03 with frames of 0.016 leaves 0.014, then -0.002, and ends on the second
        // frame. A remainder of exactly 0 keeps waiting.
        wait.remaining -= time.DeltaTime();
        return wait.remaining < 0;
    case RoutineWait::Kind::condition:
        return wait.condition();
    case RoutineWait::Kind::fixedStep:
        return false;
    }
    return false;
}

void RoutineScheduler::ResumeFrame() {
    // Routines started while this runs have run once already and wait for the next frame.
    const std::size_t count = slots.size();
    ++resumeDepth;
    for (std::size_t index = 0; index < count; ++index) {
        // The reference is to the slot itself, so it survives a routine start that makes the
        // vector reallocate.
        RoutineSlot& slot = *slots[index];
        // The stopped flag is read again after IsReady because a condition callback may stop this
        // very routine.
        if (!slot.stopped && !slot.running && IsReady(slot) && !slot.stopped) {
            Resume(slot);
        }
    }
    --resumeDepth;
    Compact();
}

void RoutineScheduler::ResumeFixedStep() {
    const std::size_t count = slots.size();
    ++resumeDepth;
    for (std::size_t index = 0; index < count; ++index) {
        RoutineSlot& slot = *slots[index];
        // The step count must have moved on, so a routine that suspends during a step waits for a
        // later one.
        if (!slot.stopped && !slot.running && slot.wait.kind == RoutineWait::Kind::fixedStep &&
            time.FixedStepCount() > slot.wait.suspendedFixedStep) {
            Resume(slot);
        }
    }
    --resumeDepth;
    Compact();
}

std::vector<RoutineSlot*>& RoutineScheduler::OwnedSlots(const Component& owner) {
    if (const auto found = slotsByOwner.find(&owner); found != slotsByOwner.end()) {
        return found->second;
    }
    if (spareOwnerEntries.empty()) {
        return slotsByOwner[&owner];
    }
    // An entry given up before, with its list's storage: inserting it allocates nothing.
    auto entry = std::move(spareOwnerEntries.back());
    spareOwnerEntries.pop_back();
    // A map node taken out by extract allows its key to be changed, so it can be reused for
    // another owner.
    entry.key() = &owner;
    return slotsByOwner.insert(std::move(entry)).position->second;
}

void RoutineScheduler::Compact() {
    // Frames are destroyed only when no routine is executing, so a routine that stops itself (or is
    // stopped by a routine it awaits) is never freed under its own feet. Destroying a frame runs the
    // destructors of its locals, which may stop further routines: those are compacted by the loop
    // below rather than by a nested call, which would reuse the lists this one is working through.
    if (resumeDepth > 0 || compactionHolds > 0 || compacting) {
        return;
    }
    compacting = true;
    while (needsCompaction) {
        needsCompaction = false;
        std::size_t kept = 0;
        for (std::unique_ptr<RoutineSlot>& slot : slots) {
            if (slot->stopped) {
                finishedSlots.push_back(std::move(slot));
            } else {
                // Kept slots close up in their existing order, so routines go on being resumed in
                // the order they were started.
                slots[kept++] = std::move(slot);
            }
        }
        slots.resize(kept);
        compactedOwners.clear();
        for (const auto& slot : finishedSlots) {
            compactedOwners.push_back(slot->owner);
        }
        std::sort(compactedOwners.begin(), compactedOwners.end());
        compactedOwners.erase(std::unique(compactedOwners.begin(), compactedOwners.end()),
                              compactedOwners.end());
        // Owner lists hold raw slot pointers and are filtered by the stopped flag, so this has to
        // happen before the slots below are recycled and that flag is cleared.
        for (const Component* owner : compactedOwners) {
            const auto owned = slotsByOwner.find(owner);
            if (owned == slotsByOwner.end()) {
                continue;
            }
            std::erase_if(owned->second, [](const RoutineSlot* slot) { return slot->stopped; });
            if (owned->second.empty()) {
                spareOwnerEntries.push_back(slotsByOwner.extract(owned));
            }
        }
        for (std::unique_ptr<RoutineSlot>& slot : finishedSlots) {
            // Assigning an empty routine destroys the coroutine frame. If a destructor there stops
            // another routine, needsCompaction is set again and the outer loop makes another pass.
            slot->routine = Routine();
            slot->waiting = {};
            slot->wait = RoutineWait();
            slot->owner = nullptr;
            slot->running = false;
            slot->stopped = false;
            spareSlots.push_back(std::move(slot));
        }
        finishedSlots.clear();
    }
    compacting = false;
}

} // namespace floorbound
