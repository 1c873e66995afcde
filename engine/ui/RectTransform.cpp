/*
 * Works out where an interface element's rectangle lies and keeps the result until something
 * changes it. Setters store an authored value and mark the element with its canvas; nothing is
 * recomputed at that moment. Functions that return computed geometry first go through
 * EnsureLayout, which has a dirty canvas bring its layout up to date. The placing functions fill
 * in size, pivot position and scales from the parent's computed values, so a parent has to be
 * placed before its children. Parts and ChildRect spare repeated component searches by remembering
 * their results.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/SafeArea.h"

namespace floorbound {

namespace {

glm::vec2 Divide(glm::vec2 value, glm::vec2 by) {
    // A collapsed scale maps everything onto one point; nothing maps back, so the origin is returned.
    return {by.x != 0 ? value.x / by.x : 0, by.y != 0 ? value.y / by.y : 0};
}

} // namespace

void RectTransform::SetAnchorMin(glm::vec2 value) {
    // An unchanged value returns early, so code that writes the same anchor every frame does not
    // cause a new layout.
    if (anchorMin == value) {
        return;
    }
    anchorMin = value;
    MarkLayoutDirty();
}
void RectTransform::SetAnchorMax(glm::vec2 value) {
    if (anchorMax == value) {
        return;
    }
    anchorMax = value;
    MarkLayoutDirty();
}
void RectTransform::SetAnchors(glm::vec2 minimum, glm::vec2 maximum) {
    if (anchorMin == minimum && anchorMax == maximum) {
        return;
    }
    anchorMin = minimum;
    anchorMax = maximum;
    MarkLayoutDirty();
}
void RectTransform::SetPivot(glm::vec2 value) {
    if (pivot == value) {
        return;
    }
    pivot = value;
    MarkLayoutDirty();
}
void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    if (anchoredPosition == value) {
        return;
    }
    anchoredPosition = value;
    MarkLayoutDirty();
}
void RectTransform::SetSizeDelta(glm::vec2 value) {
    if (sizeDelta == value) {
        return;
    }
    sizeDelta = value;
    MarkLayoutDirty();
}

void RectTransform::SetWidth(float width) {
    // The size delta is corrected by a difference from the computed size, so that size must be
    // current; a stale one would apply an earlier correction twice. With anchors 0 to 1 in a
    // parent 400 wide and a delta of -20 the width is 380; asking for 300 gives -20 + (300 - 380)
    // = -100, and 400 - 100 is 300.
    EnsureLayout();
    SetSizeDelta({sizeDelta.x + (width - size.x), sizeDelta.y});
}

void RectTransform::SetHeight(float height) {
    EnsureLayout();
    SetSizeDelta({sizeDelta.x, sizeDelta.y + (height - size.y)});
}

glm::vec2 RectTransform::Size() const {
    EnsureLayout();
    return size;
}

InterfaceRect RectTransform::LocalRect() const {
    EnsureLayout();
    // A pivot of (0.5, 0) and a size of (200, 50) give the corners (-100, 0) and (100, 50).
    const glm::vec2 minimum = -pivot * size;
    return {minimum, minimum + size};
}

InterfaceRect RectTransform::CanvasRect() const {
    const InterfaceRect local = LocalRect();
    // LocalRect has already brought the layout up to date, so the pivot and scale read here belong
    // to the same layout as `local`.
    const glm::vec2 first = canvasPivot + canvasScale * local.minimum;
    const glm::vec2 second = canvasPivot + canvasScale * local.maximum;
    // A negative scale mirrors the rectangle; it still covers the same area.
    return {glm::min(first, second), glm::max(first, second)};
}

InterfaceRect RectTransform::ScreenRect() const {
    const InterfaceRect canvas = CanvasRect();
    return {canvas.minimum * screenScaleFactor, canvas.maximum * screenScaleFactor};
}

glm::vec2 RectTransform::ScreenPosition() const {
    EnsureLayout();
    return canvasPivot * screenScaleFactor;
}

void RectTransform::SetScreenPosition(glm::vec2 screenPoint) {
    EnsureLayout();
    // The offset is in canvas units, while the anchored position is in the parent's. With a scale
    // factor of 2, a pivot at 100 and a target of 260 pixels, it is 130 - 100 = 30; under a parent
    // scale of 0.5 the anchored position moves by 60. On an axis where the parent's scale is zero
    // it stays put.
    const glm::vec2 offset = screenPoint / screenScaleFactor - canvasPivot;
    SetAnchoredPosition(anchoredPosition + Divide(offset, parentCanvasScale));
}

glm::vec2 RectTransform::ScreenToLocalPoint(glm::vec2 screenPoint) const {
    EnsureLayout();
    return Divide(screenPoint / screenScaleFactor - canvasPivot, canvasScale);
}

glm::vec2 RectTransform::LocalToScreenPoint(glm::vec2 localPoint) const {
    EnsureLayout();
    return (canvasPivot + canvasScale * localPoint) * screenScaleFactor;
}

glm::vec2 RectTransform::ScreenScale() const {
    EnsureLayout();
    return canvasScale * screenScaleFactor;
}

Canvas* RectTransform::GetCanvas() const {
    Canvas* found = nullptr;
    for (const Transform* current = &GetTransform(); current; current = current->Parent()) {
        if (Canvas* canvas = current->Object().GetComponent<Canvas>()) {
            // The walk goes on to the root, so with nested canvases the outermost one is returned.
            found = canvas;
        }
    }
    return found;
}

const ElementParts& RectTransform::Parts() const {
    const auto& components = Object().Components();
    Component* last = components.empty() ? nullptr : components.back().get();
    // The returned reference is to the cache itself, so a later call that finds other components
    // changes what an earlier caller still holds.
    if (components.size() == partsComponentCount && partsLastComponent.Get() == last) {
        return parts;
    }
    parts = {};
    for (const auto& owned : components) {
        Component* component = owned.get();
        if (auto* graphic = dynamic_cast<Graphic*>(component)) {
            parts.graphics.emplace_back(graphic);
            // A label is a graphic too, so it is tested inside this branch; a separate branch
            // further down would never be reached.
            if (auto* label = dynamic_cast<Label*>(graphic); label && !parts.label) {
                parts.label = label;
            }
        } else if (auto* group = dynamic_cast<CanvasGroup*>(component)) {
            parts.canvasGroups.emplace_back(group);
        } else if (auto* layoutGroup = dynamic_cast<HorizontalLayoutGroup*>(component);
                   layoutGroup && !parts.layoutGroup) {
            parts.layoutGroup = layoutGroup;
        } else if (auto* element = dynamic_cast<LayoutElement*>(component); element && !parts.layoutElement) {
            parts.layoutElement = element;
        } else if (auto* field = dynamic_cast<InputField*>(component); field && !parts.inputField) {
            parts.inputField = field;
        } else if (auto* safeArea = dynamic_cast<SafeArea*>(component); safeArea && !parts.safeArea) {
            parts.safeArea = safeArea;
        }
    }
    partsComponentCount = components.size();
    partsLastComponent = last;
    return parts;
}

RectTransform* RectTransform::ChildRect(std::size_t index, const SceneObject& child) const {
    const auto& components = child.Components();
    Component* last = components.empty() ? nullptr : components.back().get();
    if (index >= childRects.size()) {
        childRects.resize(index + 1);
    }
    ChildRectEntry& entry = childRects[index];
    // The slot belongs to an index, not to a child: after a reorder another child's last component
    // fails the comparison and the slot is refilled. Without a last component there is nothing to
    // recognise the child by, so it is looked up each time.
    if (entry.componentCount != components.size() || entry.lastComponent.Get() != last || !last) {
        entry = {components.size(), Ref<Component>(last), child.GetComponent<RectTransform>()};
    }
    // One on its way out is passed over, as a search would.
    if (entry.rect && entry.rect->IsDestroying()) {
        return child.GetComponent<RectTransform>();
    }
    return entry.rect;
}

glm::vec2 RectTransform::SizeInParent(glm::vec2 parentSize) const {
    // Must agree with the size computed in Place. Anchors 0.25 to 0.75 in a parent of 400 with a
    // delta of 20 give 220.
    return (anchorMax - anchorMin) * parentSize + sizeDelta;
}

void RectTransform::PlaceInParent(const RectTransform& parent) {
    Place(parent, anchorMin, anchorMax, anchoredPosition, sizeDelta);
}

void RectTransform::PlaceInsideParent(const RectTransform& parent, const ScreenInsets& insets) {
    // Screen pixels to the parent's own units.
    const glm::vec2 pixelsPerUnit = parent.canvasScale * parent.screenScaleFactor;
    // With insets of 20 pixels below and 60 above at 2 pixels per unit, `low` is 10 and `high` 30.
    // A parent 1000 high then gives a height of 960, and with both pivots at 0.5 the position is
    // 10 - 0.5 * 40 = -10, so the bottom edge is at -490, 10 above the parent's -500.
    const glm::vec2 low = Divide({insets.left, insets.bottom}, pixelsPerUnit);
    const glm::vec2 high = Divide({insets.right, insets.top}, pixelsPerUnit);
    // Stretched over the parent, the rectangle's bottom-left corner lands `low` in from the parent's.
    Place(parent, {0, 0}, {1, 1}, low - pivot * (low + high), -(low + high));
}

// Anchors, position and size delta come as arguments so that a safe area can place the element
// without overwriting its authored values.
void RectTransform::Place(const RectTransform& parent, glm::vec2 placedAnchorMin, glm::vec2 placedAnchorMax,
                          glm::vec2 placedPosition, glm::vec2 placedSizeDelta) {
    const glm::vec2 parentMinimum = -parent.pivot * parent.size;
    const glm::vec2 anchorLow = parentMinimum + placedAnchorMin * parent.size;
    const glm::vec2 anchorHigh = parentMinimum + placedAnchorMax * parent.size;
    size = (anchorHigh - anchorLow) + placedSizeDelta;
    const Transform& transform = GetTransform();
    const glm::vec2 offset = glm::vec2(transform.LocalPosition());
    // The pivot also picks the point between the anchors: from -100 to 100, a pivot of 0.25 gives
    // -50.
    const glm::vec2 reference = anchorLow + (anchorHigh - anchorLow) * pivot;
    parentCanvasScale = parent.canvasScale;
    // Only the parent's scale applies here; the element's own scale works about its pivot and so
    // must not move it.
    canvasPivot = parent.canvasPivot + parent.canvasScale * (reference + placedPosition + offset);
    canvasScale = parent.canvasScale * glm::vec2(transform.LocalScale());
    screenScaleFactor = parent.screenScaleFactor;
    // Refs are compared first: copying one costs more than the rest of the placement.
    if (layoutCanvas.Get() != parent.layoutCanvas.Get()) {
        layoutCanvas = parent.layoutCanvas;
    }
    if (placedParent.Get() != &parent) {
        placedParent = const_cast<RectTransform*>(&parent);
    }
    placementDue = false;
}

void RectTransform::PlaceAsCanvasRoot(Canvas& canvas, glm::vec2 canvasSize, float scaleFactor) {
    // The canvas's own rectangle covers the screen, whatever was authored for its anchors and size.
    size = canvasSize;
    canvasScale = {1, 1};
    parentCanvasScale = {1, 1};
    // This puts the rectangle's bottom-left corner at the canvas origin for any pivot. The
    // Transform's position and scale are not read for the root.
    canvasPivot = pivot * canvasSize;
    screenScaleFactor = scaleFactor;
    if (layoutCanvas.Get() != &canvas) {
        layoutCanvas = &canvas;
    }
    placementDue = false;
}

Canvas* RectTransform::LayoutCanvas() const {
    Canvas* canvas = layoutCanvas.Get();
    return canvas ? canvas : GetCanvas();
}

void RectTransform::MarkLayoutDirty() {
    if (Canvas* canvas = LayoutCanvas()) {
        canvas->MarkElementDirty(*this);
    }
}

RectTransform::~RectTransform() {
    StopWatching();
}

void RectTransform::StopWatching() {
    // Another rectangle may be the watcher, and it must stay registered. Clearing the flag below
    // makes the second call, from the destructor after OnDestroy, leave the Transform alone.
    if (watching && GetTransform().Watcher() == this) {
        GetTransform().SetWatcher(nullptr);
    }
    watching = false;
}

void RectTransform::Awake() {
    if (!GetTransform().Watcher()) {
        GetTransform().SetWatcher(this);
        watching = true;
    }
}

void RectTransform::OnDisable() {
    // Only the canvas of the last layout: one that was never placed leaves no gap.
    if (Canvas* canvas = layoutCanvas.Get()) {
        canvas->MarkElementDirty(*this);
    }
}

void RectTransform::OnDestroy() {
    StopWatching();
}

void RectTransform::OnParentChanged() {
    // The old canvas was told by the old parent; the new one (found again) places this element afresh.
    layoutCanvas.Reset();
    placedParent.Reset();
    // Comes after the resets, since LayoutCanvas would otherwise return the old canvas instead of
    // searching the new ancestors.
    MarkLayoutDirty();
}

void RectTransform::EnsureLayout() const {
    // Outside any canvas nothing is computed, and readers get the values of the last placement, or
    // the initial zero size.
    Canvas* canvas = LayoutCanvas();
    if (!canvas || !canvas->LayoutDirty()) {
        return;
    }
    // The canvas's own rectangle follows the screen alone. Widgets that read it right after moving an
    // element (every health bar and popup, every frame) would otherwise lay out the whole canvas each.
    if (canvas->Rect() == this) {
        canvas->PlaceRoot();
        return;
    }
    canvas->UpdateLayout();
}

} // namespace floorbound
