/*
 * Checks how a trail's points are recorded, aged and turned into a ribbon, without a window.
 * Moving the object and running a frame makes the render system sample its position. Two tests
 * read the kept points after such frames, and the third hands the trail to AppendTrail and
 * measures the vertices. Ages follow the scene's clock, which advances with RunFrame and obeys the
 * time scale.
 */
#include "engine/render/EffectGeometry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace floorbound {
namespace {

constexpr float frameTime = 1.0f / 60.0f;

// Members are initialised in the order they are declared and each reference builds on those above
// it, so the order must not change.
struct TrailScene {
    Scene scene{"trail"};
    RenderSystem& render = scene.AddSystem<RenderSystem>(scene, nullptr);
    SceneObject& mover = scene.CreateObject("Mover");
    TrailRenderer& trail = mover.AddComponent<TrailRenderer>();

    // The move comes before the frame, so that frame samples the new position.
    void Step(const glm::vec3& offset) {
        mover.GetTransform().Translate(offset);
        scene.RunFrame(frameTime);
    }
};

// Sampled by the render system even headless, so a run's trails are the same with or without a window.
TEST(TrailRenderer, KeepsPointsAsItsObjectMovesAndForgetsThemAfterItsTime) {
    TrailScene setup;
    setup.trail.time = 0.5f;
    setup.trail.minVertexDistance = 0.1f;
    setup.Step({0, 0, 0});
    ASSERT_EQ(setup.trail.Points().size(), 1u);

    setup.Step({0.06f, 0, 0});
    EXPECT_EQ(setup.trail.Points().size(), 1u) << "closer than the minimum distance";
    // Distance counts from the last kept point, not the last frame: two steps of 0.06 add up to
    // 0.12, past the minimum of 0.1.
    setup.Step({0.06f, 0, 0});
    ASSERT_EQ(setup.trail.Points().size(), 2u);
    EXPECT_NEAR(setup.trail.Points().back().position.x, 0.12f, 1e-5f);

    // Standing still, the path ages out after the trail's time; only the object's own place is kept.
    for (int frame = 0; frame < 40; ++frame) {
        setup.Step({0, 0, 0});
    }
    ASSERT_EQ(setup.trail.Points().size(), 1u);
    EXPECT_NEAR(setup.trail.Points().front().time, setup.scene.GetTime().TimeSinceStart(), 0.5);

    setup.trail.emitting = false;
    setup.Step({1, 0, 0});
    // Steps of 1 would be long enough to add points, and 40 frames, about 0.67 seconds, outlast
    // the trail's 0.5.
    for (int frame = 0; frame < 40; ++frame) {
        setup.Step({1, 0, 0});
    }
    EXPECT_TRUE(setup.trail.Points().empty()) << "a trail that does not emit keeps no new points";
}

TEST(TrailRenderer, FreezesWhileTimeIsStoppedAndClearForgetsThePath) {
    TrailScene setup;
    setup.trail.time = 0.1f;
    setup.Step({0, 0, 0});
    setup.Step({1, 0, 0});
    ASSERT_EQ(setup.trail.Points().size(), 2u);

    setup.scene.GetTime().SetTimeScale(0);
    // At normal speed these 30 frames would last 0.5 seconds, five times the trail's time.
    for (int frame = 0; frame < 30; ++frame) {
        setup.Step({0, 0, 0});
    }
    EXPECT_EQ(setup.trail.Points().size(), 2u) << "a paused game keeps its trails as they are";

    // Cleared before the jump and the next frame; otherwise the kept points near the origin would
    // be joined to x 5.
    setup.trail.Clear();
    setup.mover.GetTransform().SetPosition({5, 0, 0});
    setup.scene.GetTime().SetTimeScale(1);
    setup.scene.RunFrame(frameTime);
    ASSERT_EQ(setup.trail.Points().size(), 1u);
    EXPECT_EQ(setup.trail.Points().front().position, glm::vec3(5, 0, 0)) << "no streak from the old place";
}

TEST(TrailRenderer, RibbonNarrowsAndFadesTowardsItsTailAndRunsOnToTheObject) {
    TrailScene setup;
    setup.trail.time = 1;
    setup.trail.startWidth = 1;
    setup.trail.endWidth = 0;
    setup.trail.startColour = {1, 0, 0, 1};
    setup.trail.endColour = {1, 0, 0, 0};
    setup.trail.minVertexDistance = 10; // only the first position is kept
    // Stores the point at the origin before the object moves 2 units, which is too short a way to
    // add another.
    setup.scene.RunFrame(frameTime);
    setup.mover.GetTransform().SetPosition({0, 0, 2});
    for (int frame = 0; frame < 30; ++frame) {
        setup.scene.RunFrame(frameTime); // half the trail's time later
    }
    ASSERT_EQ(setup.trail.Points().size(), 1u);

    std::vector<EffectVertex> vertices;
    const double now = setup.scene.GetTime().TimeSinceStart();
    // Seen from above: the ribbon spreads along X.
    AppendTrail(vertices, setup.trail, now, {0, -1, 0}, {1, 0, 0});
    ASSERT_EQ(vertices.size(), 6u) << "one segment from the kept point to the object";
    float headWidth = 0;
    float tailWidth = 0;
    for (const EffectVertex& vertex : vertices) {
        // The object's end lies at z 2 and the kept point at z 0, so 1 separates them.
        if (vertex.position.z > 1) {
            headWidth = std::max(headWidth, std::abs(vertex.position.x) * 2);
            EXPECT_NEAR(vertex.colour.a, 1, 1e-5f);
        } else {
            tailWidth = std::max(tailWidth, std::abs(vertex.position.x) * 2);
            EXPECT_NEAR(vertex.colour.a, 0.5f, 0.02f);
        }
    }
    EXPECT_NEAR(headWidth, 1, 1e-5f);
    // At half its lifetime the tail is halfway from 1 to 0 in width and alpha; the tolerance
    // covers a frame's worth of ageing, about 0.017.
    EXPECT_NEAR(tailWidth, 0.5f, 0.02f);
}

} // namespace
} // namespace floorbound
