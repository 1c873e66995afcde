/*
 * Restarts tweens by id on a click and reports the total, along with whether the tween is playing
 * when the dump is made.
 */
#include "game/debug/RestartTweenOnClick.h"

#include "engine/core/EngineLog.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

#include <nlohmann/json.hpp>

namespace floorbound {

SceneObject& RestartTweenOnClick::Target() const {
    return target ? *target : Object();
}

void RestartTweenOnClick::OnClick() {
    // One click can reach several tweens: if two share the id, three clicks add up to 6. Zero
    // means the id matched nothing on the target.
    const int reached = Tweens::Restart(Target(), tweenId);
    if (reached == 0) {
        EngineLog::Write(LogLevel::warning, "RestartTweenOnClick on \"" + Object().Path() + "\": \"" +
                                                Target().Path() + "\" has no tween \"" + tweenId + "\"");
    }
    restarts += reached;
}

void RestartTweenOnClick::AddToStateDump(nlohmann::json& gallery) const {
    gallery["tweens"][tweenId] = {{"restarts", restarts},
                                  {"playing", Tweens::Find(Target(), tweenId).IsPlaying()}};
}

} // namespace floorbound
