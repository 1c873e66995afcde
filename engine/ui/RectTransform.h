#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ElementParts.h"

#include "engine/ui/InterfaceRect.h"
#include <vector>

#include <glm/glm.hpp>

namespace floorbound {

class Canvas;
struct ScreenInsets;

// The rectangle of an interface element, placed inside the rectangle of its nearest ancestor that has
// one (the canvas at the top). Units are canvas units, y upwards. The anchors are fractions of the
// parent's rectangle; the pivot is a fraction of this one; the anchored position puts the pivot
// relative to the anchors' reference point; the size delta is the size beyond the anchors' span.
// The object's Transform adds its local position (x, y) as a further offset, in the parent's units,
// and scales the rectangle and everything below it about the pivot by its local scale (x, y), which
// is how moves and bumps animate an element. Rotation is not drawn.
//
// The computed rectangles are brought up to date once a frame and, after a change that moves one, when
// one of them is read. A change (a setter of this class, the Transform's local position or scale, the
// element shown or hidden, its children or its parent changed) marks this element to be placed again
// with everything below it; the rest of the canvas is left as it was.
class RectTransform : public Component, private TransformWatcher {
public:
    ~RectTransform() override;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("anchorMin", anchorMin);
        visit("anchorMax", anchorMax);
        visit("pivot", pivot);
        visit("anchoredPosition", anchoredPosition);
        visit("sizeDelta", sizeDelta);
    }

    glm::vec2 AnchorMin() const { return anchorMin; }
    glm::vec2 AnchorMax() const { return anchorMax; }
    glm::vec2 Pivot() const { return pivot; }
    glm::vec2 AnchoredPosition() const { return anchoredPosition; }
    glm::vec2 SizeDelta() const { return sizeDelta; }
    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 minimum, glm::vec2 maximum);
    void SetPivot(glm::vec2 value);
    void SetAnchoredPosition(glm::vec2 value);
    void SetSizeDelta(glm::vec2 value);
    // Sets the size along one axis, keeping the anchors (the size delta takes up the difference).
    void SetWidth(float width);
    void SetHeight(float height);

    // --- computed by the layout --------------------------------------------------------------
    // Own units, before the transforms' scales.
    glm::vec2 Size() const;
    // The rectangle in own units with the pivot at the origin.
    InterfaceRect LocalRect() const;
    // Canvas units from the canvas's bottom-left corner, scales applied.
    InterfaceRect CanvasRect() const;
    // Screen pixels, origin bottom-left (the space of pointer positions).
    InterfaceRect ScreenRect() const;
    // Where the pivot is on the screen; setting it moves the anchored position.
    glm::vec2 ScreenPosition() const;
    void SetScreenPosition(glm::vec2 screenPoint);
    // A screen point in own units relative to the pivot, and back.
    glm::vec2 ScreenToLocalPoint(glm::vec2 screenPoint) const;
    glm::vec2 LocalToScreenPoint(glm::vec2 localPoint) const;
    // Screen pixels per own unit: the canvas's scale factor times every transform scale on the way.
    glm::vec2 ScreenScale() const;
    // The canvas at the top of this element's hierarchy, or null outside any canvas.
    Canvas* GetCanvas() const;
    // The interface components on this element's object (its graphics, groups, layout parts).
    const ElementParts& Parts() const;

    // --- used by the layout -------------------------------------------------------------------
    void PlaceInParent(const RectTransform& parent);
    // Stretches over `parent` less `insets` (screen pixels), whatever the authored anchors and size.
    void PlaceInsideParent(const RectTransform& parent, const ScreenInsets& insets);
    void PlaceAsCanvasRoot(Canvas& canvas, glm::vec2 canvasSize, float scaleFactor);
    // The size this element would have in `parentSize` with its present anchors.
    glm::vec2 SizeInParent(glm::vec2 parentSize) const;
    // Tells the canvas that a rectangle below it must be recomputed before it is next read.
    void MarkLayoutDirty();
    // The rectangle of the `index`th child of this element's object, `child`; null when it has none.
    // Remembered from layout to layout, so that the layout does not search the child's components.
    RectTransform* ChildRect(std::size_t index, const SceneObject& child) const;
    // Hidden elements are not laid out, so one that shows is placed before it is next read.
    void Awake() override;
    void OnEnable() override { MarkLayoutDirty(); }
    // A hidden element leaves a gap that its parent's layout group closes.
    void OnDisable() override;
    void OnDestroy() override;

    // --- kept by the canvas's layout ----------------------------------------------------------
    // Whether this element (and what lies below it) waits to be placed.
    bool PlacementDue() const { return placementDue; }
    // The rectangle this element was last placed in: its own parent's or the nearest one above; null
    // before its first placement and after its place in the hierarchy changed.
    RectTransform* PlacedParent() const { return placedParent.Get(); }
    // Whether the canvas has this element on its list of marked ones.
    bool MarkListed() const { return markListed; }
    void SetMarkListed(bool value) { markListed = value; }

private:
    friend class Canvas;

    void OnLocalPoseChanged() override { MarkLayoutDirty(); }
    void OnParentChanged() override;
    void OnChildrenChanged() override { MarkLayoutDirty(); }
    void StopWatching();

    void Place(const RectTransform& parent, glm::vec2 placedAnchorMin, glm::vec2 placedAnchorMax,
               glm::vec2 placedPosition, glm::vec2 placedSizeDelta);
    void EnsureLayout() const;
    // The canvas of the last layout (or the one found above, before the first).
    Canvas* LayoutCanvas() const;

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0, 0};
    glm::vec2 sizeDelta{100, 100};

    glm::vec2 size{0, 0};
    // Canvas units per own unit, and the canvas position of the pivot.
    glm::vec2 canvasScale{1, 1};
    glm::vec2 canvasPivot{0, 0};
    // Canvas units per unit of the parent (for turning canvas offsets into anchored positions).
    glm::vec2 parentCanvasScale{1, 1};
    float screenScaleFactor = 1;
    Ref<Canvas> layoutCanvas;
    Ref<RectTransform> placedParent;
    bool placementDue = true;
    bool markListed = false;
    // Whether this element is its Transform's watcher (a second rectangle on an object is not).
    bool watching = false;
    // Any component added to the object changes the last one; any removed changes the count.
    mutable ElementParts parts;
    mutable std::size_t partsComponentCount = 0;
    mutable Ref<Component> partsLastComponent;
    // The same check for the children's rectangles, child by child.
    struct ChildRectEntry {
        std::size_t componentCount = 0;
        Ref<Component> lastComponent;
        RectTransform* rect = nullptr;
    };
    mutable std::vector<ChildRectEntry> childRects;
};

} // namespace floorbound
