/*
 * Shows a critical hit's text in the label's own colour, then hands over to the base popup for
 * placement and fading.
 */
#include "game/ui/WorldCriticalTextPopup.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/WorldTextController.h"

namespace floorbound {

void WorldCriticalTextPopup::SetText(const std::string& newText, Ref<WorldTextController> newController,
                                     Ref<SceneObject> newTarget) {
    if (textSetter) {
        textSetter->SetText(newText);
    } else if (text) {
        text->text = newText;
    }
    // The authored colour stays; only the opacity is the popup's.
    if (text) {
        // An earlier fade may have left the label transparent. The stored colour is the one Fade
        // takes its red, green and blue from.
        text->color.a = 1;
        color = text->color;
    }
    StartPopup(newController, newTarget);
}

void WorldCriticalTextPopup::Return() {
    if (controller) {
        controller->RemoveCriticalDamagePopup(*this);
    } else {
        Object().SetActive(false);
    }
}

} // namespace floorbound
