#include "engine/render/FrameRenderer.h"

#include "engine/core/EngineLog.h"

#include <cassert>
#include <string>

namespace floorbound {

void FrameRenderer::Draw(const RenderFrame& frame) {
    if (frame.screenSize.x <= 0 || frame.screenSize.y <= 0) {
        return; // minimised
    }
    // Set every frame: tools drawing over the frame (a debug menu) may leave their own.
    glDepthFunc(GL_LEQUAL);
    // Colour blends over what is there; the frame's own alpha stays opaque, so a screenshot does too.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_SCISSOR_TEST);
    glCullFace(GL_BACK);
    glViewport(0, 0, frame.screenSize.x, frame.screenSize.y);
    glClearColor(frame.clearColour.r, frame.clearColour.g, frame.clearColour.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (frame.hasCamera) {
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        meshPass.Draw(frame.opaqueMeshes, frame);

        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        // Shadows and markers lie on the floor itself; pulled slightly towards the camera they do not
        // flicker against it.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1, -4);
        effectPass.Draw(frame.groundEffects, frame.viewProjection);
        glPolygonOffset(-2, -8);
        meshPass.Draw(frame.transparentMeshes, frame);
        glDisable(GL_POLYGON_OFFSET_FILL);
        effectPass.Draw(frame.effects, frame.viewProjection);
        glDepthMask(GL_TRUE);
    }

    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    if (frame.interface) {
        interfacePass.Draw(*frame.interface, frame.screenSize);
    }
    glDisable(GL_BLEND);

    if (const GLenum error = glGetError(); error != GL_NO_ERROR && !reportedError) {
        // Once: a broken call repeats every frame.
        EngineLog::Write(LogLevel::error, "OpenGL error " + std::to_string(error) + " while drawing a frame");
        reportedError = true;
        assert(false && "the renderer made an invalid OpenGL call");
    }
}

} // namespace floorbound
