/*
 * Drives a scene's interface from registered canvases, controls and layout groups, held as
 * references that may go dead and are swept as each frame starts. AdvanceFrame then keeps a fixed
 * order: input, layout, tints and last the draw list, so what a click or a typed character changes
 * can be drawn in the same frame. Drawing and hit testing share one canvas order and one
 * hierarchy, walked in opposite directions.
 */
#include "engine/ui/InterfaceSystem.h"

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace floorbound {

namespace {

// Canvas groups on the object: the alpha they multiply in, and whether they let the pointer through.
struct GroupEffect {
    // The defaults are the effect of having no group: nothing faded, nothing let through.
    float alpha = 1;
    bool blocksRaycasts = true;
};

// Covers the groups on this object only; DrawObject and HitObject carry the effect down by
// recursion. Two active groups with alpha 0.5 give 0.25, and a single one with blocksRaycasts off
// is enough to let the pointer through.
GroupEffect GroupsOn(const SceneObject& object, const RectTransform* rect) {
    GroupEffect effect;
    const auto apply = [&](const CanvasGroup* group) {
        if (group && group->IsActiveAndEnabled()) {
            effect.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
        }
    };
    if (rect) {
        for (const Ref<CanvasGroup>& group : rect->Parts().canvasGroups) {
            apply(group.Get());
        }
    } else {
        for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
            apply(group);
        }
    }
    return effect;
}

// The draw order within a canvas is the hierarchy's: an object before its children, children in
// sibling order. Hit tests walk it backwards, so the last drawn is the first hit.
void DrawObject(const SceneObject& object, GraphicDrawContext context, InterfaceDrawList& list) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    const auto* rect = object.GetComponent<RectTransform>();
    // The context is this call's own copy, so the alpha reaches the children but not the siblings:
    // 0.5 here under a parent at 0.5 hands 0.25 down.
    context.groupAlpha *= GroupsOn(object, rect).alpha;
    // Group alphas are clamped to 0..1, so nothing below could raise a zero again and the whole
    // subtree can be skipped.
    if (context.groupAlpha <= 0) {
        return;
    }
    if (rect) {
        for (const Ref<Graphic>& graphic : rect->Parts().graphics) {
            if (Graphic* live = graphic.Get(); live && live->IsActiveAndEnabled()) {
                live->AppendQuads(*rect, context, list);
            }
        }
    }
    for (const Transform* child : object.GetTransform().Children()) {
        DrawObject(child->Object(), context, list);
    }
    // The caret goes over the field's own text, which is drawn by a child.
    if (const InputField* field = rect ? rect->Parts().inputField.Get() : nullptr;
        field && field->IsFocused()) {
        field->AppendCaret(context, list);
    }
}

// Tests children before the object's own rectangle, so a child that sticks out of its parent can
// still be hit there.
Graphic* HitObject(const SceneObject& object, glm::vec2 point) {
    if (!object.ActiveInHierarchy()) {
        return nullptr;
    }
    const auto* rect = object.GetComponent<RectTransform>();
    // Leaves before the children are visited: a group further down that blocks raycasts cannot
    // bring its part of the subtree back.
    if (!GroupsOn(object, rect).blocksRaycasts) {
        return nullptr;
    }
    const auto& children = object.GetTransform().Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (Graphic* hit = HitObject((*child)->Object(), point)) {
            return hit;
        }
    }
    if (!rect || !rect->ScreenRect().Contains(point)) {
        return nullptr;
    }
    const auto& graphics = rect->Parts().graphics;
    for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic) {
        Graphic* live = graphic->Get();
        if (live && live->raycastTarget && live->IsActiveAndEnabled() && live->CatchesPoint(*rect, point)) {
            return live;
        }
    }
    return nullptr;
}

template <class T> void DropDead(std::vector<Ref<T>>& list) {
    std::erase_if(list, [](const Ref<T>& entry) { return !entry; });
}

} // namespace

// lastScreenSize copies headlessScreenSize, so the header must keep declaring headlessScreenSize
// first; members are initialised in declaration order.
InterfaceSystem::InterfaceSystem(Scene& scene)
    : scene(scene), headlessScreenSize(RenderSystem::defaultScreenSize), lastScreenSize(headlessScreenSize) {}

