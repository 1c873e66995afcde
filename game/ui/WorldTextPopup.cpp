/*
 * Drives a floating text from its first placement to its return. SetText fills the label and calls
 * StartPopup, which resets the state, places the popup and starts the fade. From then on two
 * things run side by side: LateUpdate keeps the popup over its target, and the Fade routine waits,
 * lowers the opacity and calls Return. The label's text and colour are optional, but a runner for
 * the routine is needed for the popup to end by itself.
 */
#include "game/ui/WorldTextPopup.h"

#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/behaviours/GameContext.h"
#include "game/ui/WorldTextController.h"
#include "game/util/WorldTextPlacement.h"

#include <algorithm>

namespace floorbound {

void WorldTextPopup::SetText(const std::string& newText, glm::vec4 newColor,
                             Ref<WorldTextController> newController, Ref<SceneObject> newTarget) {
    if (text) {
        text->text = newText;
    }
    color = newColor;
    if (text) {
        text->color = color;
    }
    StartPopup(newController, newTarget);
}

void WorldTextPopup::StartPopup(Ref<WorldTextController> newController, Ref<SceneObject> newTarget) {
    controller = newController;
    target = newTarget;
    // Popups are reused, so the timer and offset of the last showing must not carry over.
    animationTimer = 0;
    currentAnimationOffset = {0, 0};
    Random* random = GetScene().Services().random;
    // Drawn once per showing, so the text keeps its scatter instead of jittering each frame. With
    // a randomOffset of 10, both axes lie between -10 and 10.
    randomOffsetVector = random ? glm::vec2(random->Range(-randomOffset, randomOffset),
                                            random->Range(-randomOffset, randomOffset))
                                : glm::vec2(0, 0);
    if (target) {
        Reposition(target->GetTransform().Position());
    }
    StartFade();
}

void WorldTextPopup::Reposition(glm::vec3 worldPosition) {
    if (!recTransform || !targetCanvas) {
        return;
    }
    glm::vec2 position;
    // When the conversion fails, the popup keeps its last position.
    if (WorldToCanvasPosition(GetScene(), camera, worldPosition, targetCanvas->Size(), position)) {
        recTransform->SetAnchoredPosition(position + positionCorrection + randomOffsetVector +
                                          currentAnimationOffset);
    }
}

void WorldTextPopup::LateUpdate() {
    Follow(GetTime().DeltaTime());
}

void WorldTextPopup::Follow(float deltaTime) {
    // A popup whose target is gone stays where it was last placed.
    if (!followTarget || !target) {
        return;
    }
    animationTimer += deltaTime;
    // With a delay of 0.2 and a duration of 0.5, a timer of 0.45 gives a progress of 0.5. Progress
    // runs past 1 after the animation, so the curve is evaluated there too.
    if (animationTimer > animationDelay) {
        const float progress =
            animationDuration > 0 ? (animationTimer - animationDelay) / animationDuration : 1;
        currentAnimationOffset = animationOffset * animationCurve.Evaluate(progress);
    }
    Reposition(target->GetTransform().Position());
}

void WorldTextPopup::StartFade() {
    Component* runner =
        gameContext ? static_cast<Component*>(gameContext.Get()) : static_cast<Component*>(controller.Get());
    if (!runner) {
        return;
    }
    // Must come before fadeRunner is replaced, since the old routine can only be stopped on the
    // component that started it.
    StopFade();
    fadeRunner = Ref<Component>(runner);
    fadeRoutine = runner->StartRoutine(Fade(Ref<WorldTextPopup>(this)));
}

void WorldTextPopup::StopFade() {
    if (fadeRoutine && fadeRunner) {
        fadeRunner->StopRoutine(fadeRoutine);
    }
    fadeRoutine = {};
}

Routine WorldTextPopup::Fade(Ref<WorldTextPopup> popup) {
    const float showTime = popup->showTime;
    co_await Seconds(showTime);
    // The routine runs on another component and can outlive the popup, so the reference is tested
    // again after each wait.
    if (!popup) {
        co_return;
    }
    const float fadeTime = popup->fadeTime;
    float remaining = fadeTime;
    while (remaining > 0) {
        if (!popup) {
            co_return;
        }
        remaining -= popup->GetTime().DeltaTime();
        if (popup->text) {
            // The opacity is the share of time left: 0.2 of 0.5 seconds gives 0.4. The last frame
            // can overshoot below zero, hence the clamp.
            popup->text->color = glm::vec4(glm::vec3(popup->color),
                                           fadeTime > 0 ? std::max(remaining, 0.0f) / fadeTime : 0.0f);
        }
        co_await NextFrame();
    }
    if (popup) {
        // The handle is cleared first, so that nothing reached from Return tries to stop the
        // routine that is calling it.
        popup->fadeRoutine = {};
        popup->Return();
    }
}

void WorldTextPopup::Return() {
    if (controller) {
        controller->RemoveDamagePopup(*this);
    } else {
        Object().SetActive(false);
    }
}

} // namespace floorbound
