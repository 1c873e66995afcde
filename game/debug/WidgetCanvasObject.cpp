/*
 * Each Create call appends a control to `controls` with its behaviour stored as a callback.
 * PressButton, SetToggle and EditInput later search that list in order and run the callback of the
 * first match, so scripted input takes the same path as the stored controls. Listener lists and
 * the close event are held by pointer, not copied, and must outlive the row's callbacks.
 * ToStateDump turns the same controls into JSON.
 */
#include "game/debug/WidgetCanvasObject.h"

#include <nlohmann/json.hpp>

namespace floorbound {

void WidgetCanvasObject::SetWidgetLabel(std::string_view text, FontStyle fontStyle) {
    label = text;
    labelStyle = fontStyle;
}

void WidgetCanvasObject::CreateButton(std::string_view text, bool closeMenuOnAction,
                                      const ListenerList* onButtonPressEvent,
                                      std::function<void()> onButtonPressAction, Event<>* closeMenuEvent) {
    Control& button = controls.emplace_back();
    button.kind = Control::Kind::button;
    button.text = text;
    button.onPress = [onButtonPressEvent, action = std::move(onButtonPressAction), closeMenuOnAction,
                      closeMenuEvent] {
        // A null or empty list falls through to the action. With neither, as for a WidgetButton
        // entry without authored calls, the press can still close the menu.
        if (onButtonPressEvent && !onButtonPressEvent->Empty()) {
            onButtonPressEvent->Invoke();
        } else if (action) {
            action();
        }
        // Closing comes last, so the press has had its effect before the menu is told to close.
        if (closeMenuOnAction && closeMenuEvent) {
            closeMenuEvent->Invoke();
        }
    };
}

void WidgetCanvasObject::CreateToggle(bool enabled, const ListenerList* onEnabledEvent,
                                      const ListenerList* onDisabledEvent,
                                      std::function<void()> onEnabledAction,
                                      std::function<void()> onDisabledAction) {
    Control& toggle = controls.emplace_back();
    toggle.kind = Control::Kind::toggle;
    // Only the state is stored; no callback runs here. A widget that wants its configured state
    // applied does so itself, as WidgetToggle::Setup does.
    toggle.toggleValue = enabled;
    toggle.onToggle = [onEnabledEvent, onDisabledEvent, enabledAction = std::move(onEnabledAction),
                       disabledAction = std::move(onDisabledAction)](bool value) {
        const ListenerList* event = value ? onEnabledEvent : onDisabledEvent;
        const std::function<void()>& action = value ? enabledAction : disabledAction;
        // Unlike a button, where the action is a fallback, a toggle runs both the list and the
        // action.
        if (event) {
            event->Invoke();
        }
        if (action) {
            action();
        }
    };
}

WidgetCanvasObject::Control&
WidgetCanvasObject::CreateInputField(std::function<void(const std::string&)> onValueChange) {
    Control& input = controls.emplace_back();
    input.kind = Control::Kind::inputField;
    input.onEditEnd = std::move(onValueChange);
    return input;
}

void WidgetCanvasObject::CreateInfoBox(std::string_view leftText, std::string_view rightText) {
    Control& box = controls.emplace_back();
    box.kind = Control::Kind::infoBox;
    box.text = leftText;
    box.rightText = rightText;
}

void WidgetCanvasObject::CreateInfoBoxButton(std::string_view text, std::string_view buttonText,
                                             std::function<void()> onButtonPressAction) {
    Control& box = controls.emplace_back();
    box.kind = Control::Kind::infoBoxButton;
    box.text = text;
    box.rightText = buttonText;
    box.onPress = std::move(onButtonPressAction);
}

bool WidgetCanvasObject::PressButton(std::string_view text) {
    for (Control& control : controls) {
        const bool button = control.kind == Control::Kind::button && control.text == text;
        // An info-box button is found by the text on its button, which is `rightText`; its `text`
        // is the description beside it.
        const bool infoButton = control.kind == Control::Kind::infoBoxButton && control.rightText == text;
        // A match without a callback is passed over, so a later control with the same label can
        // still be pressed.
        if ((button || infoButton) && control.onPress) {
            control.onPress();
            return true;
        }
    }
    return false;
}

bool WidgetCanvasObject::SetToggle(bool value) {
    for (Control& control : controls) {
        if (control.kind == Control::Kind::toggle) {
            // Setting the value the toggle already has runs nothing but still returns true: the
            // result tells that a toggle exists, not that it changed.
            if (control.toggleValue != value) {
                control.toggleValue = value;
                // CreateToggle always fills `onToggle`, so it is called without the test that
                // `onPress` and `onEditEnd` get. The new value is stored first, so the callback
                // finds the row up to date.
                control.onToggle(value);
            }
            return true;
        }
    }
    return false;
}

bool WidgetCanvasObject::EditInput(const std::string& text) {
    for (Control& control : controls) {
        if (control.kind == Control::Kind::inputField) {
            // Stored before the callback, which may replace it: "abc" typed into the time scale is
            // put here, then overwritten with the current scale.
            control.inputText = text;
            if (control.onEditEnd) {
                control.onEditEnd(text);
            }
            return true;
        }
    }
    return false;
}

// The row has one "toggle" and one "input" entry, so a later control of the same kind replaces the
// earlier value. Info entries are keyed by their left text in the same way.
nlohmann::json WidgetCanvasObject::ToStateDump() const {
    nlohmann::json row = {{"label", label}};
    nlohmann::json buttons = nlohmann::json::array();
    for (const Control& control : controls) {
        switch (control.kind) {
        case Control::Kind::button:
            buttons.push_back(control.text);
            break;
        case Control::Kind::infoBoxButton:
            buttons.push_back(control.rightText);
            // The description is listed with an empty value, since the right-hand text is already
            // among the buttons.
            row["info"][control.text] = "";
            break;
        case Control::Kind::toggle:
            row["toggle"] = control.toggleValue;
            break;
        case Control::Kind::inputField:
            row["input"] = control.inputText;
            break;
        case Control::Kind::infoBox:
            row["info"][control.text] = control.rightText;
            break;
        }
    }
    // A row without buttons has no "buttons" entry at all, rather than an empty array.
    if (!buttons.empty()) {
        row["buttons"] = std::move(buttons);
    }
    return row;
}

} // namespace floorbound
