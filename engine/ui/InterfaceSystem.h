#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/InterfaceDrawList.h"
#include "engine/scene/SceneSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/SafeArea.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace floorbound {

class Canvas;
class Graphic;
class Input;
class InputField;
class Scene;
class SceneObject;
class Button;
class HorizontalLayoutGroup;
class Selectable;

// The interface's event system and painter. Once a frame, after the late hooks and the tweens, it
// hands the pointer's press and release to the control under it (a press on the way down, a click
// on the way up over the same control), passes typed text to the focused input field, lays out every
// canvas, and fills the draw list, which the scene's render system (if there is one) draws over the
// world. Add it after the tween system, so that the frame's fades and moves are drawn.
class InterfaceSystem : public SceneSystem {
public:
    explicit InterfaceSystem(Scene& scene);
    ~InterfaceSystem() override;
    InterfaceSystem(const InterfaceSystem&) = delete;
    InterfaceSystem& operator=(const InterfaceSystem&) = delete;

    // The screen in pixels: the render system's, or the headless size when the scene has none (or
    // while the window is minimised, the last size it had).
    glm::vec2 ScreenSize() const;
    void SetHeadlessScreenSize(glm::vec2 size) { headlessScreenSize = size; }
    // What the platform reports as covered by its bars and cut-outs, in screen pixels; fed by the
    // platform where it knows (a desktop window reports nothing, so it stays empty).
    const ScreenInsets& PlatformInsets() const { return platformInsets; }
    void SetPlatformInsets(const ScreenInsets& insets) { platformInsets = insets; }

    // Whether the primary pointer is over a graphic that catches it (an active, enabled raycast target
    // of an active canvas, not under a canvas group that lets the pointer through).
    bool IsPointerOverInterface() const;
    bool IsPointOverInterface(glm::vec2 screenPoint) const { return RaycastTopmost(screenPoint) != nullptr; }
    // The topmost graphic that catches the screen point, or null. Do not keep it past the frame.
    Graphic* RaycastTopmost(glm::vec2 screenPoint) const;
    // The control that a press at the screen point would operate: the first active control found on
    // the caught graphic's object or above it within its canvas, or null.
    Selectable* ControlAt(glm::vec2 screenPoint) const;

    // Text typed since the last frame (UTF-8), for the focused input field; fed by the platform.
    void TypeText(std::string_view typed) { typedText += typed; }
    InputField* FocusedField() const { return focusedField.Get(); }
    // Gives an input field the keyboard; the one that had it ends its edit.
    void SetFocusedField(InputField* field);

    // Lays out every canvas now (otherwise done once a frame, or when a changed rectangle is read).
    void UpdateLayout();
    // What the interface draws this frame, back to front; valid until the next frame's AdvanceFrame.
    const InterfaceDrawList& DrawList() const { return drawList; }
    FontLibrary& Fonts() { return fonts; }

    // Raised by every button of the scene as it is clicked, before its own listeners: what the game
    // dresses every tap with, whichever button it was.
    Event<Button&> onButtonClick;

    // --- registrations that follow the components' lifetimes -------------------------------------
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddSelectable(Selectable& control);
    void RemoveSelectable(Selectable& control);
    void AddLayoutGroup(HorizontalLayoutGroup& group);
    void RemoveLayoutGroup(HorizontalLayoutGroup& group);
    // The enabled layout groups of every canvas (some may have gone since), in the order enabled.
    const std::vector<Ref<HorizontalLayoutGroup>>& LayoutGroups() const { return layoutGroups; }

    void AdvanceFrame(float deltaTime, float unscaledDeltaTime) override;

private:
    // The active root canvases, back to front, into `ordered` (emptied first).
    const std::vector<Canvas*>& CanvasesInDrawOrder(std::vector<Canvas*>& ordered) const;
    void RoutePointer(const Input& input);
    void RouteKeyboard(const Input& input);
    void BuildDrawList();

    Scene& scene;
    FontLibrary fonts;
    std::vector<Ref<Canvas>> canvases;
    std::vector<Ref<Selectable>> controls;
    std::vector<Ref<HorizontalLayoutGroup>> layoutGroups;
    Ref<Selectable> pressedControl;
    Ref<InputField> focusedField;
    std::string typedText;
    InterfaceDrawList drawList;
    glm::vec2 headlessScreenSize;
    ScreenInsets platformInsets;
    mutable glm::vec2 lastScreenSize;
    // Kept from frame to frame, so that a frame allocates nothing.
    std::vector<Canvas*> frameOrder;
    mutable std::vector<Canvas*> hitTestOrder;
};

} // namespace floorbound
