/*
 * Hands the authored threshold to the image on its own object, if there is one.
 */
#include "game/tutorial/TutorialFocusArea.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace floorbound {

void TutorialFocusArea::Start() {
    if (Image* image = Object().GetComponent<Image>()) {
        image->alphaHitThreshold = AlphaThreshold;
    }
}

} // namespace floorbound
