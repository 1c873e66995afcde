/*
 * Checks the trajectory helpers by putting the velocities and gravities they return back into the
 * equations of motion and seeing whether the body arrives. One group of functions works out both
 * velocity and gravity from a height to pass halfway, given a flight time or a horizontal speed;
 * the other takes gravity as a vector and works out the velocity alone. Cases without a solution
 * are checked for their fallback results.
 */
#include "game/util/Trajectory.h"

#include <gtest/gtest.h>

#include <cmath>

namespace floorbound {
namespace {

// Height of a body launched upwards at `speed` under a downward acceleration of `gravity`.
float HeightAt(float startHeight, float speed, float gravity, float time) {
    return startHeight + speed * time - 0.5f * gravity * time * time;
}

TEST(Trajectory, TheTimedArcPassesTheGivenHeightHalfwayAndLandsOnTheTarget) {
    struct Case {
        glm::vec3 start;
        glm::vec3 target;
        float horizontalSpeed;
        float verticalSpeed;
        float gravity;
    };
    // In the second case the body must rise 2 in half a second and end 1 lower after a full one: v
    // / 2 - g / 8 = 2 and v - g / 2 = -1 give g = 20 and v = 9. Its top comes at 9 / 20 = 0.45
    // seconds, so the given height is not the peak there.
    const Case cases[] = {
        {{0, 0, 0}, {6, 0, 0}, 6, 12, 24},
        {{0, 1, 0}, {0, 0, 6}, 6, 9, 20},
    };
    for (const Case& arc : cases) {
        SCOPED_TRACE(arc.start.y);
        glm::vec3 velocity(1);
        float gravity = 0;
        ASSERT_TRUE(Trajectory::GetVelocityAndGravityToHitTargetWithTime(arc.start, 1, arc.target, 3,
                                                                         velocity, gravity));
        EXPECT_NEAR(glm::length(glm::vec2(velocity.x, velocity.z)), arc.horizontalSpeed, 1e-5f);
        EXPECT_NEAR(velocity.y, arc.verticalSpeed, 1e-5f);
        EXPECT_NEAR(gravity, arc.gravity, 1e-5f);
        EXPECT_NEAR(HeightAt(arc.start.y, velocity.y, gravity, 0.5f), 3, 1e-5f)
            << "at the given height halfway";
        EXPECT_NEAR(HeightAt(arc.start.y, velocity.y, gravity, 1), arc.target.y, 1e-5f);
        // The flight lasts one second, so the horizontal velocity is also the horizontal distance
        // covered.
        const glm::vec3 landing = arc.start + glm::vec3(velocity.x, 0, velocity.z);
        EXPECT_NEAR(landing.x, arc.target.x, 1e-5f);
        EXPECT_NEAR(landing.z, arc.target.z, 1e-5f);
    }
    // With the start and target at height 0 the given height is the top of the arc.
    glm::vec3 velocity;
    float gravity = 0;
    Trajectory::GetVelocityAndGravityToHitTargetWithTime({0, 0, 0}, 1, {6, 0, 0}, 3, velocity, gravity);
    EXPECT_NEAR(velocity.y / gravity, 0.5f, 1e-6f);
}

TEST(Trajectory, ATargetStraightAboveTheStartHasNoArc) {
    // Starts at a value other than zero, so that the check for a zero velocity shows the failing
    // call wrote it.
    glm::vec3 velocity(1);
    float gravity = 0;
    EXPECT_FALSE(
        Trajectory::GetVelocityAndGravityToHitTargetWithTime({1, 0, 2}, 1, {1, 5, 2}, 3, velocity, gravity));
    EXPECT_EQ(velocity, glm::vec3(0));
    // NaN is unequal even to itself, so an equality check could not detect it.
    EXPECT_TRUE(std::isnan(gravity));
    EXPECT_FALSE(
        Trajectory::GetVelocityAndGravityToHitTargetWithSpeed({1, 0, 2}, 4, {1, 0, 2}, 3, velocity, gravity));
}

TEST(Trajectory, SpeedFormTakesTheTimeOfItsHorizontalSpeed) {
    glm::vec3 velocity;
    float gravity = 0;
    ASSERT_TRUE(
        Trajectory::GetVelocityAndGravityToHitTargetWithSpeed({0, 0, 0}, 3, {6, 0, 0}, 3, velocity, gravity));
    // Covering 6 at speed 3 takes two seconds. Being at height 3 after one and back at 0 after two
    // needs an upward speed of 6 and a gravity of 6.
    EXPECT_NEAR(velocity.x, 3, 1e-5f);
    EXPECT_NEAR(gravity, 6, 1e-5f) << "two seconds of flight";
}

TEST(Trajectory, GravityVectorFormsReachTheTarget) {
    const glm::vec3 gravity(0, -10, 0);
    const glm::vec3 start(0, 0, 0);
    const glm::vec3 target(8, 2, 0);
    const auto landsOn = [&](glm::vec3 velocity) {
        // The flight time comes from the x axis, so this check needs a velocity with an x part and
        // a target that lies along x.
        const float time = (target.x - start.x) / velocity.x;
        const glm::vec3 at = start + velocity * time + 0.5f * gravity * time * time;
        EXPECT_NEAR(at.y, target.y, 1e-3f);
    };
    landsOn(Trajectory::HitTargetAtTime(start, target, gravity, 2));
    landsOn(Trajectory::HitTargetByAngle(start, target, gravity, 45));
    // At speed 12 two launch angles reach this target, a flat one and a steep one.
    const glm::vec3 flat = Trajectory::HitTargetBySpeedMin(start, target, gravity, 12);
    const glm::vec3 high = Trajectory::HitTargetBySpeedMax(start, target, gravity, 12);
    EXPECT_NEAR(glm::length(flat), 12, 1e-4f);
    EXPECT_LT(flat.y, high.y);
    landsOn(flat);
    landsOn(high);
    // Straight up there is no horizontal speed to cover the distance with, and the answer is a
    // zero vector.
    EXPECT_EQ(Trajectory::HitTargetByAngle(start, target, gravity, 90), glm::vec3(0));
    // Out of reach: 45 degrees at full speed.
    const glm::vec3 far = Trajectory::HitTargetBySpeedMin(start, {100, 0, 0}, gravity, 5);
    // On level ground speed 5 under gravity 10 carries at most 25 / 10 = 2.5, far short of 100.
    // Equal x and y parts mean 45 degrees.
    EXPECT_NEAR(far.x, far.y, 1e-5f);
}

} // namespace
} // namespace floorbound
