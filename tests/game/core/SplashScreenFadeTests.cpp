/*
 * Steps a scene through the splash overlay's one-second fade, once with the overlay destroyed at
 * the end and once with it hidden. No frame runs before AddGame, so the fade is measured from the
 * game's start.
 */
#include "GameWorld.h"

#include "game/core/SplashScreenFade.h"

#include <gtest/gtest.h>

namespace floorbound {
namespace {

using testing::GameWorld;
using testing::ScratchFolder;

TEST(SplashScreenFade, FadesOutOverItsLengthWhenTheGameStartsAndGoesAway) {
    for (const bool destroyWhenDone : {true, false}) {
        SCOPED_TRACE(destroyWhenDone ? "destroyed when done" : "hidden when done");
        ScratchFolder folder;
        GameWorld world(folder.Path());
        SceneObject& splashObject = world.scene.CreateObject("Splash");
        SplashScreenFade& splash = splashObject.AddComponent<SplashScreenFade>();
        splash.destroyWhenDone = destroyWhenDone;
        SceneObject& second = world.scene.CreateObject("Second splash");
        second.AddComponent<SplashScreenFade>();
        EXPECT_TRUE(second.IsDestroying()) << "one overlay at a time";
        // In the destroying case the component is gone after the last frame, so its end is read
        // through this reference and not through splash.
        const Ref<SplashScreenFade> watched(splash);
        world.AddGame();

        world.scene.RunFrame(0.25f);
        EXPECT_FLOAT_EQ(splash.alpha, 0.75f);
        world.scene.RunFrame(0.25f);
        EXPECT_FLOAT_EQ(splash.alpha, 0.5f);
        world.RunSeconds(0.5f, 0.25f);
        EXPECT_EQ(splash.alpha, 0);
        EXPECT_FALSE(splash.fadedOut) << "alpha reaches 0 on the frame the fade reaches its length";
        world.scene.RunFrame(0.25f);
        EXPECT_EQ(static_cast<bool>(watched), !destroyWhenDone);
        EXPECT_EQ(static_cast<bool>(SplashScreenFade::instance), !destroyWhenDone);
        if (!destroyWhenDone) {
            EXPECT_TRUE(splash.fadedOut);
            EXPECT_FALSE(splashObject.ActiveSelf());
            // The instance is static and still set in the hidden case, so it is emptied here
            // before a later test adds an overlay.
            SplashScreenFade::instance.Reset();
        }
    }
}

} // namespace
} // namespace floorbound
