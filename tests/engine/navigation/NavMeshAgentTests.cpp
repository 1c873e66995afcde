/*
 * Checks agents walking on a baked mesh in a small scene with a wall around the origin. A test
 * adds agents, sets destinations and runs frames, then compares the transform, which is what the
 * scene shows, with the state of the simulation: path, remaining distance and next position. The
 * two normally move together; the later tests part them by pushing the transform, calling Move or
 * switching updatePosition off. Walks along z = -8 keep clear of the wall, so that only other
 * agents or a push can bend them.
 */
#include "NavigationTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace floorbound {
namespace {

using testing::HorizontalDistance;
using testing::NavigationScene;

TEST(NavMeshAgent, WalksAroundAnObstacleAndStopsWithinItsStoppingDistance) {
    NavigationScene navigation;
    NavMeshAgent& agent = navigation.AddAgent({0, 0, -6});
    agent.stoppingDistance = 0.5f;
    const glm::vec3 destination(0, 0, 6);
    ASSERT_TRUE(agent.SetDestination(destination));
    EXPECT_TRUE(agent.HasPath());
    EXPECT_EQ(agent.PathStatus(), NavigationPathStatus::complete);
    // The straight line from z -6 to z 6 is 12 long, so a larger value shows that the detour is
    // counted before any frame has run.
    EXPECT_GT(agent.RemainingDistance(), 12.5f) << "measured at once, round the wall";

    std::vector<float> remaining{agent.RemainingDistance()};
    bool enteredWall = false;
    bool facedItsWay = false;
    int frames = 0;
    navigation.Run(15, [&] {
        const glm::vec3 position = agent.GetTransform().Position();
        enteredWall |= testing::InsideWall(position);
        const glm::vec3 velocity = agent.Velocity();
        // Facing is judged only near full speed, because the agent is still turning when it sets
        // off and a velocity near zero has no useful direction. A dot product of 0.95 is about 18
        // degrees.
        if (glm::length(velocity) > agent.speed * 0.9f) {
            facedItsWay |= glm::dot(agent.GetTransform().Forward(), glm::normalize(velocity)) > 0.95f;
        }
        // Sampling every 30th frame makes the drop between two samples large enough to compare
        // strictly.
        if (++frames % 30 == 0) {
            remaining.push_back(agent.RemainingDistance());
        }
        // True once the agent has both arrived and halted; tests that must watch their whole run
        // return false instead.
        return agent.RemainingDistance() <= agent.stoppingDistance && glm::length(agent.Velocity()) < 1e-3f;
    });

    EXPECT_FALSE(enteredWall);
    EXPECT_TRUE(facedItsWay) << "it turns to face where it walks";
    EXPECT_LE(agent.RemainingDistance(), agent.stoppingDistance);
    EXPECT_LT(glm::length(agent.Velocity()), 1e-3f) << "it has come to a halt";
    EXPECT_LE(HorizontalDistance(agent.GetTransform().Position(), destination),
              agent.stoppingDistance + 0.01f);
    // The lower bound matters as much as the upper: without it, an agent that ignored
    // stoppingDistance and walked onto the point would pass.
    EXPECT_GT(HorizontalDistance(agent.GetTransform().Position(), destination), 0.1f)
        << "it halts at the stopping distance, not on the destination";
    ASSERT_GE(remaining.size(), 4u);
    // Ends at the first sample within the stopping distance, since after arrival the distance need
    // not fall any further.
    for (std::size_t index = 1; index < remaining.size() && remaining[index - 1] > agent.stoppingDistance;
         ++index) {
        EXPECT_LT(remaining[index], remaining[index - 1]) << "sample " << index;
    }
    EXPECT_TRUE(agent.HasPath()) << "arriving keeps the path";

    const glm::vec3 halted = agent.GetTransform().Position();
    navigation.Run(1);
    EXPECT_EQ(agent.GetTransform().Position(), halted) << "and it stays put";
}

TEST(NavMeshAgent, DestinationInsideAnObstacleGivesAPartialPathToItsNearSide) {
    NavigationScene navigation;
    NavMeshAgent& agent = navigation.AddAgent({0, 0, -6});
    ASSERT_TRUE(agent.SetDestination({0, 0, 0}));
    EXPECT_EQ(agent.PathStatus(), NavigationPathStatus::partial);
    navigation.Run(6);
    // The agent comes from negative z, and the mesh ends at about -1, a margin short of the wall.
    EXPECT_NEAR(agent.GetTransform().Position().z, -1, 0.15f);
    // The distance is measured to the end of the partial path, not to the point asked for, which
    // is still about 1 away.
    EXPECT_LT(agent.RemainingDistance(), 0.05f);

    EXPECT_FALSE(agent.SetDestination({0, 0, 30})) << "too far off the mesh";
    EXPECT_EQ(agent.PathStatus(), NavigationPathStatus::partial) << "a refused destination keeps the path";
}

TEST(NavMeshAgent, AgentsWalkingThroughEachOtherAvoidEachOther) {
    NavigationScene navigation;
    NavMeshAgent& east = navigation.AddAgent({-4, 0, -8}, "East");
    NavMeshAgent& west = navigation.AddAgent({4, 0, -8}, "West");
    ASSERT_TRUE(east.SetDestination({4, 0, -8}));
    ASSERT_TRUE(west.SetDestination({-4, 0, -8}));
    float closest = HorizontalDistance(east.GetTransform().Position(), west.GetTransform().Position());
    navigation.Run(8, [&] {
        // The minimum over the run is needed, because the agents have swapped sides by the end and
        // are far apart again.
        closest = std::min(
            closest, HorizontalDistance(east.GetTransform().Position(), west.GetTransform().Position()));
        return false;
    });
    // Two agents touch when their centres are the sum of their radii apart; the factor allows a
    // tenth of overlap.
    EXPECT_GT(closest, 0.9f * (east.radius + west.radius));
    EXPECT_LT(east.RemainingDistance(), 0.05f);
    EXPECT_LT(west.RemainingDistance(), 0.05f);
}

TEST(NavMeshAgent, AWalkingAgentMovesByItsSpeedOnEveryFrameWhateverTheFrameRate) {
    // The crowd steps at its own rate; frames between its steps show the agent between them, so frames
    // faster than the steps, as fast, or slower all see an even walk.
    for (const float frameTime : {1.0f / 144, 1.0f / 60, 1.0f / 30, 1.0f / 20}) {
        SCOPED_TRACE(frameTime);
        NavigationScene navigation;
        NavMeshAgent& agent = navigation.AddAgent({-5, 0, -8});
        // Brings the agent to full speed almost at once, so the measured frames hold no speeding
        // up.
        agent.acceleration = 1000;
        ASSERT_TRUE(agent.SetDestination({5, 0, -8}));
        // Half a second to get going, not measured. With the second that follows, the walk must
        // end before the goal 10 units away, or slowing down would spoil the even steps.
        for (int frame = 0; frame * frameTime < 0.5f; ++frame) {
            navigation.scene.RunFrame(frameTime);
        }
        for (int frame = 0; frame * frameTime < 1; ++frame) {
            const glm::vec3 before = agent.GetTransform().Position();
            navigation.scene.RunFrame(frameTime);
            // Checked frame by frame, since an average would hide an agent that stands on one
            // frame and jumps on the next. At 144 frames a second that is what showing only the
            // crowd's own steps would look like.
            ASSERT_NEAR(HorizontalDistance(agent.GetTransform().Position(), before), agent.speed * frameTime,
                        0.02f * agent.speed * frameTime)
                << "frame " << frame;
        }
    }
}

TEST(NavMeshAgent, APushWhileWalkingMovesTheAgentByThePushAndItWalksOn) {
    NavigationScene navigation;
    NavMeshAgent& agent = navigation.AddAgent({-5, 0, -8});
    agent.acceleration = 1000;
    ASSERT_TRUE(agent.SetDestination({5, 0, -8}));
    navigation.Run(0.5f);
    // A frame that shows the agent between two crowd steps, then a push across its way.
    navigation.scene.RunFrame(testing::frame);
    // The walk runs along x and the push along z, so the two can be checked apart: z goes from -8
    // to -7 by the push alone, and x grows by one frame of walking.
    const glm::vec3 pushed = agent.GetTransform().Position() + glm::vec3(0, 0, 1);
    agent.GetTransform().SetPosition(pushed);
    navigation.scene.RunFrame(testing::frame);
    const glm::vec3 after = agent.GetTransform().Position();
    EXPECT_NEAR(after.z, -7, 0.05f) << "it does not go back to where the push found it";
    EXPECT_NEAR(after.x - pushed.x, agent.speed * testing::frame, 0.01f) << "and it loses none of its walk";
    navigation.Run(6);
    // The destination outlives the push: the agent comes back from z -7 to -8 on its way.
    EXPECT_LT(HorizontalDistance(agent.GetTransform().Position(), {5, 0, -8}), 0.05f);
}

TEST(NavMeshAgent, AgentsStandStillAtTimeScaleZero) {
    NavigationScene navigation;
    NavMeshAgent& agent = navigation.AddAgent({0, 0, -6});
    ASSERT_TRUE(agent.SetDestination({0, 0, 6}));
    navigation.Run(0.5f);
    const glm::vec3 before = agent.GetTransform().Position();
    const float remaining = agent.RemainingDistance();

    navigation.scene.GetTime().SetTimeScale(0);
    navigation.Run(1);
    // Exact equality, as at scale 0 not even a small drift is accepted.
    EXPECT_EQ(agent.GetTransform().Position(), before);
    EXPECT_EQ(agent.RemainingDistance(), remaining);

    navigation.scene.GetTime().SetTimeScale(1);
    navigation.Run(0.5f);
    // The walk resumes with the old destination, without a new SetDestination.
    EXPECT_LT(agent.RemainingDistance(), remaining - 1);
}

TEST(NavMeshAgent, ADisabledAgentLeavesTheCrowd) {
    // A walker crosses the spot where another agent stands; it swerves only round an enabled one.
    struct Case {
        bool standerEnabled;
        float minimumSwerve;
        float maximumSwerve;
    };
    // With the stander enabled, 10 is in effect no upper limit and the swerve must reach 0.5; with
    // it disabled, the walker may stray by 0.05 at most.
    for (const Case test : {Case{true, 0.5f, 10}, Case{false, 0, 0.05f}}) {
        NavigationScene navigation;
        NavMeshAgent& stander = navigation.AddAgent({0, 0, -8}, "Stander");
        NavMeshAgent& walker = navigation.AddAgent({-4, 0, -8}, "Walker");
        stander.SetEnabled(test.standerEnabled);
        EXPECT_EQ(stander.IsOnNavMesh(), test.standerEnabled);
        ASSERT_TRUE(walker.SetDestination({4, 0, -8}));
        float swerve = 0;
        navigation.Run(6, [&] {
            // The walk's line is z = -8, so z + 8 is the distance from it to either side.
            swerve = std::max(swerve, std::abs(walker.GetTransform().Position().z + 8));
            return false;
        });
        EXPECT_GE(swerve, test.minimumSwerve) << "stander enabled: " << test.standerEnabled;
        EXPECT_LE(swerve, test.maximumSwerve) << "stander enabled: " << test.standerEnabled;
        EXPECT_LT(walker.RemainingDistance(), 0.05f) << "stander enabled: " << test.standerEnabled;
        stander.SetEnabled(true);
        EXPECT_TRUE(stander.IsOnNavMesh()) << "enabled again, it joins the crowd again";
    }
}

TEST(NavMeshAgent, AnAgentThatOnlySimulatesLeavesItsTransformAlone) {
    // As a knockback uses it: the body moves the transform while the agent only simulates, then the
    // agent is put where the body went and drives the transform again.
    NavigationScene navigation;
    NavMeshAgent& agent = navigation.AddAgent({-4, 0, -8});
    ASSERT_TRUE(agent.SetDestination({4, 0, -8}));
    navigation.Run(0.2f);
    agent.updatePosition = false;
    const glm::vec3 held = agent.GetTransform().Position();
    navigation.Run(0.5f);
    EXPECT_EQ(agent.GetTransform().Position(), held);
    // NextPosition is where the simulation has the agent; it has gone on by more than 1 while the
    // transform stayed at held.
    EXPECT_GT(agent.NextPosition().x, held.x + 1) << "the simulation walks on";

    agent.GetTransform().SetPosition(held + glm::vec3(0, 0, 2));
    // Done before updatePosition is switched on again, so that simulation and transform already
    // agree when the agent takes over; otherwise they would be far apart at that moment.
    agent.SetNextPosition(agent.GetTransform().Position());
    agent.updatePosition = true;
    EXPECT_LT(HorizontalDistance(agent.NextPosition(), held + glm::vec3(0, 0, 2)), 0.01f);
    navigation.Run(6);
    // Moving the agent by hand has not cost it its destination.
    EXPECT_LT(HorizontalDistance(agent.GetTransform().Position(), {4, 0, -8}), 0.05f);
}

TEST(NavMeshAgent, MovedAgentsStayOnTheMesh) {
    NavigationScene navigation;
    NavMeshAgent& agent = navigation.AddAgent({0, 0, -3});
    agent.Move({1, 0, 0});
    // No frame has run since Move, so the transform must follow within the call.
    EXPECT_LT(HorizontalDistance(agent.GetTransform().Position(), {1, 0, -3}), 1e-3f)
        << "open floor: all the way";
    agent.Move({0, 0, 3});
    // The move asks for z 0, from -3, and is cut short at about -1.
    EXPECT_NEAR(agent.GetTransform().Position().z, -1, 0.15f) << "stopped at the wall's margin";

    // Moving the transform of an agent that drives it moves the agent; across the wall it is a teleport.
    agent.GetTransform().SetPosition({1, 0, 3});
    // One frame is enough for the agent to take over the new position. Unlike Move, this is not
    // held back by the wall.
    navigation.Run(testing::frame);
    EXPECT_LT(HorizontalDistance(agent.NextPosition(), {1, 0, 3}), 1e-3f);
    EXPECT_LT(HorizontalDistance(agent.GetTransform().Position(), {1, 0, 3}), 1e-3f);
}

} // namespace
} // namespace floorbound
