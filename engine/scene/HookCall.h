#pragma once

#include "engine/scene/Component.h"

#include <exception>

namespace floorbound {

// Logs an exception that escaped a component's hook; the caller goes on with the next component.
void ReportHookException(const Component& component, const char* hook, const std::exception& exception);

// Calls one hook of a component so that no exception escapes into the engine's loop or a system's
// dispatch: an exception is logged with the hook, the object's path and the component's type.
template <class Call> void CallHook(const Component& component, const char* hook, Call&& call) {
    try {
        call();
    } catch (const std::exception& exception) {
        ReportHookException(component, hook, exception);
    }
}

} // namespace floorbound