InterfaceSystem::~InterfaceSystem() = default;

glm::vec2 InterfaceSystem::ScreenSize() const {
    const glm::vec2 size = [&] {
        if (const auto* render = scene.GetSystem<RenderSystem>()) {
            return glm::vec2(render->ScreenSize());
        }
        return headlessScreenSize;
    }();
    // A minimised window has no size; the interface keeps the one it had.
    if (size.x >= 1 && size.y >= 1) {
        // Both sides must be at least one pixel: after 800 by 600, a reading of 800 by 0 still
        // returns 800 by 600.
        lastScreenSize = size;
    }
    return lastScreenSize;
}

bool InterfaceSystem::IsPointerOverInterface() const {
    const Input* input = scene.Services().input;
    return input && IsPointOverInterface(input->PointerPosition());
}

Graphic* InterfaceSystem::RaycastTopmost(glm::vec2 screenPoint) const {
    // Its own list: a hit test may be asked for while a layout or a draw list is being made.
    const std::vector<Canvas*>& ordered = CanvasesInDrawOrder(hitTestOrder);
    for (auto canvas = ordered.rbegin(); canvas != ordered.rend(); ++canvas) {
        if (Graphic* hit = HitObject((*canvas)->Object(), screenPoint)) {
            return hit;
        }
    }
    return nullptr;
}

Selectable* InterfaceSystem::ControlAt(glm::vec2 screenPoint) const {
    const Graphic* hit = RaycastTopmost(screenPoint);
    if (!hit) {
        return nullptr;
    }
    // Climbs from the caught graphic, passing over disabled controls. An enabled control that is
    // not interactable is still returned, so it shields the ones above it; RoutePointer checks
    // IsInteractable itself.
    for (const Transform* current = &hit->GetTransform(); current; current = current->Parent()) {
        for (Selectable* control : current->Object().GetComponents<Selectable>()) {
            if (control->IsActiveAndEnabled()) {
                return control;
            }
        }
        // Checked after the object's controls, so a control on the root canvas's own object is
        // still found.
        if (const auto* canvas = current->Object().GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) {
            break;
        }
    }
    return nullptr;
}

void InterfaceSystem::SetFocusedField(InputField* field) {
    InputField* previous = focusedField.Get();
    // Set before the old field's EndEdit, so the listeners that it raises already see the new
    // focus. Giving focus to the field that has it ends nothing.
    focusedField = field;
    if (previous && previous != field) {
        previous->EndEdit();
    }
}

void InterfaceSystem::AddCanvas(Canvas& canvas) {
    // A second registration keeps the first entry and its place. The place matters, since canvases
    // with equal sortingOrder are drawn in this list's order.
    if (std::find(canvases.begin(), canvases.end(), Ref<Canvas>(canvas)) == canvases.end()) {
        canvases.emplace_back(canvas);
    }
}

void InterfaceSystem::RemoveCanvas(Canvas& canvas) {
    std::erase(canvases, Ref<Canvas>(canvas));
}

void InterfaceSystem::AddSelectable(Selectable& control) {
    if (std::find(controls.begin(), controls.end(), Ref<Selectable>(control)) == controls.end()) {
        controls.emplace_back(control);
    }
}

void InterfaceSystem::RemoveSelectable(Selectable& control) {
    std::erase(controls, Ref<Selectable>(control));
}

void InterfaceSystem::AddLayoutGroup(HorizontalLayoutGroup& group) {
    if (std::find(layoutGroups.begin(), layoutGroups.end(), Ref<HorizontalLayoutGroup>(group)) ==
        layoutGroups.end()) {
        layoutGroups.emplace_back(group);
    }
}

void InterfaceSystem::RemoveLayoutGroup(HorizontalLayoutGroup& group) {
    std::erase(layoutGroups, Ref<HorizontalLayoutGroup>(group));
}

