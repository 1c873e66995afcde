/*
 * Sends two taps straight to the game controller and checks that each one becomes a burst of ten
 * particles at the matching world point. The fixture builds the scene, a tilted camera and an
 * emitter that adds nothing by itself, then links them to the tap effect and the controller. The
 * test runs one frame and compares the particles with the camera's own screen-to-world conversion.
 */
#include "engine/math/Random.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/combat/PlayerTapEffect.h"
#include "game/core/GameController.h"

#include <gtest/gtest.h>

#include <vector>

namespace floorbound::testing {
namespace {

// The game controller, the main camera looking down at the floor as the game's does, and the tap
// effect with an emitter whose particles stand still where they are born.
class TapWorld : public ::testing::Test {
protected:
    TapWorld() {
        // HandleTap is called directly by the test, so it works although the component is
        // disabled.
        controller.SetEnabled(false);
        SceneObject& cameraObject = scene.CreateObject("Main Camera");
        cameraObject.GetTransform().SetPosition(glm::vec3(0, 12, -6));
        cameraObject.GetTransform().SetRotation(glm::quat(glm::radians(glm::vec3(60, 0, 0))));
        camera = &cameraObject.AddComponent<Camera>();

        SceneObject& effectObject = scene.CreateObject("Tap effect");
        emitter = &effectObject.AddComponent<ParticleSystem>();
        // With automatic play and steady emission both off, only a tap can add particles, so the
        // counts below are exact.
        emitter->playOnAwake = false;
        emitter->emission.enabled = false;
        // Ten seconds far outlast the two frames that are run, so no particle dies before it is
        // counted.
        emitter->startLifetime = 10;
        emitter->startSpeed = 0;
        emitter->shape.shapeType = ParticleShapeType::point;
        emitter->simulationSpace = ParticleSimulationSpace::world;
        emitter->Stop();
        tap = &effectObject.AddComponent<PlayerTapEffect>();
        tap->camera = Ref<Camera>(camera);
        tap->particles = Ref<ParticleSystem>(emitter);
        // From black to white, the red channel equals the position on the gradient: position 0.5
        // gives red 0.5.
        tap->color.keys = {{0, glm::vec4(0, 0, 0, 1)}, {1, glm::vec4(1, 1, 1, 1)}};
        controller.playerTap = Ref<PlayerTapEffect>(tap);
    }

    std::vector<Particle> Particles() const {
        std::vector<Particle> particles;
        emitter->GetParticles(particles);
        return particles;
    }

    // Members are built in this order and destroyed in reverse, so the random generator outlives
    // the scene that holds its address.
    Random random{1};
    Scene scene{"taps", [this] {
                    EngineServices services;
                    services.random = &random;
                    return services;
                }()};
    ParticleSimulation& simulation = AddParticleSimulation(scene);
    GameController& controller = scene.CreateObject("GameController").AddComponent<GameController>();
    Camera* camera = nullptr;
    ParticleSystem* emitter = nullptr;
    PlayerTapEffect* tap = nullptr;
};

TEST_F(TapWorld, EachTapBurstsTenParticlesAtItsWorldPointTenUnitsBeforeTheCamera) {
    const glm::vec2 first(100, 200);
    const glm::vec2 second(400, 700);
    controller.HandleTap(first);
    controller.HandleTap(second);
    scene.RunFrame(1.0f / 60.0f);

    const std::vector<Particle> particles = Particles();
    ASSERT_EQ(particles.size(), 20u) << "ten a tap, both taps of the frame";
    const glm::vec3 firstPoint = camera->ScreenToWorldPoint(glm::vec3(first, 10));
    const glm::vec3 secondPoint = camera->ScreenToWorldPoint(glm::vec3(second, 10));
    for (std::size_t index = 0; index < particles.size(); ++index) {
        // Particles are listed in the order of the taps: indices 0 to 9 belong to the first, 10 to
        // 19 to the second.
        const glm::vec3 expected = index < 10 ? firstPoint : secondPoint;
        EXPECT_LT(glm::distance(particles[index].position, expected), 1e-3f) << "particle " << index;
        // Game time 0: the colour is the gradient's at sin(0) × 0.5 + 0.5.
        EXPECT_NEAR(particles[index].startColour.r, 0.5f, 1e-4f) << "particle " << index;
    }
    // The dot product measures depth along the view axis; the straight distance to an off-centre
    // point would be more than 10.
    const Transform& view = camera->GetTransform();
    EXPECT_NEAR(glm::dot(firstPoint - view.Position(), view.Forward()), 10, 1e-3f)
        << "ten units in front of the camera";

    scene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(emitter->ParticleCount(), 20) << "a tap bursts once";
}

} // namespace
} // namespace floorbound::testing
