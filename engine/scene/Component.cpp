/*
 * Passes a component's requests on to its owning object and that object's scene, which call the
 * hooks and run the routines. The accessors need an owner; the enabling and routine methods also
 * cope with having none.
 */
#include "engine/scene/Component.h"

#include "engine/core/EngineLog.h"
#include "engine/scene/Scene.h"

namespace floorbound {

Transform& Component::GetTransform() const {
    return owner->GetTransform();
}
Scene& Component::GetScene() const {
    return owner->GetScene();
}
const Time& Component::GetTime() const {
    return owner->GetScene().GetTime();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    // Set before the refresh, since RefreshComponent reads it to choose between enabling and
    // disabling.
    enabled = value;
    if (owner) {
        owner->GetScene().RefreshComponent(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The component's own enabled flag is not asked, so a disabled component on an active object
    // can start routines.
    if (!owner || !owner->ActiveInHierarchy() || destroying) {
        EngineLog::Write(LogLevel::warning,
                         "routine not started: " + (owner ? owner->Path() : std::string("?")) +
                             " is inactive or destroyed");
        return {};
    }
    return owner->GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (owner && handle) {
        owner->GetScene().Routines().Stop(handle);
    }
}

void Component::StopAllRoutines() {
    if (owner) {
        owner->GetScene().Routines().StopAll(*this);
    }
}

} // namespace floorbound
