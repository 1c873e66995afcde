#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/math/Random.h"
#include "engine/scene/Component.h"
#include "game/effects/CameraShaker.h"
#include "game/numbers/MutatingFloat.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <string>
#include <vector>

namespace floorbound {

// The shake numbers the effect hooks ask for; each is an index into CameraShakeArray::shakes.
enum class Shake { PlayerHit = 0, SplitterBossSplit = 1, ExplosionShake = 2 };
constexpr auto EnumEntries(Shake) {
    return std::array{EnumEntry<Shake>{Shake::PlayerHit, "PlayerHit"},
                      EnumEntry<Shake>{Shake::SplitterBossSplit, "SplitterBossSplit"},
                      EnumEntry<Shake>{Shake::ExplosionShake, "ExplosionShake"}};
}

// One authored way of rocking the camera.
struct ShakeData {
    std::string name;
    float shakeSpeed = 0;    // radians of the sine argument per second
    float shakeAmount = 0;   // starting strength, degrees
    float shakeDuration = 0; // seconds
    bool smooth = false;
    float smoothAngleDelta = 5; // degrees per second, when smooth
    MutatingFloat wobbleX{-1, 1};
    MutatingFloat wobbleY{-1, 1};

    template <class Visitor> void Fields(Visitor& visit) {
        visit("name", name);
        visit("shakeSpeed", shakeSpeed);
        visit("shakeAmount", shakeAmount);
        visit("shakeDuration", shakeDuration);
        visit("smooth", smooth);
        visit("smoothAngleDelta", smoothAngleDelta);
        visit("wobbleX", wobbleX);
        visit("wobbleY", wobbleY);
    }
};

// The shakes of the art settings, addressed by shake number.
struct CameraShakeArray {
    std::vector<ShakeData> shakes;
    // Keeps the list of shake names at hand while authoring; not read by the game.
    Shake shake = Shake::PlayerHit;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("shakes", shakes);
        visit("shake", shake);
    }

    // Null for -1 and for numbers with no record; the pointer lives as long as this array is unchanged.
    const ShakeData* GetShakeData(int id) const;
};

// Created by the game and not read by it.
struct CameraShakeSettings {
    CameraShakeArray cameraShakes;
    ShakeData playerHitShake;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("cameraShakes", cameraShakes);
        visit("playerHitShake", playerHitShake);
    }
};

// Rocks the rotation of the camera for a short time and puts it back afterwards.
class CameraShake : public Component, public CameraShaker {
public:
    // Authored.
    ShakeData defaultShake;
    // The numbered shakes the effect hooks ask for.
    CameraShakeArray shakes;
    // The object that is rocked; this component's own object when not set.
    Ref<SceneObject> transform;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("defaultShake", defaultShake);
        visit("shakes", shakes);
        visit("transform", transform);
    }

    // Run-time state.
    ShakeData data;
    float severity = 0;         // current strength, degrees
    float runShakeDuration = 0; // seconds left
    bool isRunning = false;
    // The local rotation to return to, taken when a shake starts.
    glm::quat orig{1, 0, 0, 0};

    // The default shake; while one runs, it goes on with the default strength and time.
    void Shake();
    // The default shake's rocking with the given strength (degrees) and time (seconds).
    void Shake(float amount, float duration);
    // Replaces any running shake with a copy of `shakeData`; null does nothing.
    void Shake(const ShakeData* shakeData);
    // Ends any shake and puts the rotation back.
    void StopShake();
    // The shake numbered `shakeID` of `shakes`.
    void ShakeByNumber(int shakeID) override;

private:
    Transform& RockedTransform() const;
    void StartShaking();
    Routine Shaking();

    // A shake only dresses the view up: its wobbles draw from a stream of their own, so that shaking
    // never moves the draws gameplay makes from the shared source.
    Random wobbleRandom{0x5ba4e};
};

} // namespace floorbound
