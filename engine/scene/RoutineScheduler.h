#pragma once

#include "engine/scene/Routine.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace floorbound {

class Component;
class Time;

// One started routine: the outermost coroutine, the innermost one that waits, and its wait.
struct RoutineSlot {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    Routine routine;
    Routine::Handle waiting;
    RoutineWait wait;
    bool running = false;
    bool stopped = false;
};

// Runs the timed routines of one scene. Routines resume in the order they were started.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine over and runs it at once to its first wait.
    RoutineHandle Start(Component& owner, Routine routine);
    // Stops one routine; a routine that stops itself ends at its next wait.
    void Stop(RoutineHandle handle);
    // Stops every routine of `owner`; costs the owner's routines, not all of them.
    void StopAll(const Component& owner);
    // While held, stopped routines are freed no sooner than the last hold ends, so that stopping the
    // routines of many owners in a row costs each owner only its own routines.
    void HoldCompaction() { ++compactionHolds; }
    void ReleaseCompaction() {
        --compactionHolds;
        Compact();
    }
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;

    // Resumes every routine whose frame wait is over; called once per frame.
    void ResumeFrame();
    // Resumes the routines waiting for a fixed step; called after each fixed step's hooks.
    void ResumeFixedStep();

private:
    void Resume(RoutineSlot& slot);
    bool IsReady(RoutineSlot& slot);
    void Compact();
    // The owner's list of slots, made from a spare entry when it has none.
    std::vector<RoutineSlot*>& OwnedSlots(const Component& owner);

    const Time& time;
    std::vector<std::unique_ptr<RoutineSlot>> slots;
    // The slots of each owner with any, in start order.
    using SlotsByOwner = std::unordered_map<const Component*, std::vector<RoutineSlot*>>;
    SlotsByOwner slotsByOwner;
    // Kept for reuse, so that a routine started in play allocates nothing: freed slots, the map
    // entries of owners that ran out of routines, and the lists Compact works through.
    std::vector<std::unique_ptr<RoutineSlot>> spareSlots;
    std::vector<SlotsByOwner::node_type> spareOwnerEntries;
    std::vector<std::unique_ptr<RoutineSlot>> finishedSlots;
    std::vector<const Component*> compactedOwners;
    std::uint64_t nextId = 1;
    int resumeDepth = 0;
    int compactionHolds = 0;
    bool needsCompaction = false;
    bool compacting = false;
};

} // namespace floorbound
