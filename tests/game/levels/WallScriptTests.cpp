/*
 * Checks that a wall picks decorations at random from its templates and that clearing removes
 * those decorations but no other child.
 */
#include "LevelWorld.h"

#include "game/levels/WallScript.h"

#include <gtest/gtest.h>

namespace floorbound {
namespace {

using testing::LevelWorld;

TEST_F(LevelWorld, AWallTakesRandomDecorationsAndLosesOnlyThoseAgain) {
    WriteTemplate("test/torch", R"({"name": "Torch", "tag": "WallDeco"})");
    WriteTemplate("test/banner", R"({"name": "Banner", "tag": "WallDeco"})");
    Start();
    SceneObject& wall = world.scene.CreateObject("Wall");
    // A plain child that was not added as a decoration. It has to survive the clearing.
    SceneObject& crack = world.scene.CreateObject("Crack", &wall);
    WallScript& script = wall.AddComponent<WallScript>();
    script.decorationTemplates = Rooms({"test/torch", "test/banner"});
    for (int added = 0; added < 20; ++added) {
        script.AddRandomDecoration();
    }
    std::map<std::string, int> names;
    for (const Transform* child : wall.GetTransform().Children()) {
        ++names[child->Object().Name()];
    }
    EXPECT_EQ(names["Torch"] + names["Banner"], 20);
    // The templates have to mix over the twenty additions; a script that used one of them alone
    // would fail here.
    EXPECT_GT(names["Torch"], 0);
    EXPECT_GT(names["Banner"], 0);

    script.ClearAllDecorations();
    // The children are counted after one more frame, when the removal has taken effect.
    RunFrames(1);
    ASSERT_EQ(wall.GetTransform().Children().size(), 1u);
    EXPECT_EQ(wall.GetTransform().Children().front(), &crack.GetTransform());
}

} // namespace
} // namespace floorbound
