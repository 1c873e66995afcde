/*
 * Keeps the first overlay as the shared instance and fades it in a routine that takes one step per
 * frame.
 */
#include "game/core/SplashScreenFade.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace floorbound {

Ref<SplashScreenFade> SplashScreenFade::instance;

void SplashScreenFade::Awake() {
    // A second overlay removes its own object and leaves the first registered.
    if (instance && instance.Get() != this) {
        GetScene().Destroy(Object());
        return;
    }
    instance = Ref<SplashScreenFade>(*this);
}

void SplashScreenFade::FadeOut() {
    if (fadedOut || fading) {
        return;
    }
    fading = true;
    if (!StartRoutine(Fade()) && !fadedOut) {
        // Refused on an inactive object: it may be asked again.
        fading = false;
    }
}

Routine SplashScreenFade::Fade() {
    float lerp = 0;
    for (;;) {
        // A length of 0 or less fades at once.
        lerp = fadeLength > 0 ? lerp + GetTime().DeltaTime() / fadeLength : 2.0f;
        // With fadeLength 2 and frames of 0.5 seconds, alpha goes 0.75, 0.5, 0.25, 0; exactly 1
        // does not end the loop, so one more frame passes.
        if (lerp > 1) {
            break;
        }
        alpha = 1 - lerp;
        co_await NextFrame();
    }
    alpha = 0;
    fadedOut = true;
    fading = false;
    if (destroyWhenDone) {
        if (instance.Get() == this) {
            instance.Reset();
        }
        GetScene().Destroy(Object());
    } else {
        Object().SetActive(false);
    }
}

} // namespace floorbound
