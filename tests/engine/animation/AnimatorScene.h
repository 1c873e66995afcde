/*
 * Gives the animation tests a controller parsed from a JSON string and a small scene to play it
 * in. A test calls Animate() to put an animator on the root object, changes parameters, steps time
 * with Run() and reads the state or the pose.
 */
#pragma once

#include "engine/animation/AnimationRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace floorbound::testing {

// Reads a controller the way the content library reads a settings file.
inline std::unique_ptr<AnimatorController>
ReadController(const std::string& json, ContentErrors& errors,
               const std::string& file = "content/settings/test.json") {
    // Malformed JSON throws here; mistakes in the fields are collected in `errors` instead.
    const nlohmann::json description = nlohmann::json::parse(json);
    ContentContext context{errors, file, nullptr, nullptr};
    JsonFieldReader reader(description, context, "");
    auto controller = std::make_unique<AnimatorController>();
    controller->Fields(reader);
    // "type" is a key that settings files carry but the controller's fields don't include, so it
    // is passed as an exception to the unknown-field check.
    reader.Finish({"type"});
    return controller;
}

// A character made of a root, a body and an arm, animated in frames of a tenth of a second.
struct AnimatorScene : ::testing::Test {
    static constexpr float frame = 0.1f;
    // Members are initialised in this order: the scene creates the objects, and each child needs
    // its parent.
    Scene scene{"animation"};
    SceneObject& hero = scene.CreateObject("Hero");
    SceneObject& body = scene.CreateObject("Body", &hero);
    SceneObject& arm = scene.CreateObject("Arm", &body);
    std::unique_ptr<AnimatorController> controller;

    AnimatorScene() { AddAnimationSystem(scene); }

    Animator& Animate(const std::string& json) {
        ContentErrors errors;
        controller = ReadController(json, errors);
        EXPECT_TRUE(errors.Empty()) << errors.Text();
        auto& animator = hero.AddComponent<Animator>();
        animator.SetController(*controller);
        return animator;
    }
    void Run(int frames) {
        for (int index = 0; index < frames; ++index) {
            scene.RunFrame(frame);
        }
    }
    float ArmPitch() const { return EulerDegreesFromRotation(arm.GetTransform().LocalRotation()).x; }
};

} // namespace floorbound::testing
