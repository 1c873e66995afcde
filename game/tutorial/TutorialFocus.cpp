/*
 * Runs a darkening mask through four states: Show and Hide only choose the direction of the fade,
 * and Update carries fadeCurrent to its end, settles the state and raises the closing event. The
 * immediate variants jump straight to an end state. Each Update then re-places the hole over a
 * followed target, recolours the images from fadeCurrent and lets the subclass size the hole, so
 * changes to these values show at the next Update.
 */
#include "game/tutorial/TutorialFocus.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace floorbound {

// Rebuilds both lists from scratch. Which images go into listBlocks depends on their raycastTarget
// at this moment, so call it while those flags are as authored, not after a hide has cleared them.
void TutorialFocus::GetRequiredComponents() {
    std::vector<Image*> images;
    Object().GetComponentsInChildren(images);
    listImages.clear();
    listBlocks.clear();
    for (Image* image : images) {
        // The mask's own rectangle is the hole, so an image on it must not be darkened with the
        // others.
        if (&image->Object() == &Object()) {
            continue;
        }
        listImages.emplace_back(image);
        if (image->raycastTarget) {
            listBlocks.emplace_back(image);
        }
    }
    rectTransform = Ref<RectTransform>(Object().GetComponent<RectTransform>());
}

void TutorialFocus::Awake() {
    FindRect();
}

void TutorialFocus::FindRect() {
    if (!rectTransform) {
        rectTransform = Ref<RectTransform>(Object().GetComponent<RectTransform>());
    }
}

// fadeCurrent is kept, so a mask caught halfway out turns round without a jump: from 0.4 with a
// 0.25 second fade it needs 0.15 seconds more. From Visible, the next Update completes at once and
// raises onShown again.
void TutorialFocus::Show(glm::vec2 position) {
    if (currentState == FocusState::FadeIn) {
        return;
    }
    Object().SetActive(true);
    SetCatchesTouches(true);
    SetPosition(position);
    currentState = FocusState::FadeIn;
    Raise(onShow, onShowCalls);
}

void TutorialFocus::SetPosition(glm::vec2 position) {
    // Without this, Update would move the hole back over the old target.
    target.Reset();
    FindRect();
    if (rectTransform) {
        rectTransform->SetScreenPosition(position);
    }
}

void TutorialFocus::SetPosition(RectTransform& followed) {
    target = Ref<RectTransform>(followed);
    FindRect();
    if (rectTransform) {
        // Placed now as well, so the hole does not wait for the next Update to reach the target.
        rectTransform->SetScreenPosition(followed.ScreenPosition());
    }
}

void TutorialFocus::Hide() {
    if (currentState == FocusState::FadeOut) {
        return;
    }
    // Touches stay blocked during the fade; Update releases them once fadeCurrent reaches 0.
    currentState = FocusState::FadeOut;
    Raise(onHide, onHideCalls);
}

// Raises at most onShown, never onShow, and leaves the position and any followed target as they
// are.
void TutorialFocus::ShowImmediately(FocusEvents events) {
    Object().SetActive(true);
    SetCatchesTouches(true);
    fadeCurrent = 1;
    currentState = FocusState::Visible;
    if (events == FocusEvents::Fire) {
        Raise(onShown, onShownCalls);
    }
}

void TutorialFocus::HideImmediately(FocusEvents events) {
    fadeCurrent = 0;
    currentState = FocusState::Hidden;
    Object().SetActive(false);
    SetCatchesTouches(false);
    if (events == FocusEvents::Fire) {
        Raise(onHidden, onHiddenCalls);
    }
}

void TutorialFocus::Update() {
    const float deltaTime = GetTime().DeltaTime();
    if (currentState == FocusState::FadeIn) {
        // A duration of 0 or less steps by 1 and finishes in a single Update, which also avoids
        // dividing by zero. Otherwise a 0.05 second frame of a 0.25 second fade adds 0.2.
        fadeCurrent += fadeInDuration > 0 ? deltaTime / fadeInDuration : 1.0f;
        if (fadeCurrent >= 1) {
            fadeCurrent = 1;
            currentState = FocusState::Visible;
            Raise(onShown, onShownCalls);
        }
    } else if (currentState == FocusState::FadeOut) {
        fadeCurrent -= fadeOutDuration > 0 ? deltaTime / fadeOutDuration : 1.0f;
        if (fadeCurrent <= 0) {
            SetCatchesTouches(false);
            currentState = FocusState::Hidden;
            Raise(onHidden, onHiddenCalls);
            fadeCurrent = 0;
            Object().SetActive(false);
        }
    }
    if (RectTransform* followed = target.Get(); followed && rectTransform) {
        rectTransform->SetScreenPosition(followed->ScreenPosition());
    }
    // maxOpacity is authored and may lie outside the range, hence the clamp. At 0.2 and half faded
    // in, the images get an alpha of 0.1.
    const float opacity = std::clamp(Opacity(), 0.0f, 1.0f);
    for (const Ref<Image>& image : listImages) {
        if (image) {
            image->color = glm::vec4(0, 0, 0, opacity);
        }
    }
    ApplySize();
}

void TutorialFocus::SetCatchesTouches(bool catches) {
    for (const Ref<Image>& image : listBlocks) {
        if (image) {
            image->raycastTarget = catches;
        }
    }
}

void TutorialFocus::Raise(Event<>& listeners, const ListenerList& calls) {
    listeners.Invoke();
    calls.Invoke();
}

} // namespace floorbound
