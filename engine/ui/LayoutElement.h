#pragma once

#include "engine/scene/Component.h"

namespace floorbound {

// Overrides the sizes a layout group reads from an element. A negative value leaves that size to the
// element's content (a label's text, a nested group's children); `ignoreLayout` takes the element out
// of its parent's layout altogether, so it keeps its own anchors.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("ignoreLayout", ignoreLayout);
        visit("minWidth", minWidth);
        visit("minHeight", minHeight);
        visit("preferredWidth", preferredWidth);
        visit("preferredHeight", preferredHeight);
        visit("flexibleWidth", flexibleWidth);
        visit("flexibleHeight", flexibleHeight);
    }
};

} // namespace floorbound
