/*
 * Owns the tweens in reusable slots and advances them once a frame. Removal takes two stages:
 * `killed` hides a tween from handles at once, and Compact later frees it and renews the slot's
 * generation. AdvanceFrame steps the tweens first and raises completion listeners afterwards, so
 * listeners may add or kill tweens without disturbing the loop.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/scene/SceneObject.h"

namespace floorbound {

TweenHandle TweenSystem::Add(TweenSettings settings, SceneObject& target, Fadeable* fadeable) {
    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    // Each tween gets its own seed, so shakes started together do not move alike.
    slots[slot].tween = std::make_unique<Tween>(std::move(settings), target, fadeable, nextSeed++);
    return TweenHandle(*this, slot, slots[slot].generation);
}

Tween* TweenSystem::Find(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= slots.size() || slots[slot].generation != generation) {
        return nullptr;
    }
    Tween* tween = slots[slot].tween.get();
    // Also hides tweens whose target is gone before AdvanceFrame has marked them.
    return tween && !tween->killed && tween->TargetAlive() ? tween : nullptr;
}

TweenHandle TweenSystem::HandleOf(const Tween& tween) {
    for (std::size_t index = 0; index < slots.size(); ++index) {
        if (slots[index].tween.get() == &tween) {
            return TweenHandle(*this, static_cast<std::uint32_t>(index), slots[index].generation);
        }
    }
    return {};
}

void TweenSystem::AdvanceFrame(float deltaTime, float unscaledDeltaTime) {
    Compact();
    finished.clear();
    // Slots added beyond this count during the loop wait for the next frame.
    const std::size_t slotCount = slots.size();
    for (std::size_t index = 0; index < slotCount; ++index) {
        Tween* tween = slots[index].tween.get();
        if (!tween || tween->killed) {
            continue;
        }
        if (!tween->TargetAlive()) {
            tween->killed = true;
            continue;
        }
        if (tween->Step(tween->settings.ignoreTimeScale ? unscaledDeltaTime : deltaTime)) {
            // Kept as a handle, not a pointer, so it is looked up again when its turn comes.
            finished.emplace_back(*this, static_cast<std::uint32_t>(index), slots[index].generation);
        }
    }
    // A listener may kill a tween that finished in the same frame; it is then not reported.
    for (const TweenHandle& handle : finished) {
        if (Tween* tween = handle.Get()) {
            Finish(*tween);
        }
    }
    Compact();
}

bool TweenSystem::Complete(Tween& tween) {
    if (!tween.Complete()) {
        return false;
    }
    Finish(tween);
    return true;
}

void TweenSystem::Finish(Tween& tween) {
    if (!tween.persistent) {
        // Gone for handles before the listeners run, so a listener cannot restart a spent code tween.
        tween.killed = true;
    }
    // The tween is only marked, not freed, so its listener list stays valid while it is being
    // called.
    tween.onComplete.Invoke();
}

void TweenSystem::Kill(Tween& tween, bool release) {
    // Leaves the target at its current value and raises no completion.
    tween.Stop();
    if (release || !tween.persistent) {
        tween.killed = true;
    }
}

bool TweenSystem::IsOn(const Tween& tween, const SceneObject& object, TweenScope scope) {
    // Matches the addressed object, which for an authored tween may differ from the one it
    // animates.
    const SceneObject* addressed = tween.object.Get();
    if (!addressed) {
        return false;
    }
    if (addressed == &object) {
        return true;
    }
    return scope == TweenScope::objectAndChildren &&
           addressed->GetTransform().IsChildOf(object.GetTransform());
}

void TweenSystem::Compact() {
    for (std::size_t index = 0; index < slots.size(); ++index) {
        Slot& slot = slots[index];
        if (slot.tween && slot.tween->killed) {
            slot.tween.reset();
            // A handle made with generation 4 no longer matches once the slot is at 5, even after
            // a new tween moves in.
            ++slot.generation;
            freeSlots.push_back(static_cast<std::uint32_t>(index));
        }
    }
}

std::size_t TweenSystem::Count() const {
    std::size_t count = 0;
    for (const Slot& slot : slots) {
        // Leaves out killed tweens that still wait for Compact.
        if (slot.tween && !slot.tween->killed) {
            ++count;
        }
    }
    return count;
}

} // namespace floorbound
