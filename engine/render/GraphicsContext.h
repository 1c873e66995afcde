#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace floorbound {

// The OpenGL 3.3 core context the renderer draws with, current on one SDL window.
class GraphicsContext {
public:
    // Asks SDL for what the renderer needs (version, depth buffer, double buffering); call before
    // creating a window with SDL_WINDOW_OPENGL.
    static void RequestAttributes();
    // Creates the context and makes it current; null with `error` set when the driver cannot give one.
    static std::unique_ptr<GraphicsContext> Create(SDL_Window* window, std::string& error);
    ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;
    // SDL's handle of the context (an SDL_GLContext), for libraries that draw into it too.
    void* NativeHandle() const { return context; }

private:
    explicit GraphicsContext(void* context) : context(context) {}
    void* context;
};

} // namespace floorbound
