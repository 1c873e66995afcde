#pragma once

#include "engine/content/ContentReferences.h"
#include "game/combat/CameraShake.h"

namespace floorbound {

// How a gameplay moment is dressed up: a particle burst made from a template where it happened, and a
// rock of the camera. Played only through ProjectileController::PlayEffects. Empty does nothing.
struct EffectHook {
    // A template that plays its burst as it wakes and stops by itself.
    TemplateRef particles;
    // No shake while its duration is 0.
    ShakeData shake;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("particles", particles);
        visit("shake", shake);
    }
};

} // namespace floorbound
