#pragma once

#include <string_view>

namespace floorbound {

// Walkable areas are addressed by name; masks select areas by bit (bit n for area n). Every baked
// surface is area "Walkable" (area 0).
namespace NavigationAreas {

inline constexpr std::string_view walkableName = "Walkable";
inline constexpr int walkable = 0;
inline constexpr int allAreas = -1;

// The area of that name, or -1 when there is none.
constexpr int GetAreaFromName(std::string_view name) {
    return name == walkableName ? walkable : -1;
}
// The mask that selects the area of that name; 0 (nothing) when there is none.
constexpr int MaskFromName(std::string_view name) {
    const int area = GetAreaFromName(name);
    return area < 0 ? 0 : 1 << area;
}

} // namespace NavigationAreas

} // namespace floorbound
