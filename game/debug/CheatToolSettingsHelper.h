#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/debug/BuildInfoRuntime.h"
#include "game/debug/Widgets.h"

#include <vector>

namespace floorbound {

// The cheat menu's configuration: one list per kind of widget, merged into one menu ordered by each
// widget's `listIndex`. The menu exists only when `cheatToolEnabled` is set.
class CheatToolSettingsHelper : public Component {
public:
    bool cheatToolEnabled = false;
    bool debugLog = false;
    std::vector<WidgetButton> widgetsButtons;
    std::vector<WidgetInfo> widgetsInfo;
    std::vector<WidgetOfflineRewards> widgetOfflineRewards;
    std::vector<WidgetSpawnUITemplate> widgetsUITemplate;
    std::vector<WidgetTimeScale> widgetTimescale;
    std::vector<WidgetToggle> widgetsToggles;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("cheatToolEnabled", cheatToolEnabled);
        visit("debugLog", debugLog);
        visit("widgetsButtons", widgetsButtons);
        visit("widgetsInfo", widgetsInfo);
        visit("widgetOfflineRewards", widgetOfflineRewards);
        visit("widgetsUITemplate", widgetsUITemplate);
        visit("widgetTimescale", widgetTimescale);
        visit("widgetsToggles", widgetsToggles);
    }

    // Set by the menu to its own close event; buttons that close the menu raise it.
    Event<>* CloseMenuEvent = nullptr;
    // Read from the build's own file when the helper wakes; the info widgets show it.
    BuildInfoRuntime buildInfo;

    bool IsCheatToolEnabled() const { return cheatToolEnabled; }
    void Awake() override;

    // Every widget of the six lists, each list in its order, then sorted by `listIndex` (stable: equal
    // indexes keep the order of the lists). The widgets stay owned by the lists.
    std::vector<Widget*> GetWidgetList();
    // Gives `widgets` the indexes 0, 1, 2, ... up to the first null entry and puts each into the list
    // of its exact kind, emptying the lists first.
    void SetupRuntimeSettings(const std::vector<Widget*>& widgets, bool enabled);
};

} // namespace floorbound
