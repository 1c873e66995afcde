#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace floorbound {

class RectTransform;

enum class CanvasScaleMode { constantPixelSize, scaleWithScreenSize };
constexpr auto EnumEntries(CanvasScaleMode) {
    return std::array{
        EnumEntry<CanvasScaleMode>{CanvasScaleMode::constantPixelSize, "constantPixelSize"},
        EnumEntry<CanvasScaleMode>{CanvasScaleMode::scaleWithScreenSize, "scaleWithScreenSize"}};
}

// The root of an interface layout, drawn over the world. Its object's rectangle covers the screen (one
// is added if the object has none); the elements below are laid out in canvas units, which the scale
// factor turns into screen pixels. Canvases are drawn in ascending sorting order (then in the order
// they were enabled), each one's elements parents first and children in sibling order, so later
// elements cover earlier ones. A canvas inside another canvas counts as an ordinary element of it.
class Canvas : public Component {
public:
    // With scaleWithScreenSize, the canvas measures `referenceResolution` units matched to the screen's
    // width (0), height (1) or a blend between them (as a geometric mean); with constantPixelSize, one
    // unit is `constantScaleFactor` pixels.
    CanvasScaleMode scaleMode = CanvasScaleMode::scaleWithScreenSize;
    glm::vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float constantScaleFactor = 1;
    int sortingOrder = 0;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("scaleMode", scaleMode);
        visit("referenceResolution", referenceResolution);
        visit("matchWidthOrHeight", matchWidthOrHeight);
        visit("constantScaleFactor", constantScaleFactor);
        visit("sortingOrder", sortingOrder);
    }

    // Screen pixels per canvas unit (for a canvas inside another, the outer one's).
    float ScaleFactor() const;
    // The canvas's size in canvas units: the screen size divided by the scale factor (for a canvas
    // inside another, the size of its own rectangle).
    glm::vec2 Size() const;
    // The screen in pixels: the interface system's screen, or the reference resolution without one.
    glm::vec2 ScreenSize() const;
    glm::vec2 ScreenToCanvasPoint(glm::vec2 screenPoint) const { return screenPoint / ScaleFactor(); }
    glm::vec2 CanvasToScreenPoint(glm::vec2 canvasPoint) const { return canvasPoint * ScaleFactor(); }
    // The canvas's own rectangle (null only in a template being checked, which is never woken).
    RectTransform* Rect() const;

    // Brings every rectangle below the canvas up to date (below the outermost canvas, for one inside
    // another), driving layout groups on the way. Only the elements marked since the last layout are
    // placed again (with what lies below them), and every rectangle when the screen, the scale or
    // the canvas's own rectangle changed.
    void UpdateLayout();
    // Brings the canvas's size, scale factor and own rectangle up to date with the screen and leaves
    // the elements below for the next layout (a canvas inside another lays out the outer one).
    void PlaceRoot();
    // Has the next layout place every rectangle below the canvas.
    void MarkLayoutDirty();
    // Has the next layout place `element` and what lies below it (and, when its parent arranges its
    // children, its parent). Called by the element as it changes.
    void MarkElementDirty(RectTransform& element);
    bool LayoutDirty() const { return layoutDirty; }
    // Whether this canvas is the top of its hierarchy (a canvas inside another one is not drawn alone).
    bool IsRootCanvas() const;
    // The outermost canvas above this one, or null when this one is outermost.
    Canvas* RootCanvas() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureLayout() const;
    // PlaceRoot for a canvas known to be outermost.
    void PlaceOutermost();
    // Whether `element` would be reached by a walk of this canvas (it and every object up to the
    // canvas shown and not on its way out) and was last placed in `parent`. False when it would not
    // be reached; `hierarchyChanged` is set when it would be but below another parent than `parent`.
    bool Reaches(const RectTransform& element, const RectTransform& parent, bool& hierarchyChanged) const;
    // Lets every layout group of the canvas arrange its children again, so that what they read and
    // nobody reports (a label's text, a layout element's sizes) moves them.
    void ArrangeLayoutGroups();
    void PlaceMarkedElements();
    void PlaceEverything();

    float scaleFactor = 1;
    glm::vec2 size{0, 0};
    bool layoutDirty = true;
    bool fullLayoutDue = true;
    bool updatingLayout = false;
    // While rectangles are being placed: they change as the layout sets them, which is no new change.
    bool placing = false;
    // Where the last layout put the canvas and how the platform covered the screen then.
    glm::vec2 placedSize{0, 0};
    float placedScaleFactor = 0;
    glm::vec4 placedInsets{0, 0, 0, 0};
    // The elements marked since the last layout, and the list being worked through (kept from layout
    // to layout, so that a layout allocates nothing).
    std::vector<Ref<RectTransform>> markedElements;
    std::vector<Ref<RectTransform>> placingElements;
};

} // namespace floorbound
