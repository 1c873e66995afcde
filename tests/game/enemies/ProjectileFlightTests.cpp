/*
 * Flies a ProjectileFlight by hand and checks how it mirrors off walls, reports trigger volumes
 * and stops with a paused physics world. FlightScene launches the shot and calls Advance in fixed
 * steps, and the Journal it passes along collects the names of what the flight reports. Distances
 * follow from speed x steps x 0.02 seconds, which is how the tests know where a shot must be.
 */
#include "engine/physics/RaycastHit.h"
#include "game/enemies/ProjectileFlight.h"
#include "tests/engine/physics/PhysicsTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace floorbound {
namespace {

using testing::PhysicsScene;

constexpr int shotLayer = 8;
constexpr int wallLayer = 10;
constexpr int volumeLayer = 20;
constexpr int ignoredLayer = 21;
constexpr float step = 0.02f;

// Walls and trigger volumes arrive through separate callbacks and are kept apart, in the order
// reported. Names are stored rather than references, so the entries stay readable whatever happens
// to the colliders.
struct Journal : FlightListener {
    void OnFlightContact(const RaycastHit& hit) override {
        contacts.push_back(hit.collider->Object().Name());
    }
    void OnFlightVolume(Collider& volume) override { volumes.push_back(volume.Object().Name()); }
    std::vector<std::string> contacts;
    std::vector<std::string> volumes;
};

// A shot on its own object, in a world whose shots pass through `ignoredLayer`.
struct FlightScene {
    // The settings are built in a lambda because the physics scene takes them when it is
    // constructed, before the constructor's body could change them.
    FlightScene()
        : physics([] {
              PhysicsSettings settings;
              settings.layers.IgnoreCollision(shotLayer, ignoredLayer);
              return settings;
          }()) {}

    ProjectileFlight& Shot(glm::vec3 position, glm::vec3 velocity) {
        auto& shot = physics.Object("Shot", position, shotLayer).AddComponent<ProjectileFlight>();
        shot.radius = 0.2f;
        // Just the wall layer is solid. A collider on another layer cannot turn the shot back,
        // though it may still be reported as a volume.
        shot.solidLayers = {{wallLayer}};
        shot.Launch(velocity);
        return shot;
    }
    void Volume(const std::string& name, glm::vec3 position, int layer) {
        auto& sphere = physics.Object(name, position, layer).AddComponent<SphereCollider>();
        sphere.SetRadius(0.5f);
        sphere.SetTrigger(true);
    }
    // Moves the shot without stepping the physics world: at speed 10, 10 steps cover 10 x 10 x
    // 0.02 = 2 units.
    void Fly(ProjectileFlight& shot, int steps) {
        for (int index = 0; index < steps; ++index) {
            shot.Advance(step, journal);
        }
    }

    PhysicsScene physics;
    Journal journal;
};

struct WallCase {
    const char* name;
    glm::vec3 velocity;
    float wallThickness;
};

class FlightOffAWall : public ::testing::TestWithParam<WallCase> {};

TEST_P(FlightOffAWall, MirrorsKeepsItsSpeedAndHeightAndNeverPassesTheFace) {
    const WallCase& wall = GetParam();
    FlightScene scene;
    // Half the thickness is added to the centre, so the near face is at x 3 in every case: 3.5 -
    // 0.5 for the thick wall and 3.025 - 0.025 for the thin one.
    scene.physics.Wall("Wall", {3 + wall.wallThickness / 2, 1, 0}, {wall.wallThickness, 3, 40}, wallLayer);
    ProjectileFlight& shot = scene.Shot({0, 1, 0}, wall.velocity);
    // The expected speed is taken without the rise: {24, 6, 0} must fly on at 24, and not at the
    // length of the full vector, about 24.7.
    const glm::vec3 flat(wall.velocity.x, 0, wall.velocity.z);

    float farthest = 0;
    // Looks after every step, as the farthest point is reached midway and the final position would
    // not show it. With a radius of 0.2 the centre may come as far as x 2.8.
    for (int index = 0; index < 25; ++index) {
        scene.Fly(shot, 1);
        farthest = std::max(farthest, shot.GetTransform().Position().x);
    }
    ASSERT_EQ(scene.journal.contacts, std::vector<std::string>{"Wall"}) << "one contact";
    EXPECT_LE(farthest, 3 - shot.radius + 1e-3f) << "stopped at the face, not inside or beyond";
    EXPECT_NEAR(glm::length(shot.Velocity()), glm::length(flat), 1e-3f) << "a planar flight drops the rise";
    // The direction to within the precision of the sweep's contact normals.
    const glm::vec3 mirrored = glm::normalize(glm::vec3(-flat.x, 0, flat.z));
    EXPECT_NEAR(glm::distance(glm::normalize(shot.Velocity()), mirrored), 0, 1e-3f);
    EXPECT_FLOAT_EQ(shot.GetTransform().Position().y, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlightOffAWall,
                         ::testing::Values(WallCase{"HeadOn", {24, 0, 0}, 1},
                                           WallCase{"Slanting", {20, 0, 12}, 1},
                                           WallCase{"RisingShotStaysLevel", {24, 6, 0}, 1},
                                           // 3 units a step against a wall a twentieth as thick.
                                           WallCase{"FastAtAThinWall", {150, 0, 0}, 0.05f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ProjectileFlight, ReportsAVolumeOnceWhileInsideItAgainInANewFlightAndOnlyOnItsLayers) {
    FlightScene scene;
    scene.Volume("Hit volume", {2, 1, 0}, volumeLayer);
    scene.Volume("Passed through", {4, 1, 0}, ignoredLayer);
    ProjectileFlight& shot = scene.Shot({0, 1, 0}, {10, 0, 0});
    // The shot overlaps the first volume for about 1.4 units, or 7 steps, and still reports it
    // once. The second has the same shape, but its layer is excluded from collisions with shots.
    scene.Fly(shot, 30); // 6 units: through both
    EXPECT_EQ(scene.journal.volumes, std::vector<std::string>{"Hit volume"});

    shot.GetTransform().SetPosition({2, 1, 0});
    // Launch starts the record of volumes afresh. The shot already sits at the volume's centre, so
    // the report cannot depend on crossing its edge.
    shot.Launch({0, 0, 1});
    scene.Fly(shot, 1);
    EXPECT_EQ(scene.journal.volumes.size(), 2u) << "a new flight meets the volume it starts in";
}

TEST(ProjectileFlight, HoldsStillWhileThePhysicsWorldIsPaused) {
    FlightScene scene;
    ProjectileFlight& shot = scene.Shot({0, 1, 0}, {10, 0, 0});
    scene.physics.world.SetAutoSimulation(false);
    scene.Fly(shot, 10);
    EXPECT_EQ(shot.GetTransform().Position(), glm::vec3(0, 1, 0));
    scene.physics.world.SetAutoSimulation(true);
    scene.Fly(shot, 10);
    // Ten steps after the pause give 2 units. The ten paused steps are lost, not caught up, or x
    // would be 4.
    EXPECT_NEAR(shot.GetTransform().Position().x, 2, 1e-4f);
}

} // namespace
} // namespace floorbound
