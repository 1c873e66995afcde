/*
 * Holds the enabled animators and runs each frame in two phases: advance and pose them all while
 * queuing the events they pass, then fire the queue. An animator that leaves during the first
 * phase only has its slot nulled, which keeps the iteration valid; the nulls are erased before any
 * event runs.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"

#include <algorithm>

namespace floorbound {

void AnimationSystem::Register(Animator& animator) {
    if (std::find(animators.begin(), animators.end(), &animator) == animators.end()) {
        animators.push_back(&animator);
    }
}

void AnimationSystem::Unregister(Animator& animator) {
    const auto found = std::find(animators.begin(), animators.end(), &animator);
    if (found == animators.end()) {
        return;
    }
    if (stepping) {
        *found = nullptr; // erased once the step is over
    } else {
        animators.erase(found);
    }
}

std::size_t AnimationSystem::Count() const {
    return static_cast<std::size_t>(std::count_if(animators.begin(), animators.end(),
                                                  [](Animator* animator) { return animator != nullptr; }));
}

void AnimationSystem::AdvanceFrame(float deltaTime, float unscaledDeltaTime) {
    stepping = true;
    for (Animator* animator : animators) {
        if (!animator) {
            continue;
        }
        passed.clear();
        animator->Advance(animator->ignoreTimeScale ? unscaledDeltaTime : deltaTime, passed);
        animator->ApplyPose();
        for (int index : passed) {
            pending.push_back({Ref<Animator>(animator), index});
        }
    }
    stepping = false;
    std::erase(animators, nullptr);

    // Swapping the queue into a local keeps the list being walked out of reach of the code that
    // events run. Each reference is resolved again here because an earlier event may have
    // destroyed the animator of a later one.
    std::vector<PassedEvent> dispatching;
    dispatching.swap(pending);
    for (const PassedEvent& event : dispatching) {
        if (Animator* animator = event.animator.Get(); animator && !animator->IsDestroying()) {
            animator->FireEvent(event.index);
        }
    }
}

} // namespace floorbound
