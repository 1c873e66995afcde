#pragma once

#include "Picture.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace floorbound::testing {

// The interface's layouts are authored on a canvas 1080 units across that scales with the screen's
// width, so on any portrait screen a point keeps its place relative to the edge or middle its element
// is anchored to. Checks name points that way and hold at 540 x 960 as on a tall phone. The top and
// bottom rows sit in safe areas, which on screens taller than 16:9 keep 4.5 % of the height clear at
// the top and 2.5 % at the bottom (a desktop window reports no insets of its own); `safeTop` and
// `safeBottom` are those areas' edges.
enum class ScreenEdge { top, safeTop, middle, safeBottom, bottom };

// The pixel of the picture at `units` canvas units from its left edge and, downwards, from `edge`.
glm::ivec2 FromCanvas(const Picture& picture, ScreenEdge edge, glm::vec2 units);
// The share (0..1) of the pixels between two canvas points (as FromCanvas takes them) that pass `test`.
double ShareIn(const Picture& picture, ScreenEdge edge, glm::vec2 minimum, glm::vec2 maximum,
               const std::function<bool(const glm::ivec3&)>& test);

bool Gold(const glm::ivec3& colour);
bool White(const glm::ivec3& colour);
bool Light(const glm::ivec3& colour);
bool Red(const glm::ivec3& colour);
bool Green(const glm::ivec3& colour);

// Samples the picture: more than a handful of colours, so the frame is not blank or one flat fill.
void ExpectNotBlank(const Picture& picture);
// What the main menu, the in-game screen and the game-over screen must show at the picture's size.
void ExpectTheMainMenu(const Picture& picture);
void ExpectTheInGameScreen(const Picture& picture);
void ExpectTheGameOverScreen(const Picture& picture);

// The environment of a windowed run without an X server: offscreen video, no sound device, and no
// leak report for the driver libraries SDL loads (they keep allocations until exit).
std::vector<std::string> OffscreenEnvironment(const std::filesystem::path& runtimeFolder);

} // namespace floorbound::testing
