/*
 * Builds one row per enabled widget at start, then turns keys, clicks and scripted labels into
 * presses on those rows. Drawing is mostly kept apart from acting: DrawMenu runs from the
 * overlay's draw event and queues a clicked label as input, and Update later takes the labels and
 * hands them to PressCheat. Text fields are the exception, calling their edit callback while they
 * are drawn. `rows` and `rowWidgets` are filled side by side and share their indexes, which the
 * state dump relies on.
 */
#include "game/debug/CheatToolMenu.h"

#include "engine/core/EngineLog.h"
#include "engine/input/Input.h"
#include "engine/overlay/DebugOverlay.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <imgui.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <set>

namespace floorbound {

namespace {

// Share of the screen's height the open menu covers, from the top.
constexpr float menuHeightShare = 0.72f;

// Draws one row's controls after its label, wrapping buttons onto new lines as the window fills. A
// click presses the control through `press` by its label, as an input script does.
void DrawControls(WidgetCanvasObject& row, const std::function<void(const std::string&)>& press) {
    const ImGuiStyle& style = ImGui::GetStyle();
    const float right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
    bool firstButton = true;
    int index = 0;
    for (WidgetCanvasObject::Control& control : row.Controls()) {
        // ImGui derives ids from labels, so the index keeps equal texts in one row apart, as well
        // as the fixed ids "###toggle" and "##value".
        ImGui::PushID(index++);
        using Kind = WidgetCanvasObject::Control::Kind;
        switch (control.kind) {
        case Kind::button: {
            const float width = ImGui::CalcTextSize(control.text.c_str()).x + style.FramePadding.x * 2;
            // ImGui has already moved to a new line after the last item, so only a button that
            // fits is pulled back. With `right` 800, a last edge of 700 and spacing 8, a width of
            // 90 ends at 798 and stays; 92 ends at 800 and wraps.
            if (!firstButton && ImGui::GetItemRectMax().x + style.ItemSpacing.x + width < right) {
                ImGui::SameLine();
            }
            firstButton = false;
            if (ImGui::Button(control.text.c_str())) {
                press(control.text);
            }
            break;
        }
        case Kind::toggle: {
            // The checkbox flips only this copy. Just the part from ### on forms its id, so
            // changing between the two texts keeps it the same item.
            bool value = control.toggleValue;
            // A toggle is pressed by its row's label; it flips when the press arrives.
            if (ImGui::Checkbox(value ? "on###toggle" : "off###toggle", &value)) {
                press(row.Label());
            }
            break;
        }
        case Kind::inputField: {
            std::array<char, 64> text{};
            // Copies at most 63 characters; the zeroed last byte stays as the terminator, so
            // longer text is cut.
            std::strncpy(text.data(), control.inputText.c_str(), text.size() - 1);
            ImGui::SetNextItemWidth(ImGui::CalcTextSize("00000.0").x + style.FramePadding.x * 2);
            ImGui::InputText("##value", text.data(), text.size(), ImGuiInputTextFlags_CharsDecimal);
            // The callback runs once, when a changed field is left; until then the typed text is
            // only stored in the control.
            if (ImGui::IsItemDeactivatedAfterEdit()) {
                control.inputText = text.data();
                control.onEditEnd(control.inputText);
            } else if (ImGui::IsItemActive()) {
                control.inputText = text.data();
            }
            ImGui::SameLine();
            break;
        }
        case Kind::infoBox:
            ImGui::TextUnformatted(control.text.c_str());
            ImGui::SameLine();
            ImGui::TextDisabled("%s", control.rightText.c_str());
            break;
        case Kind::infoBoxButton:
            ImGui::TextUnformatted(control.text.c_str());
            ImGui::SameLine();
            if (ImGui::SmallButton(control.rightText.c_str())) {
                press(control.rightText);
            }
            break;
        }
        ImGui::PopID();
    }
}

} // namespace

void CheatToolMenu::Start() {
    if (settings) {
        SetupCheatToolMenu(*settings);
    }
}

void CheatToolMenu::SetupCheatToolMenu(CheatToolSettingsHelper& value) {
    SetSettings(value);
    // Set before the loop below, because SetupWidget is given `value` and may take the event from
    // it.
    value.CloseMenuEvent = &closeMenuEvent;
    closeMenuEvent.AddListener(*this, [this] { Close(); });
    if (!value.IsCheatToolEnabled() || !GetScene().Services().cheatsAllowed) {
        GetScene().Destroy(Object());
        return;
    }
    // Skipped widgets get no row, so a row's index can differ from its place in the list: with the
    // second of three disabled, the third becomes row 1.
    for (Widget* widget : value.GetWidgetList()) {
        if (!widget->widgetEnabled) {
            continue;
        }
        auto& row = rows.emplace_back(std::make_unique<WidgetCanvasObject>(GetScene(), Object()));
        // Points into the settings' lists, which must not be resized or refilled while the menu
        // uses its rows.
        rowWidgets.push_back(widget);
        widget->SetupWidget(*row, value);
    }
    WarnOfSharedLabels();
    GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) {
        nlohmann::json widgets = nlohmann::json::array();
        for (std::size_t index = 0; index < rows.size(); ++index) {
            nlohmann::json row = rows[index]->ToStateDump();
            row["kind"] = rowWidgets[index]->Kind();
            rowWidgets[index]->AddToStateDump(row);
            widgets.push_back(std::move(row));
        }
        dump["cheatMenu"] = {{"open", isOpen}, {"widgets", std::move(widgets)}};
    });
}

