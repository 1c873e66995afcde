/*
 * Sets up the OpenGL 3.3 core context through SDL and owns it until destruction. A failure leaves
 * a message in `error` and no context behind.
 */
#include "engine/render/GraphicsContext.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace floorbound {

void GraphicsContext::RequestAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

std::unique_ptr<GraphicsContext> GraphicsContext::Create(SDL_Window* window, std::string& error) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
        return nullptr;
    }
    // The version is coded as ten times major plus minor, so 3.3 is 33 and 4.6 is 46. The query
    // needs a current context, which SDL_GL_CreateContext has just provided.
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL driver gives version " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10) + ", and 3.3 is needed";
        // No GraphicsContext owns it yet, so it is deleted by hand.
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    return std::unique_ptr<GraphicsContext>(new GraphicsContext(context));
}

GraphicsContext::~GraphicsContext() {
    SDL_GL_DeleteContext(context);
}

} // namespace floorbound
