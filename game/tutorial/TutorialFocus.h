#pragma once

#include "engine/content/ListenerList.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace floorbound {

class Image;
class RectTransform;

enum class FocusState { Hidden = 0, FadeIn = 1, Visible = 2, FadeOut = 3 };
// Whether an immediate show or hide raises its listener list.
enum class FocusEvents { Fire = 0, DontFire = 1 };

constexpr auto EnumEntries(FocusState) {
    return std::array{EnumEntry<FocusState>{FocusState::Hidden, "Hidden"},
                      EnumEntry<FocusState>{FocusState::FadeIn, "FadeIn"},
                      EnumEntry<FocusState>{FocusState::Visible, "Visible"},
                      EnumEntry<FocusState>{FocusState::FadeOut, "FadeOut"}};
}

// A mask that darkens the screen except for a hole over the thing to look at, and catches touches
// outside the hole. Its own rectangle is the hole; the darkening images lie around it. Positions are
// screen pixels (the space of pointer positions).
class TutorialFocus : public Component {
public:
    // Authored.
    std::vector<Ref<Image>> listImages;
    // Those of listImages that catch touches while the mask shows.
    std::vector<Ref<Image>> listBlocks;
    float maxOpacity = 0.2f;
    // Seconds.
    float fadeInDuration = 0.25f;
    float fadeOutDuration = 0.25f;
    // Authored calls, made after the run-time listeners of the same moment.
    ListenerList onShowCalls;
    ListenerList onShownCalls;
    ListenerList onHideCalls;
    ListenerList onHiddenCalls;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("listImages", listImages);
        visit("listBlocks", listBlocks);
        visit("maxOpacity", maxOpacity);
        visit("fadeInDuration", fadeInDuration);
        visit("fadeOutDuration", fadeOutDuration);
        visit("onShow", onShowCalls);
        visit("onShown", onShownCalls);
        visit("onHide", onHideCalls);
        visit("onHidden", onHiddenCalls);
    }

    // Run-time state. 0 invisible, 1 fully shown.
    float fadeCurrent = 0;
    FocusState currentState = FocusState::Hidden;
    Ref<RectTransform> target;
    Ref<RectTransform> rectTransform;

    Event<> onShow;
    Event<> onShown;
    Event<> onHide;
    Event<> onHidden;

    FocusState CurrentState() const { return currentState; }
    bool IsVisible() const { return currentState != FocusState::Hidden; }
    // The opacity the darkening images have now.
    float Opacity() const { return maxOpacity * fadeCurrent; }

    // Fills listImages with the images below the mask and listBlocks with those that are touch
    // targets, and takes the mask's own rectangle; an authoring aid.
    void GetRequiredComponents();

    // Fades in from the present opacity at `position`, no longer following a target; ignored while
    // fading in already.
    void Show(glm::vec2 position);
    void SetPosition(glm::vec2 position);
    void SetPosition(RectTransform& followed);
    // Fades out from the present opacity; ignored while fading out already.
    void Hide();
    void ShowImmediately(FocusEvents events);
    void HideImmediately(FocusEvents events);
    // Bound to authored lists.
    void HideOperation() { Hide(); }
    void HideImmediatelyOperation() { HideImmediately(FocusEvents::Fire); }

    void Awake() override;
    void Update() override;

protected:
    // The variant's hole size, applied every frame.
    virtual void ApplySize() {}
    void FindRect();
    void SetCatchesTouches(bool catches);
    void Raise(Event<>& listeners, const ListenerList& calls);
};

} // namespace floorbound
