#pragma once

#include "engine/scene/Scene.h"
#include "engine/tween/Fadeable.h"
#include "engine/tween/TweenRegistration.h"

#include <gtest/gtest.h>

namespace floorbound::testing {

// A scene with a tween system, stepped in frames of a tenth of a second.
struct TweenScene : ::testing::Test {
    static constexpr float frame = 0.1f;
    Scene scene{"tweens"};
    TweenScene() { AddTweenSystem(scene); }
    void Run(int frames) {
        for (int index = 0; index < frames; ++index) {
            scene.RunFrame(frame);
        }
    }
    SceneObject& Create(const char* name = "Target") { return scene.CreateObject(name); }
};

// What an interface image does for a fade: keeps an alpha.
class FadingImage : public Component, public Fadeable {
public:
    float alpha = 1;
    float Alpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }
};

} // namespace floorbound::testing
