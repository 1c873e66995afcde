#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"
#include "game/behaviours/UIGameBehaviour.h"
#include "game/run/ScreenFade.h"
#include "game/ui/InterfaceLinks.h"

#include <functional>
#include <string>

namespace floorbound {

class UIController;
class SceneObject;

// The full-screen cover of every change of screen: it fades in, runs the change behind it, waits half
// a second and fades out. Game time stands still from the start of the fade until the fade-out ends,
// so what happens behind it (building a level, opening a screen) happens with the game stopped.
class FadeUI : public UIGameBehaviour, public ScreenFade {
public:
    // Authored.
    // The cover; its tweens `fadeInAnimation` and `fadeOutAnimation` end the two halves of the fade.
    Ref<SceneObject> overlay;
    std::string fadeInAnimation = "Fade_In";
    std::string fadeOutAnimation = "Fade_Out";

    template <class Visitor> void Fields(Visitor& visit) {
        visit("overlay", overlay);
        visit("fadeInAnimation", fadeInAnimation);
        visit("fadeOutAnimation", fadeOutAnimation);
    }

    // Run-time state.
    bool fadeInCompleted = false;
    // Handed by the interface controller.
    InterfaceLinks links;

    void SelfAssign(UIController&) override {}
    // Adds whether a fade is running to the state dump.
    void Awake() override;
    // Hides the cover and ties the ends of its two tweens to HasFadedIn and CompletedFadeOut.
    void OnInitialize() override;

    // Covers the screen, runs `action`, uncovers it.
    void DoAfterFade(std::function<void()> action);
    // The end of the fade-in tween.
    void HasFadedIn();
    // The end of the fade-out tween: game time runs again.
    void CompletedFadeOut();
    // Runs `action` behind the fade of `interface`, or at once when it has none or the fade is hidden
    // (a scene without interface).
    static void RunBehindFade(UIController* interface, std::function<void()> action);
    // Runs `action` behind this fade, or at once while its object is inactive.
    void RunBehindFade(std::function<void()> action) override;
    // From DoAfterFade until the fade-out has ended.
    bool IsFading() const { return fadesRunning > 0; }

private:
    Routine Fade(std::function<void()> action);
    void Pause();
    void Unpause();

    int fadesRunning = 0;
    bool listening = false;
};

} // namespace floorbound
