#pragma once

namespace floorbound {

class Window;

// The one window of every drawing benchmark: SDL's offscreen driver unless another is asked for, so
// the figures are those of Mesa's software renderer on this machine. Null (with a message) when no
// window opens.
Window* BenchWindow();

} // namespace floorbound
