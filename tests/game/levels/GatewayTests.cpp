/*
 * Checks a gateway from the moment its room is cleared until a character leaves through it.
 * Clearing the room opens the gateway and activates its level end at once, while the door's
 * collider stays until the opening animation has finished. The other tests put a body into the
 * level end and watch the floor number to see whether the room was left.
 */
#include "LevelWorld.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/Gateway.h"

#include <gtest/gtest.h>

namespace floorbound {
namespace {

using testing::LevelWorld;

// A door whose closed state loops in a tenth of a second and whose opening takes half a second.
constexpr const char* doorController = R"({
    "type": "AnimatorController",
    "parameters": [{"name": "Open", "type": "Bool"}],
    "layers": [{"name": "Door", "defaultState": "Closed", "states": [
        {"name": "Closed", "length": 0.1, "loop": true,
         "transitions": [{"destination": "Open", "conditions": [{"parameter": "Open", "mode": "If"}], "duration": 0}]},
        {"name": "Open", "length": 0.5, "loop": false}]}]})";

// The level end trigger is a child that the gateway refers to by name, as it does the door, and
// sits two units beyond it.
constexpr const char* animatedGateway = R"({
    "name": "Gateway",
    "components": [{"type": "Animator", "controller": "test/door"},
                   {"type": "Gateway", "animationController": "", "levelEnd": "Level end", "doorCollider": "Door"}],
    "children": [{"name": "Door", "layer": 10, "components": [{"type": "BoxCollider", "size": [4, 3, 1]}]},
                 {"name": "Level end", "position": [0, 1, 2],
                  "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 2]},
                                 {"type": "LevelEnd"}]}]})";

class GatewayWorld : public LevelWorld {
protected:
    GatewayWorld() {
        Write("settings/test/door", doorController);
        // Replaces the plain gateway that the base fixture wrote under the same name, so the rooms
        // from WriteRoom pick up the animated one. It must happen before Start loads the folder.
        WriteTemplate("test/gateway", animatedGateway);
        WriteRoom("test/one_enemy", EnemyAt(0, 10));
        Start();
        worldData.levelTemplates = Rooms({"test/one_enemy"});
    }
    Gateway& CurrentGateway() const { return *levels->GetCurrentLevelSettings()->gateway; }
};

TEST_F(GatewayWorld, TheDoorGivesWayOnlyOnceTheOpeningHasPlayedThrough) {
    gameloop->StartGame();
    Gateway& gateway = CurrentGateway();
    // Thirty frames are half a second, about five passes of the 0.1-second loop. A door that
    // looked only at the normalised time, and not at the state it belongs to, would give way as
    // soon as the gateway opened.
    RunFrames(30);
    ASSERT_GT(gateway.animationController->GetCurrentStateInfo(0).normalizedTime, 1)
        << "the looping closed state has counted past one pass";
    EXPECT_FALSE(gateway.IsOpen());
    EXPECT_FALSE(gateway.levelEnd->Object().ActiveSelf()) << "the level end waits for the gateway";

    KillAll();
    EXPECT_TRUE(gateway.IsOpen()) << "the level end is armed at once";
    EXPECT_TRUE(gateway.doorCollider->Enabled()) << "the closed state's time does not count";
    // Fifteen frames are 0.25 seconds, half of the opening. The twenty after them bring it to
    // about 0.58, past its 0.5-second length.
    RunFrames(15);
    EXPECT_TRUE(gateway.doorCollider->Enabled());
    RunFrames(20);
    EXPECT_FALSE(gateway.doorCollider->Enabled());
}

TEST_F(GatewayWorld, TheCharacterWalkingIntoTheOpenLevelEndLeavesTheRoomOnce) {
    gameloop->StartGame();
    SceneObject& body = world.scene.CreateObject("Body");
    // The layer is what marks this body as the character; the crate in the next test is set up
    // alike except for it, and stays on level 1.
    body.SetLayer(LevelEnd::characterLayer);
    body.AddComponent<Rigidbody>().SetKinematic(true);
    body.AddComponent<BoxCollider>();
    KillAll();
    // The position is read after the kills and before any frame runs, while the current gateway is
    // still the one of the first room. After the frames the same call returns the next room's
    // gateway.
    body.GetTransform().SetPosition(CurrentGateway().levelEnd->GetTransform().Position());
    RunFrames(3);
    EXPECT_EQ(levels->currentLevel, 2);
    EXPECT_FALSE(CurrentGateway().IsOpen()) << "the next room's gateway is closed";
    RunFrames(10);
    EXPECT_EQ(levels->currentLevel, 2) << "standing on in the old room's level end leaves nothing more";
}

TEST_F(GatewayWorld, SomethingElseWalkingIntoTheLevelEndLeavesNothing) {
    gameloop->StartGame();
    SceneObject& body = world.scene.CreateObject("Crate");
    body.AddComponent<Rigidbody>().SetKinematic(true);
    body.AddComponent<BoxCollider>();
    KillAll();
    body.GetTransform().SetPosition(CurrentGateway().levelEnd->GetTransform().Position());
    RunFrames(3);
    EXPECT_EQ(levels->currentLevel, 1);
}

} // namespace
} // namespace floorbound
