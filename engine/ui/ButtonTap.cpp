/*
 * Resolves a scene path to the screen point for tapping a button. The checks go from object to
 * button, state and rectangle; the first to fail sets the error and returns without a point.
 */
#include "engine/ui/ButtonTap.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/RectTransform.h"

namespace floorbound {

ButtonTap FindButtonTap(Scene& scene, std::string_view path) {
    ButtonTap tap;
    SceneObject* object = scene.Find(path);
    if (!object) {
        tap.error = "no object has this path";
        return tap;
    }
    const Button* button = object->GetComponent<Button>();
    if (!button) {
        tap.error = "the object is not a button";
        return tap;
    }
    if (!object->ActiveInHierarchy() || !button->IsActiveAndEnabled()) {
        tap.error = "the button is not active";
        return tap;
    }
    if (!button->IsInteractable()) {
        tap.error = "the button is not interactable";
        return tap;
    }
    const RectTransform* rect = object->GetComponent<RectTransform>();
    if (!rect) {
        tap.error = "the button has no rectangle to tap";
        return tap;
    }
    tap.screenPoint = rect->ScreenRect().Center();
    // Without an interface system coveredBy stays empty, so empty does not prove that the button
    // is uncovered.
    if (const InterfaceSystem* interface = scene.GetSystem<InterfaceSystem>()) {
        const Selectable* caught = interface->ControlAt(*tap.screenPoint);
        if (caught != button) {
            const Graphic* topmost = interface->RaycastTopmost(*tap.screenPoint);
            // A covered button keeps its screenPoint. The control found there is named first, then
            // the topmost graphic, and "nothing" when there is neither.
            tap.coveredBy = caught ? caught->Object().Path() : topmost ? topmost->Object().Path() : "nothing";
        }
    }
    return tap;
}

} // namespace floorbound
