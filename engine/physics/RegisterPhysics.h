#pragma once

namespace floorbound {

class ContentLibrary;
class ContentTypes;
class PhysicsWorld;
class Scene;

// Registers the physics components (Rigidbody, BoxCollider, SphereCollider, CapsuleCollider) and settings
// types (PhysicsSettings, PhysicsMaterial) for content. Call once, before content loads.
void RegisterPhysicsTypes(ContentTypes& types);

// Adds the physics world to the scene, configured from the content's settings named "physics" (defaults
// when there are none; an error is logged when they are of another type). Call before objects with
// colliders are built. A scene that has a world already keeps it.
PhysicsWorld& AddPhysicsWorld(Scene& scene, const ContentLibrary& content);

} // namespace floorbound
