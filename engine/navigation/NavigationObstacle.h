#pragma once

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace floorbound {

// Marks a box of a room that agents walk around: `size` along the object's own axes, centred on
// `center` in the object's space, both scaled with the object. Read only when the room is baked.
class NavigationObstacle : public Component {
public:
    glm::vec3 size{1};
    glm::vec3 center{0};

    template <class Visitor> void Fields(Visitor& visit) {
        visit("size", size);
        visit("center", center);
    }
};

} // namespace floorbound
