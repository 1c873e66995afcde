#pragma once

#include "engine/render/EffectPass.h"
#include "engine/render/InterfacePass.h"
#include "engine/render/MeshPass.h"
#include "engine/render/RenderFrame.h"

namespace floorbound {

// Draws a gathered frame with OpenGL into the current context's window. Created and destroyed
// while that context is current.
class FrameRenderer {
public:
    void Draw(const RenderFrame& frame);

private:
    MeshPass meshPass;
    EffectPass effectPass;
    InterfacePass interfacePass;
    bool reportedError = false;
};

} // namespace floorbound
