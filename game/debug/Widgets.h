#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/content/ListenerList.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/debug/BuildInfoRuntime.h"
#include "game/debug/Widget.h"
#include "game/debug/WidgetCanvasObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace floorbound {

// A row of buttons, each raising its authored calls.
class WidgetButton : public Widget {
public:
    std::vector<CheatButton> buttons{CheatButton{}};

    template <class Visitor> void Fields(Visitor& visit) {
        Widget::Fields(visit);
        visit("buttons", buttons);
    }
    void Setup(WidgetCanvasObject& row, CheatToolSettingsHelper& settings) override;
    const char* Kind() const override { return "button"; }
};

// A toggle whose configured state is applied once at start.
class WidgetToggle : public Widget {
public:
    bool toggleValue = false;
    ListenerList OnEnabledEvent;
    ListenerList OnDisabledEvent;

    template <class Visitor> void Fields(Visitor& visit) {
        Widget::Fields(visit);
        visit("toggleValue", toggleValue);
        visit("OnEnabledEvent", OnEnabledEvent);
        visit("OnDisabledEvent", OnDisabledEvent);
    }
    void Setup(WidgetCanvasObject& row, CheatToolSettingsHelper& settings) override;
    const char* Kind() const override { return "toggle"; }
};

// Edits the engine's time scale: typed, reset, or stepped down and up by `steps`.
class WidgetTimeScale : public Widget {
public:
    static constexpr float defaultValue = 1.0f;
    float steps = 0.1f;

    template <class Visitor> void Fields(Visitor& visit) {
        Widget::Fields(visit);
        visit("steps", steps);
    }

    float currentTimeScale = defaultValue;
    WidgetCanvasObject::Control* inputField = nullptr;

    void Setup(WidgetCanvasObject& row, CheatToolSettingsHelper& settings) override;
    // Sets `currentTimeScale` and the engine's time scale to `value`, and shows it in the input.
    void Apply(Scene& scene, float value);
    const char* Kind() const override { return "timeScale"; }
};

// Pretends time has passed while the game was closed: moves the time source's testing offset.
class WidgetOfflineRewards : public Widget {
public:
    std::int32_t timeOffset = 0;
    WidgetCanvasObject* widgetCanvasObject = nullptr;

    void Setup(WidgetCanvasObject& row, CheatToolSettingsHelper& settings) override;
    void AddSeconds(std::int32_t seconds);
    void Reset();
    // " (D:HH:MMm)" of `seconds`.
    static std::string OffsetText(std::int32_t seconds);
    const char* Kind() const override { return "offlineRewards"; }
};

// A toggle that shows an extra interface object made from `uiTemplate` under the menu.
class WidgetSpawnUITemplate : public Widget {
public:
    bool toggleValue = false;
    TemplateRef uiTemplate;

    template <class Visitor> void Fields(Visitor& visit) {
        Widget::Fields(visit);
        visit("toggleValue", toggleValue);
        visit("uiTemplate", uiTemplate);
    }

    Ref<SceneObject> activeUIObject;
    WidgetCanvasObject* widgetCanvasObject = nullptr;

    void Setup(WidgetCanvasObject& row, CheatToolSettingsHelper& settings) override;
    void Activate();
    void Deactivate();
    const char* Kind() const override { return "spawnUITemplate"; }
    // "shown": whether the object made from the template is there and active.
    void AddToStateDump(nlohmann::json& row) const override;
};

// The product, version, build and device.
class WidgetInfo : public Widget {
public:
    // The build's own information, written by the build; unset in a bare test scene.
    const BuildInfoRuntime* buildInfo = nullptr;

    void Setup(WidgetCanvasObject& row, CheatToolSettingsHelper& settings) override;
    const char* Kind() const override { return "info"; }
};

} // namespace floorbound
