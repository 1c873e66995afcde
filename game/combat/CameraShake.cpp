/*
 * Rocks a transform around its rest rotation with a fading sine motion. The Shake overloads fill
 * data, severity and runShakeDuration, which the Shaking routine reads again each frame. The
 * routine stores the rest rotation in orig when it starts, and either its end or StopShake puts it
 * back.
 */
#include "game/combat/CameraShake.h"

#include "engine/math/Random.h"
#include "engine/scene/EngineServices.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace floorbound {

const ShakeData* CameraShakeArray::GetShakeData(int id) const {
    // An unknown id gives null, which Shake ignores, so ShakeByNumber then leaves a running shake
    // as it is.
    if (id < 0 || id >= static_cast<int>(shakes.size())) {
        return nullptr;
    }
    return &shakes[static_cast<std::size_t>(id)];
}

void CameraShake::Shake() {
    data = defaultShake;
    severity = data.shakeAmount;
    runShakeDuration = data.shakeDuration;
    // A running routine picks up the new values by itself; starting another would take an already
    // rocked rotation as the rest pose.
    if (!isRunning) {
        StartShaking();
    }
}

void CameraShake::Shake(float amount, float duration) {
    data = defaultShake;
    severity = amount;
    runShakeDuration = duration;
    if (!isRunning) {
        StartShaking();
    }
}

void CameraShake::Shake(const ShakeData* shakeData) {
    if (shakeData == nullptr) {
        return;
    }
    // Stopping first puts the rotation back, so the new shake rocks around the same rest pose.
    if (isRunning) {
        StopShake();
    }
    data = *shakeData;
    runShakeDuration = data.shakeDuration;
    severity = data.shakeAmount;
    StartShaking();
}

void CameraShake::ShakeByNumber(int shakeID) {
    Shake(shakes.GetShakeData(shakeID));
}

void CameraShake::StopShake() {
    // The stopped routine never reaches its own last lines, so the rotation and the flag are reset
    // here.
    StopAllRoutines();
    // Without a shake there is no rest pose to return to; the authored rotation stays.
    if (isRunning) {
        RockedTransform().SetLocalRotation(orig);
    }
    isRunning = false;
}

Transform& CameraShake::RockedTransform() const {
    return transform ? transform->GetTransform() : GetTransform();
}

void CameraShake::StartShaking() {
    StartRoutine(Shaking());
}

Routine CameraShake::Shaking() {
    data.wobbleX.MutateGoal(wobbleRandom);
    data.wobbleY.MutateGoal(wobbleRandom);
    isRunning = true;
    orig = RockedTransform().LocalRotation();
    while (runShakeDuration > 0) {
        co_await NextFrame{};
        const Time& time = GetTime();
        const float deltaTime = time.DeltaTime();
        runShakeDuration -= deltaTime;
        // Severity loses a deltaTime share of itself: 1 becomes 0.9 after a 0.1 second frame, then
        // 0.81. The clamp keeps a frame longer than a second from turning it negative.
        severity += (0 - severity) * glm::clamp(deltaTime, 0.0f, 1.0f);
        const float phase = static_cast<float>(time.TimeSinceStart()) * data.shakeSpeed;
        const float wobbleX = data.wobbleX.MutateOverTime(wobbleRandom, deltaTime);
        const float wobbleY = data.wobbleY.MutateOverTime(wobbleRandom, deltaTime);
        // Built from orig rather than the present rotation, so the offsets do not add up over
        // frames.
        const glm::quat wanted = orig * RotationFromEulerDegrees({std::sin(phase) * severity * wobbleX,
                                                                  std::cos(phase) * severity * wobbleY, 0});
        Transform& rocked = RockedTransform();
        if (data.smooth) {
            const glm::quat present = rocked.LocalRotation();
            const float apart = glm::degrees(glm::angle(glm::normalize(glm::inverse(present) * wanted)));
            const float step = data.smoothAngleDelta * deltaTime;
            // Turns by at most step degrees: 2 of 8 degrees apart is a slerp share of 0.25. Equal
            // rotations take the first branch, which avoids dividing by zero.
            rocked.SetLocalRotation(apart <= step ? wanted : glm::slerp(present, wanted, step / apart));
        } else {
            rocked.SetLocalRotation(wanted);
        }
    }
    RockedTransform().SetLocalRotation(orig);
    isRunning = false;
}

} // namespace floorbound
