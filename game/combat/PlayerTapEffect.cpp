/*
 * Collects taps as they are queued and turns them into particle bursts once per frame. Update
 * moves the one shared emitter to each tap in turn, emits there, and then empties the queue.
 */
#include "game/combat/PlayerTapEffect.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace floorbound {

namespace {
constexpr int particlesPerTap = 10;
} // namespace

void PlayerTapEffect::Update() {
    if (queued.empty()) {
        return;
    }
    ParticleSystem* emitter = particles.Get();
    const Camera* view = camera.Get();
    for (const PlayerTapData& tap : queued) {
        // Without an emitter or camera the waiting taps are dropped by the clear below, not saved
        // for a later frame.
        if (!emitter || !view) {
            break;
        }
        const glm::vec3 world = view->ScreenToWorldPoint(glm::vec3(tap.position.x, tap.position.y, zPos));
        emitter->GetTransform().SetPosition(world);
        ParticleEmitParams burst;
        // The sine is mapped from -1..1 to 0..1 for the gradient: time 0 gives 0.5, and about 1.57
        // gives 1.
        burst.startColour = color.Evaluate(std::sin(tap.timeIndex) * 0.5f + 0.5f);
        emitter->Emit(burst, particlesPerTap);
    }
    queued.clear();
}

} // namespace floorbound
