/*
 * Checks when emitters create particles, when those particles die, and how playing, stopping and
 * being alive differ. Tests configure an emitter, start it with Play or Emit, advance the scene by
 * whole frames and compare counts. A frame lasts 1/64 second, which makes the expected numbers
 * exact: 16 frames are a quarter second, and a rate of 64 gives one particle per frame.
 * Time-dependent settings are in seconds, so frame numbers have to be converted before comparing
 * them.
 */
#include "engine/particles/DeactivateOnParticlesFinished.h"
#include "tests/engine/particles/ParticleTestScene.h"

#include <gtest/gtest.h>

namespace floorbound {
namespace {

using namespace floorbound::testing;

TEST(ParticleEmission, BurstsEmitTheirCountAtTheirTimesEachCycle) {
    struct Case {
        const char* name;
        ParticleBurst burst;
        int maxParticles;
        // Frame numbers count from Play, not from the previous entry, and must rise through the
        // list.
        std::vector<std::pair<int, int>> framesAndCounts;
    };
    // A burst is its time, count, cycles and interval. Three cycles from 0.1 s at 0.1 s intervals
    // fall at frames 6.4, 12.8 and 19.2, so the checks at 3, 9, 15 and 21 lie between them and see
    // 0, 5, 10 and 15.
    const std::vector<Case> cases{
        {"one burst at the start", {0, 30, 1, 0}, 1000, {{1, 30}, {64, 30}}},
        {"three cycles", {0.1f, 5, 3, 0.1f}, 1000, {{3, 0}, {9, 5}, {15, 10}, {21, 15}, {64, 15}}},
        {"capped by maxParticles", {0, 30, 1, 0}, 12, {{1, 12}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ParticleTestScene particles;
        ParticleSystem& emitter = particles.Emitter();
        emitter.looping = false;
        emitter.duration = 2;
        emitter.maxParticles = test.maxParticles;
        emitter.emission.bursts = {test.burst};
        emitter.Play();
        int frames = 0;
        for (const auto& [frame, count] : test.framesAndCounts) {
            // Runs just the frames still missing: after a check at frame 9, the entry for 15 runs
            // 6 more.
            particles.Frames(frame - frames);
            frames = frame;
            EXPECT_EQ(emitter.ParticleCount(), count) << "after frame " << frame;
        }
    }
}

TEST(ParticleEmission, ALoopingEmitterRepeatsItsBurstsEveryPass) {
    ParticleTestScene particles;
    ParticleSystem& emitter = particles.Emitter();
    emitter.duration = 0.5f;
    emitter.emission.bursts = {{0, 4, 1, 0}};
    emitter.Play();
    particles.Frames(64);
    // One second holds two passes of half a second, each giving 4 particles.
    EXPECT_EQ(emitter.ParticleCount(), 8);
    EXPECT_TRUE(emitter.IsEmitting());
}

TEST(ParticleEmission, RateEmitsOverTimeUntilTheDurationEnds) {
    ParticleTestScene particles;
    ParticleSystem& emitter = particles.Emitter();
    emitter.emission.rateOverTime = 32;
    emitter.duration = 0.5f;
    emitter.looping = false;
    emitter.Play();
    particles.Frames(16);
    // A quarter second at 32 per second gives 8. The whole duration of half a second gives 16,
    // however long the emitter runs afterwards.
    EXPECT_EQ(emitter.ParticleCount(), 8);
    particles.Frames(48);
    EXPECT_EQ(emitter.ParticleCount(), 16) << "no more once the half second is over";
    EXPECT_FALSE(emitter.IsEmitting());
    EXPECT_TRUE(emitter.IsPlaying()) << "its particles still live";
}

TEST(ParticleEmission, ParticlesDieWhenTheirLifetimeRunsOut) {
    ParticleTestScene particles;
    ParticleSystem& emitter = particles.Emitter();
    emitter.startLifetime = ParticleRange(0.5f, 1.0f);
    // Emit creates particles directly, without Play or an emission rate.
    emitter.Emit(50);
    EXPECT_TRUE(emitter.IsAlive());
    // 31 frames are 0.48 s, just under the shortest lifetime. The 34 that follow bring the total
    // to 65, or 1.02 s, just over the longest.
    particles.Frames(31);
    EXPECT_EQ(emitter.ParticleCount(), 50) << "none lives less than half a second";
    particles.Frames(34);
    EXPECT_EQ(emitter.ParticleCount(), 0);
    EXPECT_FALSE(emitter.IsAlive());

    std::vector<Particle> live;
    emitter.Emit(3);
    emitter.GetParticles(live);
    live[1].remainingLifetime = 0;
    // The edited list has to be written back for the change to reach the emitter, and the expired
    // particle is removed when the next frame steps.
    emitter.SetParticles(live);
    particles.Frames(1);
    EXPECT_EQ(emitter.ParticleCount(), 2) << "a particle set to no lifetime goes at the next step";
}

TEST(ParticleEmission, StopEndsEmissionAndClearRemovesParticles) {
    ParticleTestScene particles;
    ParticleSystem& emitter = particles.Emitter();
    emitter.emission.rateOverTime = 64;
    emitter.Play();
    particles.Frames(10);
    emitter.Stop();
    particles.Frames(10);
    // Ten frames gave ten particles before the stop; ten more frames add none and remove none.
    EXPECT_EQ(emitter.ParticleCount(), 10);
    // After an explicit Stop the emitter no longer counts as playing although particles live on,
    // unlike one whose duration simply ran out.
    EXPECT_FALSE(emitter.IsPlaying());
    EXPECT_TRUE(emitter.IsAlive());
    emitter.Stop(true, ParticleStopBehaviour::stopEmittingAndClear);
    EXPECT_FALSE(emitter.IsAlive());
}

TEST(ParticleEmission, SubEmittersPlayStopAndCountAsAliveWithTheirParent) {
    ParticleTestScene particles;
    ParticleSystem& parent = particles.Emitter();
    ParticleSystem& child = particles.Emitter(glm::vec3(0), &parent.Object());
    child.emission.rateOverTime = 64;
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    particles.Frames(5);
    // The first argument says whether child emitters are included. It is true by default, so the
    // plain Stop below reaches the child too.
    parent.Stop(false);
    EXPECT_TRUE(child.IsEmitting()) << "without children, only the parent stops";
    parent.Stop();
    EXPECT_FALSE(child.IsEmitting());
    // Asked without children, the parent is not alive, because it has no particles of its own.
    EXPECT_FALSE(parent.IsAlive(false));
    EXPECT_TRUE(parent.IsAlive()) << "the child's particles still live";
    parent.Clear();
    EXPECT_FALSE(parent.IsAlive());
}

TEST(ParticleEmission, TheStopActionDeactivatesTheObjectOnceTheEmitterHasFinished) {
    ParticleTestScene particles;
    ParticleSystem& emitter = particles.Emitter();
    SceneObject& object = emitter.Object();
    emitter.looping = false;
    emitter.duration = 0.2f;
    emitter.startLifetime = 0.3f;
    emitter.emission.bursts = {{0, 5, 1, 0}};
    object.AddComponent<DeactivateOnParticlesFinished>();
    particles.Frames(10);
    EXPECT_TRUE(object.ActiveSelf()) << "an emitter that never played has not finished";

    emitter.Play();
    // 15 frames are 0.23 s, past the duration of 0.2 s but short of the 0.3 s the burst's
    // particles live. Ten more bring it to 0.39 s, when both are over.
    particles.Frames(15);
    EXPECT_TRUE(object.ActiveSelf()) << "its duration is over, but its particles live for 0.3 s";
    particles.Frames(10);
    EXPECT_FALSE(object.ActiveSelf());

    // Set while the object is inactive, so that activating it is what starts the emitter.
    emitter.playOnAwake = true;
    object.SetActive(true);
    EXPECT_TRUE(emitter.IsPlaying()) << "plays again on activation, as a pooled copy does";
    particles.Frames(25);
    EXPECT_FALSE(object.ActiveSelf());
}

TEST(ParticleEmission, ASeedReplaysTheSameParticles) {
    // Each run builds a new scene from the seed, so no random state carries over. The cone and the
    // ranges make position, speed, size, lifetime and colour depend on random draws.
    auto run = [](std::uint64_t seed) {
        ParticleTestScene particles(seed);
        ParticleSystem& emitter = particles.Emitter();
        emitter.shape.shapeType = ParticleShapeType::cone;
        emitter.startSpeed = ParticleRange(1, 4);
        emitter.startSize = ParticleRange(0.1f, 0.5f);
        emitter.startLifetime = ParticleRange(0.5f, 2);
        emitter.startColour = ParticleColourRange(glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 1));
        emitter.gravityModifier = 0.5f;
        emitter.emission.rateOverTime = 100;
        emitter.Play();
        particles.Frames(45);
        std::vector<Particle> live;
        emitter.GetParticles(live);
        return live;
    };
    auto same = [](const std::vector<Particle>& first, const std::vector<Particle>& second) {
        // Sizes are compared first, as the loop indexes both lists by the length of the first.
        if (first.size() != second.size()) {
            return false;
        }
        for (std::size_t index = 0; index < first.size(); ++index) {
            // Exact comparison is intended: equal seeds must repeat the same arithmetic, not
            // merely come close.
            if (first[index].position != second[index].position ||
                first[index].velocity != second[index].velocity ||
                first[index].remainingLifetime != second[index].remainingLifetime ||
                first[index].startSize != second[index].startSize ||
                first[index].startColour != second[index].startColour) {
                return false;
            }
        }
        return true;
    };
    const std::vector<Particle> first = run(42);
    // Without this, two empty lists would count as the same and prove nothing. Of about 70
    // particles emitted in 45 frames, some have already died.
    ASSERT_GT(first.size(), 40u);
    EXPECT_TRUE(same(first, run(42)));
    EXPECT_FALSE(same(first, run(43)));
}

TEST(ParticleEmission, TimeScaleZeroFreezesEmittersAndParticles) {
    ParticleTestScene particles;
    ParticleSystem& emitter = particles.Emitter();
    emitter.emission.rateOverTime = 30;
    emitter.startSpeed = 2;
    emitter.gravityModifier = 1;
    emitter.startLifetime = 1;
    emitter.Play();
    particles.Frames(20);
    std::vector<Particle> before;
    emitter.GetParticles(before);
    const float playbackTime = emitter.PlaybackTime();

    particles.scene.GetTime().SetTimeScale(0);
    // At normal speed 120 frames would be nearly two seconds, longer than the lifetime of 1 s, so
    // every particle from before would have been gone.
    particles.Frames(120);
    std::vector<Particle> after;
    emitter.GetParticles(after);
    // Stops the test on a mismatch, since the loop reads both lists with the same index.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t index = 0; index < after.size(); ++index) {
        EXPECT_EQ(after[index].position, before[index].position);
        EXPECT_EQ(after[index].remainingLifetime, before[index].remainingLifetime);
    }
    EXPECT_EQ(emitter.PlaybackTime(), playbackTime);
}

} // namespace
} // namespace floorbound
