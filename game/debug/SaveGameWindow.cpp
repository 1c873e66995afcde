/*
 * Show copies every key and value of the save store into `entries` and hooks Draw onto the debug
 * overlay's draw event, and Hide unhooks it. The listener id doubles as the shown state. Draw
 * reads only the copied list, so changes to the save appear after the next Show.
 */
#include "game/debug/SaveGameWindow.h"

#include "engine/content/ComponentOperations.h"
#include "engine/overlay/DebugOverlay.h"
#include "engine/scene/Scene.h"
#include "game/core/GameController.h"
#include "game/debug/StoredValueText.h"
#include "game/persistence/CustomSaveHandler.h"

#include <imgui.h>

namespace floorbound {

namespace {
// Share of the screen's height from the top at which the window starts: below the cheat menu.
constexpr float windowTopShare = 0.72f;
} // namespace

void SaveGameWindow::RegisterOperations() {
    RegisterOperation<SaveGameWindow>("Show", &SaveGameWindow::Show);
    RegisterOperation<SaveGameWindow>("Hide", &SaveGameWindow::Hide);
}

// Calling it while the window is open rereads the store but adds no second listener.
void SaveGameWindow::Show() {
    entries.clear();
    GameController* game = BaseGameController::gameController.Get();
    // Without a controller, or with a save handler of another type, the list stays empty and the
    // window can still open.
    if (auto* store = game ? dynamic_cast<CustomSaveHandler*>(game->saveGame.Get()) : nullptr) {
        for (const std::string& key : store->Keys()) {
            entries.emplace_back(key, ShownStoredValue(store->GetString(key, "")));
        }
    }
    DebugOverlay* overlay = GetScene().Services().debugOverlay;
    if (overlay && !drawListener) {
        drawListener = overlay->onDraw.AddListener(*this, [this] { Draw(); });
    }
}

void SaveGameWindow::Hide() {
    if (DebugOverlay* overlay = GetScene().Services().debugOverlay; overlay && drawListener) {
        overlay->onDraw.RemoveListener(*drawListener);
    }
    // Cleared even when there is no overlay, so IsShown turns false either way.
    drawListener.reset();
}

void SaveGameWindow::Draw() {
    const ImGuiIO& io = ImGui::GetIO();
    // On a display 1000 high the window starts at 720 and fills the remaining 280.
    const float top = io.DisplaySize.y * windowTopShare;
    ImGui::SetNextWindowPos(ImVec2(0, top));
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x, io.DisplaySize.y - top));
    if (ImGui::Begin("Save game", nullptr,
                     ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                         ImGuiWindowFlags_HorizontalScrollbar)) {
        for (const auto& [key, value] : entries) {
            ImGui::TextColored(ImVec4(1.0f, 0.85f, 0.4f, 1.0f), "%s", key.c_str());
            ImGui::TextWrapped("%s", value.c_str());
        }
    }
    // ImGui wants an End for every Begin, even one that returned false, so this stays outside the
    // condition.
    ImGui::End();
}

} // namespace floorbound
