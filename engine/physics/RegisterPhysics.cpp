/*
 * Connects physics to content and to scenes: one function ties the component and settings types to
 * the names content knows them by, the other looks up the settings record and builds the world
 * from it.
 */
#include "engine/physics/RegisterPhysics.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/EngineLog.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

namespace floorbound {

namespace {
constexpr const char* settingsName = "physics";
}

void RegisterPhysicsTypes(ContentTypes& types) {
    types.RegisterComponent<Rigidbody>("Rigidbody");
    types.RegisterComponent<BoxCollider>("BoxCollider");
    types.RegisterComponent<SphereCollider>("SphereCollider");
    types.RegisterComponent<CapsuleCollider>("CapsuleCollider");
    types.RegisterSettings<PhysicsSettings>("PhysicsSettings");
    types.RegisterSettings<PhysicsMaterial>("PhysicsMaterial");
}

PhysicsWorld& AddPhysicsWorld(Scene& scene, const ContentLibrary& content) {
    // Asking again returns the world already there, without reading the settings a second time.
    if (PhysicsWorld* existing = scene.GetSystem<PhysicsWorld>()) {
        return *existing;
    }
    const SettingsEntry entry = content.FindSettingsEntry(settingsName);
    const auto* settings = content.FindSettings<PhysicsSettings>(settingsName);
    // A record that was found but not as PhysicsSettings is of another type. No record at all
    // passes without a message, and both cases end in the defaults.
    if (entry.record && !settings) {
        EngineLog::Write(LogLevel::error, "settings \"" + std::string(settingsName) + "\" are " +
                                              std::string(entry.typeName) +
                                              ", not PhysicsSettings: physics runs with its defaults");
    }
    return scene.AddSystem<PhysicsWorld>(settings ? *settings : PhysicsSettings{});
}

} // namespace floorbound
