#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace floorbound {

// The splash overlay shown while the game starts; one instance at a time. Asked to fade out, it takes
// its alpha from 1 to 0 over `fadeLength` seconds of frame time and then goes away.
//
// The overlay's logo and segment images take `alpha`; until the interface draws them, the value is all
// there is of them.
class SplashScreenFade : public Component {
public:
    float fadeLength = 1;
    // Destroyed (and forgotten as the instance) when faded out; otherwise only hidden.
    bool destroyWhenDone = true;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("fadeLength", fadeLength);
        visit("destroyWhenDone", destroyWhenDone);
    }

    // 1 is opaque.
    float alpha = 1;
    bool fadedOut = false;

    static Ref<SplashScreenFade> instance;

    void Awake() override;
    // Starts the fade unless it has run or is running.
    void FadeOut();

private:
    Routine Fade();

    bool fading = false;
};

} // namespace floorbound
