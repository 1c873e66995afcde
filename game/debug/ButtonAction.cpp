/*
 * Connects a button's click and the scene's state dump to the two hooks a subclass supplies;
 * without a button neither is connected.
 */
#include "game/debug/ButtonAction.h"

#include "engine/core/EngineLog.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

namespace floorbound {

void ButtonAction::Awake() {
    if (!button) {
        button = Ref<Button>(GetComponent<Button>());
    }
    if (!button) {
        EngineLog::Write(LogLevel::error,
                         std::string(TypeName()) + " on \"" + Object().Path() +
                             "\" has no button: author \"button\" or add a Button to its object");
        return;
    }
    button->onClick.AddListener(*this, [this] { OnClick(); });
    // Indexing creates "gallery" when it is absent, so several actions share one object.
    GetScene().onStateDump.AddListener(*this,
                                       [this](nlohmann::json& dump) { AddToStateDump(dump["gallery"]); });
}

} // namespace floorbound
