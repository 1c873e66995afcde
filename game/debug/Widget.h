#pragma once

#include "engine/content/ListenerList.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace floorbound {

class CheatToolSettingsHelper;
class WidgetCanvasObject;

// A record of the cheat menu's configuration: one row of the menu. Rows are ordered by `listIndex`,
// whatever list of the settings the widget sits in; a disabled widget gets no row.
class Widget {
public:
    bool widgetEnabled = true;
    std::string widgetDescription;
    std::string widgetLabel;
    std::int32_t listIndex = 0;
    // Kept with the widget for its own use; the menu does not read it.
    std::vector<std::uint8_t> stateBytes;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("widgetEnabled", widgetEnabled);
        visit("widgetDescription", widgetDescription);
        visit("widgetLabel", widgetLabel);
        visit("listIndex", listIndex);
    }

    virtual ~Widget() = default;
    Widget() = default;
    Widget(const Widget&) = default;
    Widget& operator=(const Widget&) = default;

    // The base writes `widgetLabel` into the row's label in the normal font style.
    virtual void Setup(WidgetCanvasObject& row, CheatToolSettingsHelper& settings);
    void SetupWidget(WidgetCanvasObject& row, CheatToolSettingsHelper& settings) { Setup(row, settings); }
    void SetListIndex(std::int32_t index) { listIndex = index; }
    int CompareTo(const Widget& other) const {
        return listIndex < other.listIndex ? -1 : (listIndex > other.listIndex ? 1 : 0);
    }
    // The kind's name in the state dump ("button", "toggle", ...).
    virtual const char* Kind() const = 0;
    // Adds what the widget itself holds to its row in the state dump (the row's controls are there).
    virtual void AddToStateDump(nlohmann::json&) const {}
};

// One button of a button row, bound to authored calls.
struct CheatButton {
    std::string label;
    bool closeMenuOnPress = false;
    ListenerList onPressedEvent;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("label", label);
        visit("closeMenuOnPress", closeMenuOnPress);
        visit("onPressedEvent", onPressedEvent);
    }

    // How the button reads in content errors and tooling.
    std::string AuthoringLabel() const;
};

} // namespace floorbound
