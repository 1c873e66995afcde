/*
 * Gives the physics tests a ready scene, builders for common objects and two ways to check
 * results. PhysicsScene owns the scene and adds the world to it; its builders create objects there
 * and return references, and Steps then advances that scene. ContactRecorder is a component that
 * turns physics callbacks into text lines in a journal the test supplies. IsNear compares vectors,
 * and PrintTo sits in namespace glm so that argument-dependent lookup finds it when a comparison
 * fails.
 */
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace glm {
// Readable failure messages for the vectors the tests compare.
inline void PrintTo(const vec3& value, std::ostream* stream) {
    *stream << "(" << value.x << ", " << value.y << ", " << value.z << ")";
}
} // namespace glm

namespace floorbound::testing {

// Measures the straight-line distance between the vectors, not each axis, and accepts the limit
// itself. A NaN component makes the comparison false, so the match fails.
MATCHER_P2(IsNear, expected, tolerance,
           "is within " + ::testing::PrintToString(tolerance) + " of " + ::testing::PrintToString(expected)) {
    return glm::length(arg - expected) <= tolerance;
}

// Writes "<label>.<hook>(<other object>)" into a shared journal for every contact hook, and keeps the
// last solid contact it was told about.
class ContactRecorder : public Component {
public:
    ContactRecorder(std::vector<std::string>& journal, std::string label)
        : journal(journal), label(std::move(label)) {}

    void OnTriggerEnter(Collider& other) override {
        Record("OnTriggerEnter", other);
        // Runs after the contact is journalled, so that line comes ahead of those the callback
        // causes. Calling an empty std::function would throw, hence the check.
        if (onTriggerEnter) {
            onTriggerEnter(other);
        }
    }
    void OnTriggerStay(Collider& other) override { Record("OnTriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Record("OnTriggerExit", other); }
    void OnCollisionEnter(const Collision& collision) override {
        Record("OnCollisionEnter", *collision.collider);
        // Set once, at the first enter, while lastCollision is overwritten by later enters and
        // stays.
        if (!firstCollision) {
            firstCollision = collision;
        }
        lastCollision = collision;
    }
    void OnCollisionStay(const Collision& collision) override {
        Record("OnCollisionStay", *collision.collider);
        lastCollision = collision;
    }

    std::function<void(Collider&)> onTriggerEnter;
    std::optional<Collision> firstCollision;
    Collision lastCollision;

private:
    void Record(const char* hook, const Collider& other) {
        journal.push_back(label + "." + hook + "(" + other.Object().Name() + ")");
    }

    // Held by reference so several recorders can share one ordered journal, which must outlive
    // them.
    std::vector<std::string>& journal;
    std::string label;
};

// A scene with a physics world and helpers that build the usual test objects.
struct PhysicsScene {
    // Steps gets one fixed step a frame only while this equals the scene's fixed step.
    static constexpr float step = 0.02f;

    Scene scene;
    // Refers into scene, so scene has to be declared first: members are initialised in declaration
    // order.
    PhysicsWorld& world;

    explicit PhysicsScene(const PhysicsSettings& settings = {})
        : scene("physics test"), world(scene.AddSystem<PhysicsWorld>(settings)) {}

    SceneObject& Object(const std::string& name, const glm::vec3& position, int layer = 0,
                        SceneObject* parent = nullptr) {
        SceneObject& object = scene.CreateObject(name, parent);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        return object;
    }
    // A static box.
    SceneObject& Wall(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                      int layer = 0) {
        SceneObject& wall = Object(name, position, layer);
        wall.AddComponent<BoxCollider>().SetSize(size);
        return wall;
    }
    // A sphere with a dynamic body that ignores gravity.
    SceneObject& Ball(const std::string& name, const glm::vec3& position, float radius, int layer = 0) {
        SceneObject& ball = Object(name, position, layer);
        ball.AddComponent<SphereCollider>().SetRadius(radius);
        ball.AddComponent<Rigidbody>().SetUseGravity(false);
        return ball;
    }
    // Runs frames of exactly one fixed step each.
    void Steps(int count) {
        for (int index = 0; index < count; ++index) {
            scene.RunFrame(step);
        }
    }
};

} // namespace floorbound::testing
