/*
 * Runs a change of screen as a routine in step with two tweens. Fade pauses the run loop, waits
 * for the fade-in to set fadeInCompleted, runs the action and starts the fade-out, whose end
 * arrives in CompletedFadeOut. OnInitialize has to tie the tweens to these handlers first, or Fade
 * keeps waiting. Overlapping fades share the cover and are counted in fadesRunning.
 */
#include "game/ui/FadeUI.h"

#include "engine/core/DevLog.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "game/ui/UIController.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace floorbound {

void FadeUI::Awake() {
    GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) { dump["fading"] = IsFading(); });
}

void FadeUI::OnInitialize() {
    if (!overlay) {
        DevLog::LogError("FadeUI: no overlay; changes of screen happen uncovered");
        return;
    }
    // Listeners are added once: with two of them, the end of one fade-out would be counted twice
    // in fadesRunning.
    if (!listening) {
        std::vector<TweenAnimation*> animations;
        overlay->GetComponentsInChildren<TweenAnimation>(animations, true);
        for (TweenAnimation* animation : animations) {
            if (animation->id == fadeInAnimation) {
                animation->onComplete.AddListener(*this, [this] { HasFadedIn(); });
            } else if (animation->id == fadeOutAnimation) {
                animation->onComplete.AddListener(*this, [this] { CompletedFadeOut(); });
            }
        }
        listening = true;
    }
    // A restart in the middle of a fade must not leave the screen covered.
    if (fadesRunning == 0) {
        overlay->SetActive(false);
    }
}

void FadeUI::DoAfterFade(std::function<void()> action) {
    if (overlay) {
        overlay->SetActive(true);
    }
    // Counted before the routine starts, so IsFading already holds while the action runs.
    ++fadesRunning;
    StartRoutine(Fade(std::move(action)));
}

Routine FadeUI::Fade(std::function<void()> action) {
    Pause();
    // Cleared before the tween starts; a value left from an earlier fade would end the wait below
    // at once.
    fadeInCompleted = false;
    // Without a cover (or its tween) the change still happens, only unseen-covered.
    if (!overlay || Tweens::Restart(*overlay, fadeInAnimation, TweenScope::objectAndChildren) == 0) {
        fadeInCompleted = true;
    }
    co_await Until([this] { return fadeInCompleted; });
    if (action) {
        action();
    }
    // Real time, because game time has been stopped by Pause.
    co_await RealSeconds(0.5f);
    if (!overlay || Tweens::Restart(*overlay, fadeOutAnimation, TweenScope::objectAndChildren) == 0) {
        // No tween will report the end here, and without this call the count would stay up and the
        // game paused.
        CompletedFadeOut();
    }
}

void FadeUI::RunBehindFade(UIController* interface, std::function<void()> action) {
    if (FadeUI* fade = interface ? interface->fadeUI.Get() : nullptr) {
        fade->RunBehindFade(std::move(action));
    } else if (action) {
        action();
    }
}

void FadeUI::RunBehindFade(std::function<void()> action) {
    if (Object().ActiveInHierarchy()) {
        DoAfterFade(std::move(action));
    } else if (action) {
        action();
    }
}

void FadeUI::HasFadedIn() {
    fadeInCompleted = true;
}

void FadeUI::CompletedFadeOut() {
    // With two fades running, the first end takes the count from 2 to 1 and returns below; the
    // second reaches 0, removes the cover and unpauses.
    if (fadesRunning > 0) {
        --fadesRunning;
    }
    // A fade that started while this one was fading out keeps the cover and the frozen time.
    if (fadesRunning > 0) {
        return;
    }
    if (overlay) {
        overlay->SetActive(false);
    }
    Unpause();
}

void FadeUI::Pause() {
    if (links.gameloopController) {
        links.gameloopController->Pause();
    }
}

void FadeUI::Unpause() {
    if (links.gameloopController) {
        links.gameloopController->Unpause();
    }
}

} // namespace floorbound
