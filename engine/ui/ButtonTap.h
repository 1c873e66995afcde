#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace floorbound {

class Scene;

// Where a finger would tap to press the button at a scene object path: the centre of its rectangle on
// the screen. Scripts and the bot tap through the pointer like a player, so whatever covers the button
// takes the tap instead.
struct ButtonTap {
    // Set when the path names an active, interactable button with a rectangle.
    std::optional<glm::vec2> screenPoint;
    // Why there is no point ("no object has this path", ...); empty when there is one.
    std::string error;
    // The path of the object that would catch the tap when it is not the button (the button is
    // covered); empty otherwise.
    std::string coveredBy;
};

// Finds the tap point of the button at `path` ("Canvas/MainMenu/Play"); reads the present layout.
ButtonTap FindButtonTap(Scene& scene, std::string_view path);

} // namespace floorbound
