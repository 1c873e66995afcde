/*
 * Merges the typed widget lists into one sorted list of pointers for the menu, and splits a mixed
 * list back into them by exact type. Both directions go through ForEachList, so its order decides
 * between widgets of equal index. Info widgets point at this helper's `buildInfo`, which has to be
 * set again whenever their list is refilled.
 */
#include "game/debug/CheatToolSettingsHelper.h"

#include "engine/core/DevLog.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

namespace floorbound {

namespace {

// Runs `action` with each of the helper's six lists and its field name, in the order of its fields.
template <class Action> void ForEachList(CheatToolSettingsHelper& settings, Action&& action) {
    // A list missing here would neither reach the menu nor be refilled by SetupRuntimeSettings.
    action("widgetsButtons", settings.widgetsButtons);
    action("widgetsInfo", settings.widgetsInfo);
    action("widgetOfflineRewards", settings.widgetOfflineRewards);
    action("widgetsUITemplate", settings.widgetsUITemplate);
    action("widgetTimescale", settings.widgetTimescale);
    action("widgetsToggles", settings.widgetsToggles);
}

} // namespace

void CheatToolSettingsHelper::Awake() {
    buildInfo = BuildInfoRuntime::Load(BuildInfoRuntime::BuildFile());
    for (WidgetInfo& info : widgetsInfo) {
        info.buildInfo = &buildInfo;
    }
}

std::vector<Widget*> CheatToolSettingsHelper::GetWidgetList() {
    std::vector<Widget*> widgets;
    ForEachList(*this, [&](const char* field, auto& list) {
        if (debugLog) {
            DevLog::Log("GetWidgetList Getting fields:{0}", field);
        }
        for (auto& widget : list) {
            if (debugLog) {
                DevLog::Log("Trying to add obj:{0}", widget.widgetLabel);
            }
            // The pointer leads into the list's own storage and holds only until that list is
            // resized or refilled.
            widgets.push_back(&widget);
        }
    });
    std::stable_sort(widgets.begin(), widgets.end(),
                     [](const Widget* a, const Widget* b) { return a->CompareTo(*b) < 0; });
    return widgets;
}

void CheatToolSettingsHelper::SetupRuntimeSettings(const std::vector<Widget*>& widgets, bool enabled) {
    cheatToolEnabled = enabled;
    std::int32_t index = 0;
    for (Widget* widget : widgets) {
        if (!widget) {
            break;
        }
        // For A, B, A the indexes end as A 2 and B 1, and both copies of A made below carry 2. For
        // A, null, B only A is kept.
        widget->SetListIndex(index++);
    }
    // Copies first: the widgets may be elements of the lists that are emptied here.
    std::vector<std::unique_ptr<Widget>> copies;
    ForEachList(*this, [&](const char*, auto& list) {
        using Kind = typename std::decay_t<decltype(list)>::value_type;
        for (Widget* widget : widgets) {
            if (!widget) {
                break;
            }
            // The exact match makes the cast valid; a type derived from a listed kind matches no
            // list and is dropped.
            if (typeid(*widget) == typeid(Kind)) {
                copies.push_back(std::make_unique<Kind>(static_cast<const Kind&>(*widget)));
            }
        }
    });
    ForEachList(*this, [&](const char*, auto& list) {
        using Kind = typename std::decay_t<decltype(list)>::value_type;
        list.clear();
        for (const std::unique_ptr<Widget>& copy : copies) {
            if (typeid(*copy) == typeid(Kind)) {
                if (debugLog) {
                    DevLog::Log("Adding widget to the correct list:{0}", copy->Kind());
                }
                list.push_back(static_cast<const Kind&>(*copy));
            }
        }
    });
    for (WidgetInfo& info : widgetsInfo) {
        info.buildInfo = &buildInfo;
    }
}

} // namespace floorbound
