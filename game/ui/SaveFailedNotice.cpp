/*
 * Raises a notice object on each reported save failure and lowers it again from a timed routine.
 */
#include "game/ui/SaveFailedNotice.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json.hpp>

namespace floorbound {

void SaveFailedNotice::Awake() {
    GetScene().onStateDump.AddListener(
        *this, [this](nlohmann::json& dump) { dump["saveFailedNotice"] = IsShown(); });
}

void SaveFailedNotice::Start() {
    if (notice) {
        notice->SetActive(false);
    }
}

void SaveFailedNotice::Follow(Event<const std::string&>& failures) {
    // Guards against a second listener when the interface is initialised again with the same list.
    if (followed == &failures) {
        return;
    }
    followed = &failures;
    failures.AddListener(*this, [this](const std::string&) { Show(); });
}

void SaveFailedNotice::Show() {
    if (!notice) {
        return;
    }
    notice->SetActive(true);
    // Restarts the timer: with 5 seconds authored, a failure 3 seconds in keeps the notice up
    // until second 8.
    StopRoutine(hiding);
    hiding = StartRoutine(HideLater());
}

bool SaveFailedNotice::IsShown() const {
    return notice && notice->ActiveSelf();
}

Routine SaveFailedNotice::HideLater() {
    co_await RealSeconds(showSeconds);
    if (notice) {
        notice->SetActive(false);
    }
}

} // namespace floorbound
