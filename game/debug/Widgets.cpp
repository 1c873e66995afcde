/*
 * Each widget's Setup fills its row with controls whose callbacks point back into the widget or
 * its listener lists. Widgets and rows therefore have to stay in place while the menu is usable.
 * The toggles apply their configured state during Setup, while the time scale and offline reward
 * widgets change the engine only when a control is used. Both of these write the resulting value
 * back into the row, so it shows the current state.
 */
#include "game/debug/Widgets.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/DevLog.h"
#include "engine/scene/Scene.h"
#include "engine/services/AppInfo.h"
#include "engine/services/Clipboard.h"
#include "engine/services/TimeSource.h"
#include "game/debug/CheatToolSettingsHelper.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>

namespace floorbound {

namespace {

constexpr std::int32_t secondsPerMinute = 60;
constexpr std::int32_t secondsPerHour = 3600;
constexpr std::int32_t secondsPerDay = 86400;

// A float in the player-independent "C" form; nothing when the whole text is not one.
std::optional<float> ParseFloat(std::string_view text) {
    float value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that does not fit, so the end check is what rejects
    // "1.5x". Empty text fails through the error code.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string OneDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

} // namespace

void WidgetButton::Setup(WidgetCanvasObject& row, CheatToolSettingsHelper& settings) {
    Widget::Setup(row, settings);
    for (const CheatButton& button : buttons) {
        // The row keeps the address of this entry's event list, so `buttons` must not be resized
        // or replaced while the row is in use. The close event is passed for every button; the
        // flag decides whether it is raised.
        row.CreateButton(button.label, button.closeMenuOnPress, &button.onPressedEvent, {},
                         settings.CloseMenuEvent);
    }
}

void WidgetToggle::Setup(WidgetCanvasObject& row, CheatToolSettingsHelper& settings) {
    Widget::Setup(row, settings);
    row.CreateToggle(toggleValue, &OnEnabledEvent, &OnDisabledEvent, {}, {});
    // The configured state is applied once at start.
    (toggleValue ? OnEnabledEvent : OnDisabledEvent).Invoke();
}

void WidgetTimeScale::Setup(WidgetCanvasObject& row, CheatToolSettingsHelper& settings) {
    Widget::Setup(row, settings);
    Scene& scene = row.GetScene();
    // The returned pointer stays good although the three buttons are added after the field,
    // because the row never moves its controls.
    inputField = &row.CreateInputField([this, &scene](const std::string& text) {
        // Text that is no number changes nothing.
        if (const std::optional<float> value = ParseFloat(text)) {
            Apply(scene, *value);
        } else if (inputField) {
            // The field has already taken the typed text, so the last applied scale is written
            // over it.
            inputField->inputText = OneDecimal(currentTimeScale);
        }
    });
    row.CreateButton(
        "reset", false, nullptr, [this, &scene] { Apply(scene, defaultValue); }, nullptr);
    // Steps start from the scale last read back from the engine, including a typed one: with
    // `steps` at 0.1, 2.0 goes to 1.9.
    row.CreateButton(
        "-", false, nullptr, [this, &scene] { Apply(scene, currentTimeScale - steps); }, nullptr);
    row.CreateButton(
        "+", false, nullptr, [this, &scene] { Apply(scene, currentTimeScale + steps); }, nullptr);
    // This sets only what the widget shows; the engine's scale is first touched by Apply.
    currentTimeScale = defaultValue;
    inputField->inputText = OneDecimal(currentTimeScale);
}

void WidgetTimeScale::Apply(Scene& scene, float value) {
    // The engine keeps no negative scale; the widget shows what the game runs at.
    scene.GetTime().SetTimeScale(value);
    currentTimeScale = scene.GetTime().TimeScale();
    if (inputField) {
        inputField->inputText = OneDecimal(currentTimeScale);
    }
}

void WidgetOfflineRewards::Setup(WidgetCanvasObject& row, CheatToolSettingsHelper&) {
    widgetCanvasObject = &row;
    // The label is set here instead of through the base Setup, so that the offset can follow it.
    row.SetWidgetLabel(widgetLabel + OffsetText(0), WidgetCanvasObject::FontStyle::normal);
    row.CreateButton(
        "0", false, nullptr, [this] { Reset(); }, nullptr);
    row.CreateButton(
        "+30m", false, nullptr, [this] { AddSeconds(30 * secondsPerMinute); }, nullptr);
    row.CreateButton(
        "+1h", false, nullptr, [this] { AddSeconds(secondsPerHour); }, nullptr);
    row.CreateButton(
        "+1d", false, nullptr, [this] { AddSeconds(secondsPerDay); }, nullptr);
}

void WidgetOfflineRewards::AddSeconds(std::int32_t seconds) {
    timeOffset += seconds;
    if (widgetCanvasObject) {
        if (TimeSource* timeSource = widgetCanvasObject->GetScene().Services().timeSource) {
            // The whole total is passed, negated, not just this step: "+1h" followed by "+30m"
            // gives 3600 + 1800 = 5400, so -5400 seconds.
            timeSource->SetTestingOffset(std::chrono::seconds(-timeOffset));
        }
        widgetCanvasObject->SetWidgetLabel(widgetLabel + OffsetText(timeOffset),
                                           WidgetCanvasObject::FontStyle::normal);
    }
}

void WidgetOfflineRewards::Reset() {
    timeOffset = 0;
    // Adding nothing sends the cleared total to the time source and the label by the usual path.
    AddSeconds(0);
}

// For 95400 seconds, days are 1, the remaining 9000 give 2 hours, and the 1800 beyond full hours
// give 30 minutes: " (1:02:30m)". Seconds short of a full minute are dropped.
std::string WidgetOfflineRewards::OffsetText(std::int32_t seconds) {
    const std::int32_t days = seconds / secondsPerDay;
    const std::int32_t hours = seconds % secondsPerDay / secondsPerHour;
    const std::int32_t minutes = seconds % secondsPerHour / secondsPerMinute;
    char text[48];
    std::snprintf(text, sizeof text, " (%d:%02d:%02dm)", days, hours, minutes);
    return text;
}

void WidgetSpawnUITemplate::Setup(WidgetCanvasObject& row, CheatToolSettingsHelper& settings) {
    Widget::Setup(row, settings);
    widgetCanvasObject = &row;
    row.CreateToggle(
        toggleValue, nullptr, nullptr, [this] { Activate(); }, [this] { Deactivate(); });
    // The toggle's callbacks run only on a change, so the configured state is applied by hand.
    // `widgetCanvasObject` must be set by now, because Activate creates the object through it.
    if (toggleValue) {
        Activate();
    } else {
        Deactivate();
    }
}

void WidgetSpawnUITemplate::Activate() {
    // An object made earlier is switched on again instead of being created anew, so turning the
    // toggle off and on does not pile up copies.
    if (activeUIObject) {
        activeUIObject->SetActive(true);
        return;
    }
    if (!uiTemplate || !widgetCanvasObject) {
        DevLog::LogWarning("WidgetSpawnUITemplate \"{0}\" has no uiTemplate to show", widgetLabel);
        return;
    }
    Scene& scene = widgetCanvasObject->GetScene();
    const ContentLibrary* content = scene.Services().content;
    SceneObject* created = content ? content->Instantiate(scene, *uiTemplate, glm::vec3(0),
                                                          glm::quat(1, 0, 0, 0), &widgetCanvasObject->Root())
                                   : nullptr;
    // Without a content library, or when nothing was created, the reference stays empty and the
    // next activation tries again.
    if (created) {
        // Placed first among the children of the menu's root.
        created->GetTransform().SetSiblingIndex(0);
        activeUIObject = Ref<SceneObject>(created);
    }
}

void WidgetSpawnUITemplate::Deactivate() {
    if (activeUIObject) {
        activeUIObject->SetActive(false);
    }
}

void WidgetSpawnUITemplate::AddToStateDump(nlohmann::json& row) const {
    row["shown"] = activeUIObject && activeUIObject->ActiveInHierarchy();
}

void WidgetInfo::Setup(WidgetCanvasObject& row, CheatToolSettingsHelper&) {
    // The heading is fixed; the configured `widgetLabel` is not used for this row.
    row.SetWidgetLabel("Additional Info:", WidgetCanvasObject::FontStyle::bold);
    Scene& scene = row.GetScene();
    const AppInfo* appInfo = scene.Services().appInfo;
    // Without app info the boxes are still made, with an empty right side, so the row keeps its
    // layout.
    row.CreateInfoBox("Project Name:", appInfo ? appInfo->ProductName() : "");
    row.CreateInfoBox("Version:", appInfo ? appInfo->Version() : "");
    if (buildInfo && buildInfo->IsDataSet()) {
        row.CreateInfoBox("Build date:", buildInfo->BuildDate());
        // Held as strings of their own because the copy callback captures them and runs long after
        // Setup has returned.
        const std::string branch = buildInfo->CurrentBranch();
        const std::string commit = buildInfo->GitCommitHash();
        // The row shows at most the first eight characters of the hash, while the clipboard gets
        // all of it. A shorter hash is shown whole.
        row.CreateInfoBoxButton("Git:" + branch + " [" + commit.substr(0, 8) + "]", "copy to clipboard",
                                [&scene, branch, commit] {
                                    if (Clipboard* clipboard = scene.Services().clipboard) {
                                        static_cast<void>(
                                            clipboard->SetText("Git:" + branch + "[" + commit + "]"));
                                    }
                                });
    } else {
        row.CreateInfoBox("Build info could not be found.", "");
    }
    row.CreateInfoBox("Operating System:", appInfo ? appInfo->OperatingSystem() : "");
    row.CreateInfoBox("Device:", appInfo ? appInfo->DeviceModel() : "");
}

} // namespace floorbound
