#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/SceneSystem.h"

#include <vector>

namespace floorbound {

class Animator;

// Runs every enabled Animator of one scene once a frame, after the late hooks, so the parameters that
// this frame's hooks set are seen the same frame. All animators are advanced and posed first; the
// animation events they passed are called afterwards, in order, so an event may create, destroy or
// disable objects freely.
class AnimationSystem : public SceneSystem {
public:
    void AdvanceFrame(float deltaTime, float unscaledDeltaTime) override;

    // Called by animators as they are enabled and disabled.
    void Register(Animator& animator);
    void Unregister(Animator& animator);
    std::size_t Count() const;

private:
    struct PassedEvent {
        Ref<Animator> animator;
        int index;
    };

    std::vector<Animator*> animators;
    std::vector<int> passed;
    std::vector<PassedEvent> pending;
    bool stepping = false;
};

} // namespace floorbound
