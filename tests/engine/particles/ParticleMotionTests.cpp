/*
 * Exercises particle motion end to end: gravity, bounces off the ground and colliders, lifetime
 * curves, simulation space and single emissions. A test takes an idle emitter from
 * ParticleTestScene, sets it up, emits by hand and, where motion matters, advances the scene in
 * frames of 1/64 s. Results come back as copies of the live particles or as the Billboard the
 * emitter derives from one, while collisions arrive through a listener that fills a local vector.
 * Frames add up within a scene, so expected values depend on the total run so far.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/particles/ParticleTestScene.h"

#include <gtest/gtest.h>

namespace floorbound {
namespace {

using namespace floorbound::testing;

// Copies the live particles out and hands back the first. The count is checked with EXPECT because
// gtest's ASSERT macros need a function returning void; an empty list falls back to a default
// Particle, so the test fails on the count without reading past the end.
Particle OnlyParticle(const ParticleSystem& emitter) {
    std::vector<Particle> live;
    emitter.GetParticles(live);
    EXPECT_EQ(live.size(), 1u);
    return live.empty() ? Particle{} : live[0];
}

TEST(ParticleMotion, GravityPullsByTheModifierTimesTheWorldsGravity) {
    struct Case {
        const char* name;
        bool withPhysics;
        float modifier;
        float expectedFallSpeed;
    };
    // With no PhysicsWorld in the scene the pull is 9.81, so a modifier of 0.5 gives 4.905. With
    // one, its own setting counts: 3 times a modifier of 2 gives 6.
    for (const Case& test : {Case{"standard gravity", false, 1, 9.81f}, Case{"half", false, 0.5f, 4.905f},
                             Case{"none", false, 0, 0}, Case{"the physics world's", true, 2, 6}}) {
        SCOPED_TRACE(test.name);
        ParticleTestScene particles;
        if (test.withPhysics) {
            PhysicsSettings settings;
            settings.gravity = glm::vec3(0, -3, 0);
            particles.scene.AddSystem<PhysicsWorld>(settings);
        }
        // The height of 100 is absent from the expected position because the emitter keeps its
        // default space, in which a particle's position is relative to the emitter.
        ParticleSystem& emitter = particles.Emitter(glm::vec3(0, 100, 0));
        emitter.gravityModifier = test.modifier;
        emitter.Emit(1);
        // 64 frames make exactly one second, so the speed reached equals the acceleration in
        // number.
        particles.Frames(64);
        const Particle particle = OnlyParticle(emitter);
        EXPECT_NEAR(particle.velocity.y, -test.expectedFallSpeed, 1e-3f);
        // Velocity first, then position, each step: a fall of g t² (n + 1) / 2n after n steps.
        EXPECT_NEAR(particle.position.y, -test.expectedFallSpeed * 65.0f / 128.0f, 1e-3f);
        EXPECT_EQ(particle.velocity.x, 0);
    }
}

TEST(ParticleMotion, ParticlesBounceOffTheGroundAndLoseLifetime) {
    ParticleTestScene particles;
    ParticleSystem& emitter = particles.Emitter(glm::vec3(0, 1, 0));
    emitter.simulationSpace = ParticleSimulationSpace::world;
    emitter.gravityModifier = 1;
    // Half the size is the collision radius, so the centre should stop 0.1 above the ground at y =
    // 0.
    emitter.startSize = 0.2f;
    emitter.collision.enabled = true;
    emitter.collision.bounce = 0.5f;
    emitter.collision.lifetimeLoss = 0.25f;
    std::vector<ParticleCollisionEvent> hits;
    emitter.onParticleCollision.AddListener([&](const ParticleCollisionEvent& hit) { hits.push_back(hit); });
    emitter.Emit(ParticleEmitParams{.velocity = glm::vec3(1, 0, 0)});

    float lowest = 1;
    float speedBefore = 0;
    float speedAfter = 0;
    int frames = 0;
    // Stops after the frame with the first hit, so the two speeds lie on either side of the
    // bounce. The increment still runs after that frame, so frames includes it. A drop of 0.9
    // takes about 27 frames, well within the limit of 64.
    for (; frames < 64 && hits.empty(); ++frames) {
        speedBefore = OnlyParticle(emitter).velocity.y;
        particles.Frames(1);
        lowest = std::min(lowest, OnlyParticle(emitter).position.y);
        speedAfter = OnlyParticle(emitter).velocity.y;
    }
    ASSERT_EQ(hits.size(), 1u) << "falls a metre in under a second";
    EXPECT_GE(lowest, 0.1f - 1e-5f) << "rests on the ground by its radius";
    EXPECT_EQ(hits[0].normal, glm::vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(hits[0].point.y, 0);
    // The ground is a plane of the particle system's own, not a collider; this scene has no
    // PhysicsWorld at all.
    EXPECT_FALSE(hits[0].collider);
    // Gravity for the frame is added before the bounce: 26 frames give about -3.985, the 27th
    // makes it -4.139, and a bounce of 0.5 turns that into about 2.07.
    EXPECT_NEAR(speedAfter, -0.5f * (speedBefore - 9.81f / 64), 1e-4f) << "half the speed into the ground";
    EXPECT_FLOAT_EQ(OnlyParticle(emitter).velocity.x, 1) << "speed along the ground is kept";
    EXPECT_NEAR(OnlyParticle(emitter).remainingLifetime, 10 - frames / 64.0f - 0.25f * 10, 1e-4f)
        << "a quarter of its start lifetime lost";
}

TEST(ParticleMotion, CollidersOnTheChosenLayersBounceParticlesAndTriggersOnlyReport) {
    ParticleTestScene particles;
    particles.scene.AddSystem<PhysicsWorld>();
    SceneObject& wall = particles.scene.CreateObject("Wall");
    wall.SetLayer(10);
    wall.GetTransform().SetPosition(glm::vec3(0, 0, 3));
    // A depth of 1 around z = 3 puts the faces at 2.5 and 3.5. At 4 units a second a particle that
    // nothing stops reaches z = 4 in the 64 frames, clear of the far face.
    wall.AddComponent<BoxCollider>().SetSize(glm::vec3(10, 10, 1));
    SceneObject& pickup = particles.scene.CreateObject("Pickup");
    pickup.SetLayer(22);
    pickup.GetTransform().SetPosition(glm::vec3(5, 0, 0));
    auto& volume = pickup.AddComponent<BoxCollider>();
    volume.SetTrigger(true);

    struct Case {
        const char* name;
        // A bit mask, where bit n stands for layer n: 1 << 10 selects the wall's layer alone, and
        // its complement selects the others.
        std::int32_t collidesWith;
        bool bouncesBack;
    };
    for (const Case& test : {Case{"wall layer", 1 << 10, true}, Case{"other layers", ~(1 << 10), false}}) {
        SCOPED_TRACE(test.name);
        ParticleSystem& emitter = particles.Emitter();
        emitter.simulationSpace = ParticleSimulationSpace::world;
        emitter.startSize = 0.2f;
        emitter.collision.enabled = true;
        emitter.collision.collidesWith = test.collidesWith;
        std::vector<ParticleCollisionEvent> hits;
        emitter.onParticleCollision.AddListener(
            [&](const ParticleCollisionEvent& hit) { hits.push_back(hit); });
        emitter.Emit(ParticleEmitParams{.velocity = glm::vec3(0, 0, 4)});
        particles.Frames(64);
        const Particle particle = OnlyParticle(emitter);
        if (test.bouncesBack) {
            EXPECT_LT(particle.velocity.z, 0);
            EXPECT_LT(particle.position.z, 2.5f);
            ASSERT_EQ(hits.size(), 1u);
            EXPECT_EQ(hits[0].collider.Get(), wall.GetComponent<Collider>());
            EXPECT_NEAR(hits[0].point.z, 2.5f, 1e-3f);
        } else {
            EXPECT_GT(particle.position.z, 3.5f) << "passes through";
            EXPECT_TRUE(hits.empty());
        }
        // The listener refers to this pass's hits, so the emitter is removed before that vector
        // goes out of scope and more frames run.
        particles.scene.Destroy(emitter.Object());
    }

    // A resting particle is reached by a trigger moving onto it: reported, not moved.
    ParticleSystem& resting = particles.Emitter(glm::vec3(5, 0, 3));
    resting.simulationSpace = ParticleSimulationSpace::world;
    resting.collision.enabled = true;
    resting.collision.collideWithGround = false;
    resting.collision.collidesWith = 1 << 22;
    std::vector<ParticleCollisionEvent> hits;
    resting.onParticleCollision.AddListener([&](const ParticleCollisionEvent& hit) { hits.push_back(hit); });
    resting.Emit(1);
    particles.Frames(2);
    EXPECT_TRUE(hits.empty());
    // The trigger's box, 1 unit wide, now spans z from 2.7 to 3.7 and covers the particle at z =
    // 3. Before the move it ended at 0.5, out of reach.
    pickup.GetTransform().SetPosition(glm::vec3(5, 0, 3.2f));
    particles.Frames(2);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].collider.Get(), &volume);
    EXPECT_EQ(OnlyParticle(resting).position, glm::vec3(5, 0, 3));
}

TEST(ParticleMotion, ColourAndSizeFollowTheirCurvesOverEachParticlesLife) {
    ParticleTestScene particles;
    ParticleSystem& emitter = particles.Emitter();
    emitter.startLifetime = 1;
    emitter.startSize = 2;
    emitter.startColour = glm::vec4(1, 1, 1, 0.5f);
    emitter.colourOverLifetime.enabled = true;
    // Keys are life fractions with colours, multiplied by the start colour. At frame 48, three
    // quarters of the way, the blend of green and clear blue has alpha 0.5, and the start alpha of
    // 0.5 makes it 0.25. The size is 2 × (1 - 0.75) = 0.5.
    emitter.colourOverLifetime.colour.keys = {{0, {1, 0, 0, 1}}, {0.5f, {0, 1, 0, 1}}, {1, {0, 0, 1, 0}}};
    emitter.sizeOverLifetime.enabled = true;
    emitter.sizeOverLifetime.size = Curve::Linear(0, 1, 1, 0);
    emitter.Emit(1);

    struct Case {
        int frames;
        glm::vec4 colour;
        float size;
    };
    int frames = 0;
    for (const Case& at : {Case{0, {1, 0, 0, 0.5f}, 2}, Case{16, {0.5f, 0.5f, 0, 0.5f}, 1.5f},
                           Case{32, {0, 1, 0, 0.5f}, 1}, Case{48, {0, 0.5f, 0.5f, 0.25f}, 0.5f}}) {
        // Cases give absolute frames in rising order, so just the difference is run. The first
        // runs none and checks the particle as emitted; the last stays short of frame 64, where
        // the lifetime of one second ends.
        particles.Frames(at.frames - frames);
        frames = at.frames;
        const Particle particle = OnlyParticle(emitter);
        const Billboard drawn = emitter.ParticleBillboard(particle);
        SCOPED_TRACE(frames);
        for (int component = 0; component < 4; ++component) {
            EXPECT_NEAR(drawn.colour[component], at.colour[component], 1e-5f);
        }
        EXPECT_NEAR(drawn.size.x, at.size, 1e-5f);
    }
}

TEST(ParticleMotion, LocalParticlesMoveWithTheEmitterAndWorldOnesStayBehind) {
    ParticleTestScene particles;
    SceneObject& carrier = particles.scene.CreateObject("Carrier");
    carrier.GetTransform().SetPosition(glm::vec3(1, 0, 0));
    // Both emitters sit exactly at the carrier's position, so scaling the carrier later changes
    // their size but does not shift them.
    ParticleSystem& local = particles.Emitter(glm::vec3(1, 0, 0), &carrier);
    ParticleSystem& world = particles.Emitter(glm::vec3(1, 0, 0), &carrier);
    world.simulationSpace = ParticleSimulationSpace::world;
    local.Emit(1);
    world.Emit(1);
    carrier.GetTransform().SetPosition(glm::vec3(1, 0, 5));
    carrier.GetTransform().SetLocalScale(glm::vec3(2));
    particles.Frames(1);

    const Billboard moved = local.ParticleBillboard(OnlyParticle(local));
    EXPECT_EQ(moved.position, glm::vec3(1, 0, 5));
    EXPECT_EQ(moved.size, glm::vec2(2)) << "grown with the emitter's scale";
    const Billboard left = world.ParticleBillboard(OnlyParticle(world));
    EXPECT_EQ(left.position, glm::vec3(1, 0, 0));
    EXPECT_EQ(left.size, glm::vec2(1));
}

TEST(ParticleMotion, SingleEmissionsTakeTheGivenParameters) {
    ParticleTestScene particles;
    ParticleSystem& emitter = particles.Emitter(glm::vec3(0, 0, 0));
    emitter.simulationSpace = ParticleSimulationSpace::world;
    emitter.shape.shapeType = ParticleShapeType::sphere;
    emitter.shape.radius = 1;
    emitter.Emit(ParticleEmitParams{.position = glm::vec3(10, 0, 0),
                                    .velocity = glm::vec3(0, 2, 0),
                                    .startLifetime = 3,
                                    .startSize = 0.25f,
                                    .startColour = glm::vec4(0, 1, 0, 1)});
    // Without applyShapeToPosition, as in the call above, the given position is used exactly even
    // though the shape is a sphere. Here a random offset within the radius of 1 is added.
    emitter.Emit(ParticleEmitParams{.position = glm::vec3(10, 0, 0), .applyShapeToPosition = true}, 20);
    std::vector<Particle> live;
    // No frame has run, so lifetimes are still whole. The particle emitted first comes first in
    // the list, and the count must hold before the fixed indices below are read.
    ASSERT_EQ(emitter.GetParticles(live), 21);
    EXPECT_EQ(live[0].position, glm::vec3(10, 0, 0));
    EXPECT_EQ(live[0].velocity, glm::vec3(0, 2, 0));
    EXPECT_EQ(live[0].startLifetime, 3);
    EXPECT_EQ(live[0].remainingLifetime, 3);
    EXPECT_EQ(live[0].startSize, 0.25f);
    EXPECT_EQ(live[0].startColour, glm::vec4(0, 1, 0, 1));
    for (std::size_t index = 1; index < live.size(); ++index) {
        EXPECT_LE(glm::distance(live[index].position, glm::vec3(10, 0, 0)), 1.0f + 1e-5f)
            << "the shape's offset added to the given position";
    }
    // Offsets are drawn per particle, not once for the call. The scene's random source is seeded,
    // so the outcome is repeatable.
    EXPECT_NE(live[1].position, live[2].position);
}

} // namespace
} // namespace floorbound
