/*
 * Sizes the hole from a vector and can show it over an element.
 */
#include "game/tutorial/TutorialFocusRoundedRect.h"

#include "engine/ui/RectTransform.h"

namespace floorbound {

void TutorialFocusRoundedRect::Show(RectTransform& followed, glm::vec2 holeSize) {
    size = holeSize;
    Show(followed.ScreenPosition());
    // Must follow Show, which clears the target when it takes effect.
    SetPosition(followed);
}

void TutorialFocusRoundedRect::ApplySize() {
    if (rectTransform) {
        rectTransform->SetWidth(size.x);
        rectTransform->SetHeight(size.y);
    }
}

} // namespace floorbound
