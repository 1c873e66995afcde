#include "engine/app/EngineSystems.h"

namespace floorbound {

void RegisterEngineTypes(ContentTypes& /*types*/) {}

void AddEngineSystems(Scene& /*scene*/, const ContentLibrary& /*content*/, Window* /*window*/) {}

} // namespace floorbound
