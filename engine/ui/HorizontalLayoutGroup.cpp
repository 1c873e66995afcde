#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/scene/Scene.h"
#include "engine/ui/InterfaceSystem.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace floorbound {

namespace {

using Child = HorizontalLayoutGroup::ArrangedChild;

// A child's sizes as this group treats them: its content's sizes along a controlled axis, its present
// size (given) along an axis the group does not control.
LayoutSizes SizesAlong(const RectTransform& rect, LayoutAxis axis, bool controlled, bool forceExpand,
                       float presentSize) {
    LayoutSizes sizes = LayoutSizesOf(rect, axis);
    // The flexible share is left as it is: an uncontrolled child may still be given a wider slot,
    // within which it keeps its present size.
    if (!controlled) {
        sizes.minimum = sizes.preferred = presentSize;
    }
    if (forceExpand) {
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    }
    return sizes;
}

} // namespace

void HorizontalLayoutGroup::OnEnable() {
    if (auto* system = GetScene().GetSystem<InterfaceSystem>()) {
        system->AddLayoutGroup(*this);
    }
    if (auto* rect = GetComponent<RectTransform>()) {
        rect->MarkLayoutDirty();
    }
}

void HorizontalLayoutGroup::OnDisable() {
    // The children keep where it last put them.
    if (auto* system = GetScene().GetSystem<InterfaceSystem>()) {
        system->RemoveLayoutGroup(*this);
    }
}

void HorizontalLayoutGroup::ArrangeChildren(const RectTransform& rect) const {
    const glm::vec2 parentSize = rect.Size();
    const float innerWidth = parentSize.x - padding.left - padding.right;
    const float innerHeight = parentSize.y - padding.top - padding.bottom;

    // Taken from the kept list and handed back at the end; a layout nested inside this one (none is
    // expected) would only allocate its own.
    std::vector<Child> children = std::move(arranged);
    children.clear();
    struct GiveBack {
        std::vector<Child>& children;
        std::vector<Child>& arranged;
        ~GiveBack() { arranged = std::move(children); }
    } giveBack{children, arranged};
    const auto& transforms = GetTransform().Children();
    for (std::size_t index = 0; index < transforms.size(); ++index) {
        const SceneObject& object = transforms[index]->Object();
        // The rectangle remembers its children's rectangles, which spares a search of each child.
        RectTransform* childRect = object.ActiveSelf() && !object.IsDestroying()
                                       ? LaidOutChild(object, rect.ChildRect(index, object))
                                       : nullptr;
        if (!childRect) {
            continue;
        }
        const glm::vec2 present = childRect->SizeInParent(parentSize);
        children.push_back({childRect,
                            SizesAlong(*childRect, LayoutAxis::horizontal, controlChildWidth,
                                       childForceExpandWidth, present.x),
                            SizesAlong(*childRect, LayoutAxis::vertical, controlChildHeight,
                                       childForceExpandHeight, present.y),
                            0, 0});
    }
    if (children.empty()) {
        return;
    }

    const float gaps = spacing * static_cast<float>(children.size() - 1);
    float minimumTotal = gaps;
    float preferredTotal = gaps;
    float flexibleTotal = 0;
    for (const Child& child : children) {
        minimumTotal += child.width.minimum;
        preferredTotal += child.width.preferred;
        flexibleTotal += child.width.flexible;
    }
    // Too little room: every child gives up the same share of what lies between its minimum and its
    // preferred width. Room to spare: it goes to the flexible children in proportion.
    float shrink = 1;
    if (preferredTotal > innerWidth && preferredTotal > minimumTotal) {
        shrink = std::clamp((innerWidth - minimumTotal) / (preferredTotal - minimumTotal), 0.0f, 1.0f);
    }
    const float spare = std::max(innerWidth - preferredTotal, 0.0f);

    float rowWidth = gaps;
    for (Child& child : children) {
        const float width = child.width.minimum + (child.width.preferred - child.width.minimum) * shrink;
        const float slot = width + (flexibleTotal > 0 ? spare * child.width.flexible / flexibleTotal : 0);
        child.placedWidth = controlChildWidth ? slot : width;
        child.slot = slot;
        rowWidth += slot;
    }

    const glm::vec2 alignment = AlignmentFraction(childAlignment);
    float left = padding.left + std::max(innerWidth - rowWidth, 0.0f) * alignment.x;
    for (std::size_t index = 0; index < children.size(); ++index) {
        RectTransform& child = *children[index].rect;
        const LayoutSizes& heights = children[index].height;
        const float height =
            controlChildHeight
                ? std::min(heights.flexible > 0 ? std::max(innerHeight, heights.minimum) : heights.preferred,
                           std::max(innerHeight, heights.minimum))
                : heights.preferred;
        const float width = children[index].placedWidth;
        const float x = left + (children[index].slot - width) * alignment.x;
        const float y = padding.bottom + (innerHeight - height) * alignment.y;
        const glm::vec2 pivot = child.Pivot();
        child.SetAnchors({0, 0}, {0, 0});
        child.SetAnchoredPosition({x + pivot.x * width, y + pivot.y * height});
        child.SetSizeDelta({width, height});
        left += children[index].slot + spacing;
    }
}

LayoutSizes HorizontalLayoutGroup::ContentSizes(LayoutAxis axis) const {
    const bool horizontal = axis == LayoutAxis::horizontal;
    LayoutSizes total;
    int count = 0;
    // Children sized by their own anchors may stretch with this group's rectangle: their present size
    // is taken against the rectangle as last laid out.
    const auto* rect = GetComponent<RectTransform>();
    const glm::vec2 ownSize = rect ? rect->Size() : glm::vec2(0);
    for (const Transform* transform : GetTransform().Children()) {
        const RectTransform* childRect = LaidOutChild(transform->Object());
        if (!childRect) {
            continue;
        }
        const glm::vec2 present = childRect->SizeInParent(ownSize);
        const LayoutSizes sizes =
            horizontal ? SizesAlong(*childRect, axis, controlChildWidth, childForceExpandWidth, present.x)
                       : SizesAlong(*childRect, axis, controlChildHeight, childForceExpandHeight, present.y);
        // Widths add up along the row, whereas its height is that of the tallest child.
        if (horizontal) {
            total.minimum += sizes.minimum;
            total.preferred += sizes.preferred;
            total.flexible += sizes.flexible;
        } else {
            total.minimum = std::max(total.minimum, sizes.minimum);
            total.preferred = std::max(total.preferred, sizes.preferred);
            total.flexible = std::max(total.flexible, sizes.flexible);
        }
        ++count;
    }
    const float edges = horizontal ? padding.left + padding.right : padding.top + padding.bottom;
    const float gaps = horizontal && count > 1 ? spacing * static_cast<float>(count - 1) : 0;
    total.minimum += edges + gaps;
    total.preferred += edges + gaps;
    return total;
}

} // namespace floorbound
