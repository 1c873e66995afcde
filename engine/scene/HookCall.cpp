/*
 * Turns an exception caught from a component hook into one log entry with the hook, the object's
 * path, the component type and the message.
 */
#include "engine/scene/HookCall.h"

#include "engine/core/EngineLog.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace floorbound {

void ReportHookException(const Component& component, const char* hook, const std::exception& exception) {
    EngineLog::Write(LogLevel::exception, std::string(hook) + " of " + component.Object().Path() + " (" +
                                              std::string(component.TypeName()) + "): " + exception.what());
}

} // namespace floorbound
