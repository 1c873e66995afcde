/*
 * Measures an element along one axis for a layout group and decides which children take part. A
 * nested group is asked for its ContentSizes, a label for its text's size, and a LayoutElement
 * then overrides single values.
 */
#include "engine/ui/LayoutSizes.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace floorbound {

// Accepts null, so callers can pass a reference's target unchecked. Only the component's own state
// counts, not whether its object is active.
bool TakesEffect(const Component* component) {
    return component && component->Enabled() && !component->IsDestroying();
}

LayoutSizes LayoutSizesOf(const RectTransform& rect, LayoutAxis axis) {
    const bool horizontal = axis == LayoutAxis::horizontal;
    const ElementParts& parts = rect.Parts();
    LayoutSizes sizes;
    // A group in effect wins over a label on the same element.
    if (const HorizontalLayoutGroup* group = parts.layoutGroup.Get(); TakesEffect(group)) {
        sizes = group->ContentSizes(axis);
    } else if (const Label* label = parts.label.Get(); TakesEffect(label)) {
        const glm::vec2 preferred = label->PreferredSize();
        sizes.preferred = horizontal ? preferred.x : preferred.y;
    }
    if (const LayoutElement* element = parts.layoutElement.Get(); TakesEffect(element)) {
        const float minimum = horizontal ? element->minWidth : element->minHeight;
        const float preferred = horizontal ? element->preferredWidth : element->preferredHeight;
        const float flexible = horizontal ? element->flexibleWidth : element->flexibleHeight;
        // Zero is a real override; only negative values fall through.
        sizes.minimum = minimum >= 0 ? minimum : sizes.minimum;
        sizes.preferred = preferred >= 0 ? preferred : sizes.preferred;
        sizes.flexible = flexible >= 0 ? flexible : sizes.flexible;
    }
    // Keeps preferred from dropping below minimum: a label 120 wide with minWidth 150 and no
    // preferredWidth prefers 150.
    sizes.preferred = std::max(sizes.preferred, sizes.minimum);
    return sizes;
}

RectTransform* LaidOutChild(const SceneObject& child) {
    if (!child.ActiveSelf() || child.IsDestroying()) {
        return nullptr;
    }
    return LaidOutChild(child, child.GetComponent<RectTransform>());
}

// For callers that already hold the rectangle, sparing the component lookup.
RectTransform* LaidOutChild(const SceneObject& child, RectTransform* rect) {
    if (!child.ActiveSelf() || child.IsDestroying() || !rect) {
        return nullptr;
    }
    const LayoutElement* element = rect->Parts().layoutElement.Get();
    // A disabled LayoutElement cannot take its child out of the layout.
    return TakesEffect(element) && element->ignoreLayout ? nullptr : rect;
}

} // namespace floorbound
