/*
 * Decides on waking whether the object may stay: without permission for cheats it is destroyed and
 * the log line is skipped.
 */
#include "game/debug/DebugOnly.h"

#include "engine/core/EngineLog.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace floorbound {

void DebugOnly::Awake() {
    if (!GetScene().Services().cheatsAllowed) {
        GetScene().Destroy(Object());
        return;
    }
    EngineLog::Write(LogLevel::info,
                     "[Debug Only] object '" + Object().Name() + "' is present and enabled in this build.");
}

} // namespace floorbound
