#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/debug/CheatToolSettingsHelper.h"
#include "game/debug/WidgetCanvasObject.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace floorbound {

// The development cheat menu: at start it builds one row per enabled widget of its settings, in the
// settings' order; then `openKey` (or a long press in the top-left corner) opens and closes it, drawn
// over the game by the development overlay. Closed, it draws nothing. Input scripts press its buttons
// by label (a toggle row by its own label), open or closed, so that headless runs can use it. Without
// `cheatToolEnabled`, or where development tools are not allowed, the menu removes its object.
class CheatToolMenu : public Component {
public:
    Ref<CheatToolSettingsHelper> settings;
    std::string openKey = "F10";
    // Seconds the pointer is held in the corner before the menu opens, and the corner's side as a
    // share of the screen's shorter side.
    float longPressSeconds = 1.0f;
    float cornerShare = 0.12f;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("settings", settings);
        visit("openKey", openKey);
        visit("longPressSeconds", longPressSeconds);
        visit("cornerShare", cornerShare);
    }

    // Raising it closes the menu; the settings hand it to the buttons that close the menu.
    Event<> closeMenuEvent;

    void Start() override;
    void Update() override;

    void SetSettings(CheatToolSettingsHelper& value) { settings = Ref<CheatToolSettingsHelper>(&value); }
    void SetupCheatToolMenu(CheatToolSettingsHelper& value);
    void Open();
    void Close();
    bool IsOpen() const { return isOpen; }
    // Presses the button labelled `label` (or flips the toggle of the row of that label); false when the
    // menu has none.
    bool PressCheat(std::string_view label);
    const std::vector<std::unique_ptr<WidgetCanvasObject>>& Rows() const { return rows; }

private:
    void WatchOpening();
    // Labels are how clicks, scripts and replays press controls: a label two controls share is
    // reported once at start.
    void WarnOfSharedLabels() const;
    void DrawMenu();

    std::vector<std::unique_ptr<WidgetCanvasObject>> rows;
    // The widget of each row, owned by the settings.
    std::vector<const Widget*> rowWidgets;
    bool isOpen = false;
    std::optional<ListenerId> drawListener;
    // Unscaled time at which the pointer went down in the corner; none while it is not held there.
    std::optional<double> cornerPressStart;
};

} // namespace floorbound
