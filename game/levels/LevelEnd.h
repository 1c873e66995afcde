#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace floorbound {

// The exit trigger behind a gateway: fires once, when the character (physics layer 11) walks in.
class LevelEnd : public Component {
public:
    static constexpr int characterLayer = 11;

    Event<> LevelEndEvent;
    bool done = false;

    void OnTriggerEnter(Collider& other) override;
};

} // namespace floorbound
