#pragma once

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace floorbound {

// Marks a walkable rectangle of a room for the navigation bake: `size` along the object's own x and z
// axes, centred on `center` in the object's space, both scaled with the object.
class NavigationFloor : public Component {
public:
    glm::vec2 size{10, 10};
    glm::vec3 center{0};

    template <class Visitor> void Fields(Visitor& visit) {
        visit("size", size);
        visit("center", center);
    }
};

} // namespace floorbound
