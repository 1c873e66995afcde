#pragma once

#include "engine/scene/SceneSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace floorbound {

class Scene;

// Runs every tween of one scene, once a frame after the late hooks: scaled tweens on scaled frame time,
// tweens that ignore the time scale on real frame time. Completion listeners are called after every
// tween has been stepped, so a listener may start, kill or restart tweens freely. Tweens whose target
// was destroyed are dropped without completing.
class TweenSystem : public SceneSystem {
public:
    void AdvanceFrame(float deltaTime, float unscaledDeltaTime) override;

    // Adds a tween of `target` (with the Fadeable to drive, for fades); idle until played. Code tweens
    // are Begin()-ed at once by the caller; authored ones mark themselves persistent.
    TweenHandle Add(TweenSettings settings, SceneObject& target, Fadeable* fadeable = nullptr);
    // The live tween in that slot, or null.
    Tween* Find(std::uint32_t slot, std::uint32_t generation) const;
    // A handle to a tween of this system (a linear search).
    TweenHandle HandleOf(const Tween& tween);
    // Ends the tween now and raises its completion listeners; false when it was not in progress.
    bool Complete(Tween& tween);
    // Stops the tween; a code tween (or any tween, when `release`) is freed before the next frame.
    void Kill(Tween& tween, bool release = false);

    // Calls `action(Tween&)` for every live tween found on `object` (or below it, by scope) whose id is
    // `id`, or whatever its id when `anyId`; returns how many. Tweens added by `action` are not visited.
    template <class Action>
    int ForEachOn(const SceneObject& object, std::string_view id, bool anyId, TweenScope scope,
                  Action&& action) {
        int count = 0;
        const std::size_t slotCount = slots.size();
        for (std::size_t index = 0; index < slotCount; ++index) {
            Tween* tween = slots[index].tween.get();
            if (tween && !tween->killed && (anyId || tween->id == id) && IsOn(*tween, object, scope)) {
                action(*tween);
                ++count;
            }
        }
        return count;
    }

    // Tweens that are still alive (playing, paused, idle or finished authored ones).
    std::size_t Count() const;

private:
    struct Slot {
        std::unique_ptr<Tween> tween;
        std::uint32_t generation = 0;
    };

    static bool IsOn(const Tween& tween, const SceneObject& object, TweenScope scope);
    void Finish(Tween& tween);
    // Frees killed tweens; never while listeners run.
    void Compact();

    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<TweenHandle> finished;
    std::uint32_t nextSeed = 1;
};

} // namespace floorbound
