#pragma once

namespace floorbound {

class Component;
class RectTransform;
class SceneObject;

// What a layout group reads from one child along one axis, in canvas units.
struct LayoutSizes {
    float minimum = 0;
    float preferred = 0;
    float flexible = 0;
};

enum class LayoutAxis { horizontal, vertical };

// The sizes of an element's content (a nested layout group's children, or a label's text), overridden
// by its layout element where that sets them. The preferred size is never below the minimum.
LayoutSizes LayoutSizesOf(const RectTransform& rect, LayoutAxis axis);

// The child's rectangle if a layout group places it (active itself, not ignoring layout), else null.
// Layout follows the objects' own activity and the components' own enabled flags, so a hidden panel
// is laid out too and shows up in place.
RectTransform* LaidOutChild(const SceneObject& child);
// The same, for a child whose rectangle (or null) is already known.
RectTransform* LaidOutChild(const SceneObject& child, RectTransform* rect);

// Whether a layout component counts: enabled and not being destroyed.
bool TakesEffect(const Component* component);

} // namespace floorbound
