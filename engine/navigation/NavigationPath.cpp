/*
 * Adds up the straight distances between neighbouring corners, so an empty or one-corner path has
 * length 0.
 */
#include "engine/navigation/NavigationPath.h"

#include <glm/geometric.hpp>

namespace floorbound {

float NavigationPath::Length() const {
    float length = 0;
    for (std::size_t index = 1; index < corners.size(); ++index) {
        length += glm::distance(corners[index - 1], corners[index]);
    }
    return length;
}

} // namespace floorbound
