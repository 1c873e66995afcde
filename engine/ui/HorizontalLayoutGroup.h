#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/InterfaceAlignment.h"
#include "engine/ui/LayoutSizes.h"

namespace floorbound {

class RectTransform;

// Space kept free inside a layout group's rectangle, in canvas units.
struct InterfacePadding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    template <class Visitor> void Fields(Visitor& visit) {
        visit("left", left);
        visit("right", right);
        visit("top", top);
        visit("bottom", bottom);
    }
};

// Places the children of its object side by side, left to right in sibling order, inside its
// rectangle less the padding, `spacing` apart. A child's width is its preferred width when the group
// controls child widths (shrunk towards the minimum widths when they do not fit), else the width its
// own anchors give it. Space left over goes to children with a flexible width (with
// `childForceExpandWidth`, every child is flexible), or, when none is, moves the row as
// `childAlignment` says. Heights work the same way within the row. Children that are inactive, have no
// rectangle or ignore layout are left where they are.
class HorizontalLayoutGroup : public Component {
public:
    InterfacePadding padding;
    float spacing = 0;
    InterfaceAlignment childAlignment = InterfaceAlignment::upperLeft;
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("padding", padding);
        visit("spacing", spacing);
        visit("childAlignment", childAlignment);
        visit("controlChildWidth", controlChildWidth);
        visit("controlChildHeight", controlChildHeight);
        visit("childForceExpandWidth", childForceExpandWidth);
        visit("childForceExpandHeight", childForceExpandHeight);
    }

    // Called by the canvas's layout once `rect` (this object's rectangle) is placed: sets every taking
    // part child's anchors, anchored position and size delta.
    void ArrangeChildren(const RectTransform& rect) const;
    // Registers with the interface, whose layouts let it arrange its children again each time.
    void OnEnable() override;
    void OnDisable() override;

    // The sizes of the row of children plus the padding, for a group nested in another one.
    LayoutSizes ContentSizes(LayoutAxis axis) const;

    // A child as the layout works on it: its sizes along both axes, then its width and its slot.
    struct ArrangedChild {
        RectTransform* rect = nullptr;
        LayoutSizes width;
        LayoutSizes height;
        float placedWidth = 0;
        float slot = 0;
    };

private:
    // Kept from layout to layout, so that a layout allocates nothing.
    mutable std::vector<ArrangedChild> arranged;
};

} // namespace floorbound
