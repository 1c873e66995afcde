#pragma once

#include "engine/content/ListenerList.h"
#include "engine/core/Event.h"

#include <nlohmann/json_fwd.hpp>

#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace floorbound {

class Scene;
class SceneObject;

// One row of the cheat menu, built once by its widget: a label and the controls after it (buttons,
// a toggle, a text input, information boxes). The row only holds what it shows and what each control
// does; the menu draws it and, for input scripts, presses its buttons by label.
class WidgetCanvasObject {
public:
    enum class FontStyle { normal, bold };

    struct Control {
        enum class Kind { button, toggle, inputField, infoBox, infoBoxButton };
        Kind kind = Kind::button;
        // A button's label, a toggle's state text, an info box's left side.
        std::string text;
        // An info box's right side; an info-box button's button text.
        std::string rightText;
        bool toggleValue = false;
        // The input field's text while it is not being edited.
        std::string inputText;
        std::function<void()> onPress;
        std::function<void(bool)> onToggle;
        std::function<void(const std::string&)> onEditEnd;
    };

    // `root` is the menu's object, under which interface objects that rows switch on are made.
    WidgetCanvasObject(Scene& scene, SceneObject& root) : scene(scene), root(root) {}

    void SetWidgetLabel(std::string_view label, FontStyle fontStyle);
    // A press raises `onButtonPressEvent` when it has calls, otherwise calls `onButtonPressAction`; then,
    // with `closeMenuOnAction`, raises `closeMenuEvent`.
    void CreateButton(std::string_view label, bool closeMenuOnAction, const ListenerList* onButtonPressEvent,
                      std::function<void()> onButtonPressAction, Event<>* closeMenuEvent);
    // Turning it on raises `onEnabledEvent` (if any), then calls `onEnabledAction` (if any); off, the
    // same with the disabled pair.
    void CreateToggle(bool enabled, const ListenerList* onEnabledEvent, const ListenerList* onDisabledEvent,
                      std::function<void()> onEnabledAction, std::function<void()> onDisabledAction);
    // `onValueChange` runs with the text when editing ends; the control stays valid as long as the row.
    Control& CreateInputField(std::function<void(const std::string&)> onValueChange);
    void CreateInfoBox(std::string_view leftText, std::string_view rightText);
    void CreateInfoBoxButton(std::string_view text, std::string_view buttonText,
                             std::function<void()> onButtonPressAction);

    // Presses the first button (or info-box button) whose label is `label`; false when there is none.
    bool PressButton(std::string_view label);
    // Switches the toggle to `value`, as a tap on it does; false when the row has no toggle.
    bool SetToggle(bool value);
    // Ends an edit of the input field with `text`; false when the row has none.
    bool EditInput(const std::string& text);

    const std::string& Label() const { return label; }
    FontStyle LabelStyle() const { return labelStyle; }
    std::deque<Control>& Controls() { return controls; }
    Scene& GetScene() const { return scene; }
    SceneObject& Root() const { return root; }
    nlohmann::json ToStateDump() const;

private:
    Scene& scene;
    SceneObject& root;
    std::string label;
    FontStyle labelStyle = FontStyle::normal;
    // A deque keeps each control in place as later ones are added.
    std::deque<Control> controls;
};

} // namespace floorbound