void CheatToolMenu::WarnOfSharedLabels() const {
    std::set<std::string, std::less<>> labels;
    const auto add = [&labels](const std::string& label) {
        if (!labels.insert(label).second) {
            EngineLog::Write(LogLevel::warning, "the cheat menu has two controls labelled \"" + label +
                                                    "\": clicks, scripts and replays press the first");
        }
    };
    for (const std::unique_ptr<WidgetCanvasObject>& row : rows) {
        for (const WidgetCanvasObject::Control& control : row->Controls()) {
            using Kind = WidgetCanvasObject::Control::Kind;
            // Each kind adds the same text that DrawControls passes to `press`. Input fields and
            // plain info boxes are left out, as they are not pressed by label. Three controls
            // sharing a label give two warnings.
            if (control.kind == Kind::button) {
                add(control.text);
            } else if (control.kind == Kind::infoBoxButton) {
                add(control.rightText);
            } else if (control.kind == Kind::toggle) {
                add(row->Label());
            }
        }
    }
}

void CheatToolMenu::Update() {
    const Input* input = GetScene().Services().input;
    if (!input) {
        return;
    }
    if (input->KeyDown(openKey)) {
        if (isOpen) {
            Close();
        } else {
            Open();
        }
    }
    // Comes after the key check, so a menu the key has just opened also drops a corner press in
    // progress.
    WatchOpening();
    for (const std::string& label : input->CheatsPressed()) {
        if (!PressCheat(label)) {
            EngineLog::Write(LogLevel::error, "the cheat menu has no button \"" + label + "\"");
        }
    }
}

void CheatToolMenu::WatchOpening() {
    // Needs an input service; Update has already returned when there is none.
    const Input& input = *GetScene().Services().input;
    const auto* render = GetScene().GetSystem<RenderSystem>();
    if (isOpen || !render || !input.PointerHeld()) {
        cornerPressStart.reset();
        return;
    }
    const glm::vec2 screen = render->ScreenSize();
    // On a 1080 by 1920 screen a share of 0.12 gives 129.6, so the pointer must have x up to 129.6
    // and y from 1790.4.
    const float corner = std::min(screen.x, screen.y) * cornerShare;
    const glm::vec2 pointer = input.PointerPosition();
    // The top-left corner; screen positions grow upwards from the bottom.
    const bool inCorner = pointer.x <= corner && pointer.y >= screen.y - corner;
    const double now = GetScene().GetTime().UnscaledTime();
    if (!inCorner) {
        cornerPressStart.reset();
        return;
    }
    // Timing starts on the first held frame inside the corner, also when the pointer slides in;
    // letting go or leaving starts it over.
    if (!cornerPressStart) {
        cornerPressStart = now;
    } else if (now - *cornerPressStart >= longPressSeconds) {
        cornerPressStart.reset();
        Open();
    }
}

void CheatToolMenu::Open() {
    if (isOpen) {
        return;
    }
    // Set even without an overlay: the menu then counts as open but is not drawn.
    isOpen = true;
    if (DebugOverlay* overlay = GetScene().Services().debugOverlay) {
        drawListener = overlay->onDraw.AddListener(*this, [this] { DrawMenu(); });
    }
}

void CheatToolMenu::Close() {
    if (!isOpen) {
        return;
    }
    isOpen = false;
    if (DebugOverlay* overlay = GetScene().Services().debugOverlay; overlay && drawListener) {
        overlay->onDraw.RemoveListener(*drawListener);
    }
    drawListener.reset();
}

// Buttons of all rows are tried before any toggle, so a button wins over a toggle row of the same
// label even when it stands lower.
bool CheatToolMenu::PressCheat(std::string_view label) {
    for (const std::unique_ptr<WidgetCanvasObject>& row : rows) {
        if (row->PressButton(label)) {
            return true;
        }
    }
    for (const std::unique_ptr<WidgetCanvasObject>& row : rows) {
        if (row->Label() == label) {
            for (const WidgetCanvasObject::Control& control : row->Controls()) {
                if (control.kind == WidgetCanvasObject::Control::Kind::toggle) {
                    // The toggle's own result is returned, so a refused flip looks to the caller
                    // like a label that was not found.
                    return row->SetToggle(!control.toggleValue);
                }
            }
        }
    }
    return false;
}

void CheatToolMenu::DrawMenu() {
    const ImGuiIO& io = ImGui::GetIO();
    // The overlay draws after the frame: a click is pressed as the next frame's input, so that a
    // recording keeps it as the same action a script's cheat is, in the frame it took effect.
    Input* input = GetScene().Services().input;
    const auto press = [this, input](const std::string& label) {
        // Without an input service Update takes no queued labels, so the click is pressed at once.
        if (input) {
            input->QueueCheat(label);
        } else {
            PressCheat(label);
        }
    };
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x, io.DisplaySize.y * menuHeightShare));
    bool open = true;
    if (ImGui::Begin("Cheats", &open,
                     ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse)) {
        int index = 0;
        for (const std::unique_ptr<WidgetCanvasObject>& row : rows) {
            ImGui::PushID(index++);
            // Bold uses the second loaded font and falls back to the current one when there is no
            // second. The flag is kept so that PushFont and PopFont stay paired.
            const bool bold =
                row->LabelStyle() == WidgetCanvasObject::FontStyle::bold && io.Fonts->Fonts.Size > 1;
            if (bold) {
                ImGui::PushFont(io.Fonts->Fonts[1]);
            }
            if (!row->Label().empty()) {
                ImGui::TextUnformatted(row->Label().c_str());
            }
            if (bold) {
                ImGui::PopFont();
            }
            DrawControls(*row, press);
            ImGui::Separator();
            ImGui::PopID();
        }
    }
    // ImGui requires End even when Begin returned false, so it stands outside the condition.
    ImGui::End();
    // ImGui clears `open` when the window's close button is clicked; closing waits until the
    // window is finished.
    if (!open) {
        Close();
    }
}

} // namespace floorbound