// Returns the caller's own vector, so the result holds until that vector is next filled.
const std::vector<Canvas*>& InterfaceSystem::CanvasesInDrawOrder(std::vector<Canvas*>& ordered) const {
    ordered.clear();
    for (const Ref<Canvas>& canvas : canvases) {
        if (Canvas* live = canvas.Get(); live && live->IsActiveAndEnabled()) {
            ordered.push_back(live);
        }
    }
    // An insertion sort: stable, as a handful of canvases needs, and without the buffer a library stable
    // sort takes from the heap.
    for (std::size_t next = 1; next < ordered.size(); ++next) {
        Canvas* moving = ordered[next];
        std::size_t at = next;
        // The strict comparison keeps ties in order: sorting orders 5, 0, 5 become 0, 5, 5 with
        // the first 5 still ahead.
        for (; at > 0 && moving->sortingOrder < ordered[at - 1]->sortingOrder; --at) {
            ordered[at] = ordered[at - 1];
        }
        ordered[at] = moving;
    }
    return ordered;
}

void InterfaceSystem::UpdateLayout() {
    // The loop walks frameOrder itself, so a canvas's layout must not call back into this method,
    // which would refill the list under it.
    for (Canvas* canvas : CanvasesInDrawOrder(frameOrder)) {
        canvas->UpdateLayout();
    }
}

void InterfaceSystem::RoutePointer(const Input& input) {
    const glm::vec2 position = input.PointerPosition();
    if (input.PointerDown()) {
        Selectable* target = ControlAt(position);
        if (InputField* field = focusedField.Get(); field && field != target) {
            field->EndEdit();
        }
        // A control can still be held here if its release was never routed; it is let go before
        // the new press takes its place.
        if (Selectable* previous = pressedControl.Get()) {
            previous->SetPressed(false);
        }
        pressedControl.Reset();
        if (target && target->IsInteractable()) {
            pressedControl = target;
            target->SetPressed(true);
        }
    }
    // Also runs in the frame of the press, so a press and release within one frame still click. A
    // control destroyed while held reads as null and gets no click.
    if (Selectable* pressed = pressedControl.Get()) {
        const bool over = ControlAt(position) == pressed;
        if (input.PointerUp()) {
            pressed->SetPressed(false);
            // Cleared before Click, so whatever the click sets off finds no control held.
            pressedControl.Reset();
            // A release over another control, or off the interface, clicks nothing.
            if (over) {
                pressed->Click();
            }
        } else {
            // Leaving the control only shows it as released; it stays the held one, so coming back
            // before the release still clicks it.
            pressed->SetPressed(over);
        }
    }
}

void InterfaceSystem::RouteKeyboard(const Input& input) {
    InputField* field = focusedField.Get();
    if (!field) {
        return;
    }
    // Text goes in before the keys are handled: "ab" typed in the same frame as Backspace adds
    // just "a", and Return ends the edit with the frame's text included.
    if (!typedText.empty()) {
        field->TypeText(typedText);
    }
    if (input.KeyDown("Backspace")) {
        field->DeleteBackward();
    }
    if (input.KeyDown("Return") || input.KeyDown("Keypad Enter")) {
        field->EndEdit();
    }
}

void InterfaceSystem::BuildDrawList() {
    drawList.Clear();
    for (Canvas* canvas : CanvasesInDrawOrder(frameOrder)) {
        DrawObject(canvas->Object(), GraphicDrawContext{1, canvas->ScaleFactor()}, drawList);
    }
}

void InterfaceSystem::AdvanceFrame(float /*deltaTime*/, float /*unscaledDeltaTime*/) {
    DropDead(canvases);
    DropDead(controls);
    DropDead(layoutGroups);
    if (const Input* input = scene.Services().input) {
        // Joins whatever was fed through TypeText since the last frame, so both sources reach the
        // field together.
        TypeText(input->TypedText());
        // Comes before the keyboard, so a field focused by this frame's click receives this
        // frame's text.
        RoutePointer(*input);
        RouteKeyboard(*input);
    }
    // Emptied even when no field took it, so old text does not turn up in a field focused later.
    typedText.clear();
    UpdateLayout();
    for (const Ref<Selectable>& control : controls) {
        if (Selectable* live = control.Get()) {
            live->UpdateTint();
        }
    }
    auto* render = scene.GetSystem<RenderSystem>();
    // Without any render system the list is still built, for readers of DrawList.
    if (render && !render->Draws()) {
        return; // a headless run would build the list for no one
    }
    BuildDrawList();
    if (render) {
        // Passes the address of the member, which the next frame refills in place.
        render->SetInterfaceDrawList(&drawList);
    }
}

} // namespace floorbound
