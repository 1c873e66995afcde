/*
 * Supplies the default row setup, which sets only the label, and a button's display text, with a
 * placeholder for an empty label.
 */
#include "game/debug/Widget.h"

#include "game/debug/WidgetCanvasObject.h"

namespace floorbound {

void Widget::Setup(WidgetCanvasObject& row, CheatToolSettingsHelper&) {
    row.SetWidgetLabel(widgetLabel, WidgetCanvasObject::FontStyle::normal);
}

std::string CheatButton::AuthoringLabel() const {
    return "Cheat Button: " + (label.empty() ? std::string("(label not set)") : label);
}

} // namespace floorbound
