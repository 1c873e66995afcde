#pragma once

namespace floorbound {

// A part of the engine that the scene's main loop drives at fixed points of each frame (physics,
// tweens, particles, rendering). Systems never create or destroy scene objects inside their own step;
// what they report is dispatched afterwards, from DispatchContacts or AdvanceFrame.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Before the fixed-step hooks of each fixed step; `fixedDeltaTime` in seconds.
    virtual void StepSimulation(float /*fixedDeltaTime*/) {}
    // After the fixed-step hooks of each fixed step: report contacts to components.
    virtual void DispatchContacts() {}
    // Once a frame after the late hooks (tweens, particles); scaled and unscaled seconds.
    virtual void AdvanceFrame(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
    // Once a frame, last: draw.
    virtual void Render() {}
};

} // namespace floorbound
