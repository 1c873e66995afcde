/*
 * Sets up Dear ImGui for a window, feeds it SDL events and draws its frame with OpenGL. Opening
 * creates the context first, then fonts and style at the window's scale, then the two backends,
 * which need that context. Event handling and drawing both return at once while nobody listens.
 * They share the last pointer position: events record it, and drawing falls back on it when ImGui
 * has none.
 */
#include "engine/overlay/DebugOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <filesystem>

namespace floorbound {

namespace {

constexpr const char* regularFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* boldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Pixels of text at the reference height of 960 drawable pixels; taller screens scale it up.
constexpr float referenceFontSize = 17.0f;
constexpr float referenceHeight = 960.0f;

// The font at the window's scale, and its bold twin (the second font of the atlas); ImGui's own
// font when the system font is missing.
void LoadFonts(ImGuiIO& io, float scale) {
    const float size = referenceFontSize * scale;
    // Both files must exist, since the bold font is found by its place in the atlas; the regular
    // one goes first and so is ImGui's default.
    if (std::filesystem::exists(regularFontFile) && std::filesystem::exists(boldFontFile)) {
        io.Fonts->AddFontFromFileTTF(regularFontFile, size);
        io.Fonts->AddFontFromFileTTF(boldFontFile, size);
        return;
    }
    io.Fonts->AddFontDefault();
    // The built-in font is added at its own fixed size, so the scale is applied when text is
    // drawn; the system fonts are already loaded at the scaled size.
    io.FontGlobalScale = scale;
}

} // namespace

std::unique_ptr<DebugOverlay> DebugOverlay::Open(SDL_Window* window, void* glContext, std::string& error) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the overlay is written next to the game.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(window, nullptr, &drawableHeight);
    // Never shrinks below the reference size: 1440 drawable pixels give 1.5, while 720 would give
    // 0.75 and is raised to 1.
    const float scale = std::max(1.0f, static_cast<float>(drawableHeight) / referenceHeight);
    LoadFonts(io, scale);
    ImGui::StyleColorsDark();
    ImGui::GetStyle().ScaleAllSizes(scale);

    std::unique_ptr<DebugOverlay> overlay(new DebugOverlay(window));
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
        error = "the development overlay cannot read the window's events";
        ImGui::DestroyContext();
        return nullptr;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        error = "the development overlay cannot draw with OpenGL 3.3";
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return nullptr;
    }
    overlay->backendsStarted = true;
    return overlay;
}

DebugOverlay::~DebugOverlay() {
    if (backendsStarted) {
        // The backends keep their state with the context, so they shut down before it is
        // destroyed, in reverse order of their start.
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext();
}

bool DebugOverlay::ProcessEvent(const SDL_Event& event) {
    if (!IsShown()) {
        return false;
    }
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type == SDL_MOUSEMOTION) {
        pointerKnown = true;
        pointerX = static_cast<float>(event.motion.x);
        pointerY = static_cast<float>(event.motion.y);
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        // Clicks carry a position too, so a press without earlier motion still places the pointer.
        pointerKnown = true;
        pointerX = static_cast<float>(event.button.x);
        pointerY = static_cast<float>(event.button.y);
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_LEAVE) {
        pointerKnown = false;
    }
    // ImGui settles these flags in its new frame, so the answer reflects the windows as last
    // drawn. Event types not listed below still reach ImGui but are reported as not taken.
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
        return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        return io.WantCaptureKeyboard;
    default:
        return false;
    }
}

void DebugOverlay::Draw() {
    if (!IsShown()) {
        return;
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // Must stand between the SDL backend's new frame, which updates the mouse position, and
    // ImGui::NewFrame, which reads it.
    if (!ImGui::IsMousePosValid(&io.MousePos) && pointerKnown && !SDL_GetMouseFocus() &&
        !SDL_GetKeyboardFocus()) {
        io.MousePos = ImVec2(pointerX, pointerY);
    }
    ImGui::NewFrame();
    onDraw.Invoke();
    ImGui::Render();
    int width = 0;
    int height = 0;
    // Asked anew each frame, so a resize is followed; these are pixels, which can outnumber window
    // points on dense screens.
    SDL_GL_GetDrawableSize(window, &width, &height);
    glViewport(0, 0, width, height);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace floorbound
