/*
 * Uses radius as both width and height, so it measures the hole's full width.
 */
#include "game/tutorial/TutorialFocusCircle.h"

#include "engine/ui/RectTransform.h"

namespace floorbound {

void TutorialFocusCircle::ApplySize() {
    if (rectTransform) {
        rectTransform->SetWidth(radius);
        rectTransform->SetHeight(radius);
    }
}

} // namespace floorbound
