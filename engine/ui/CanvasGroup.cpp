/*
 * Walks from the object itself up through its parents, stopping at the first enabled group with
 * interactable off; without one, interaction is allowed.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"

namespace floorbound {

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    for (const Transform* current = &object.GetTransform(); current; current = current->Parent()) {
        for (const CanvasGroup* group : current->Object().GetComponents<CanvasGroup>()) {
            if (group->Enabled() && !group->interactable) {
                return false;
            }
        }
    }
    return true;
}

} // namespace floorbound
