/*
 * Plays TweenAnimation components frame by frame and controls them by id through the Tweens
 * functions, checking the animated value after each move. Author adds a component to an object of
 * the test scene, Run advances time, and ScaleOf reads the result. The expected values work out at
 * 0.1 seconds for each unit passed to Run. The last part loads the same component from JSON
 * templates and checks the messages for bad fields.
 */
#include "engine/content/ContentLibrary.h"
#include "engine/core/EngineLog.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace floorbound {
namespace {

using testing::FadingImage;
using ::testing::HasSubstr;

// A grow-from-nothing animation, the way interface show animations are authored.
TweenSettings Grow(float delay = 0.2f, float duration = 0.4f) {
    TweenSettings settings;
    settings.type = TweenType::Scale;
    settings.hasFrom = true;
    settings.from = glm::vec3(0);
    settings.to = glm::vec3(1);
    settings.delay = delay;
    settings.duration = duration;
    // Linear easing makes the scale equal to elapsed time over duration, which is how the expected
    // values in these tests are worked out.
    settings.ease = Ease::Linear;
    return settings;
}

struct AuthoredTweens : testing::TweenScene {
    // Fields are authored before the component wakes, as content loading does.
    TweenAnimation& Author(SceneObject& object, std::string id, TweenSettings settings, bool autoPlay = false,
                           SceneObject* target = nullptr) {
        // Remembered so that an object the test had already switched off stays off, as the
        // auto-play test needs.
        const bool active = object.ActiveSelf();
        object.SetActive(false);
        auto& tween = object.AddComponent<TweenAnimation>();
        tween.id = std::move(id);
        tween.settings = std::move(settings);
        tween.autoPlay = autoPlay;
        // With no target given, the tween animates the object that carries it.
        tween.target = Ref<SceneObject>(target);
        // If the object was active, this is the point where the component wakes, with its fields
        // filled in.
        object.SetActive(active);
        return tween;
    }
    // One axis is enough, because Grow uses the same value on all three.
    static float ScaleOf(SceneObject& object) { return object.GetTransform().LocalScale().x; }
};

TEST_F(AuthoredTweens, RestartByIdGoesBackToTheStartAndWaitsForTheDelayAgain) {
    SceneObject& ring = Create("Ring");
    Author(ring, "Ring_Show", Grow());
    Run(3);
    // Waking must not apply the from value, which would have made this 0.
    EXPECT_EQ(ScaleOf(ring), 1.0f) << "not played: left alone";

    // The result is the number of tweens the id matched, and 0 when there is none.
    EXPECT_EQ(Tweens::Restart(ring, "Ring_Show"), 1);
    EXPECT_EQ(ScaleOf(ring), 0.0f) << "the from value is shown at once";
    Run(2);
    EXPECT_EQ(ScaleOf(ring), 0.0f) << "during the delay";
    Run(2);
    // 0.4 seconds in total, less the 0.2 delay, is half of the 0.4 duration.
    EXPECT_NEAR(ScaleOf(ring), 0.5f, 1e-4f);
    Run(3);
    EXPECT_EQ(ScaleOf(ring), 1.0f);

    Tweens::Restart(ring, "Ring_Show");
    Run(2);
    EXPECT_EQ(ScaleOf(ring), 0.0f) << "a restart waits for the delay again";
    // The last argument turns the delay off, so a single step already gives 0.1 / 0.4 = 0.25.
    Tweens::Restart(ring, "Ring_Show", TweenScope::object, false);
    Run(1);
    EXPECT_NEAR(ScaleOf(ring), 0.25f, 1e-4f) << "unless asked not to";
    EXPECT_EQ(Tweens::Restart(ring, "Ring_Hide"), 0) << "ids are matched exactly";
}

TEST_F(AuthoredTweens, CompleteByIdEndsAtOnceAndCallsBackOncePerRun) {
    SceneObject& coin = Create("Coin");
    TweenAnimation& bump = Author(coin, "Coin_Bump", Grow());
    int completions = 0;
    bump.onComplete.AddListener([&] { ++completions; });

    // The count reports a match even though there is no run to finish.
    EXPECT_EQ(Tweens::Complete(coin, "Coin_Bump"), 1);
    EXPECT_EQ(completions, 0) << "a tween that never played has nothing to complete";

    Tweens::Restart(coin, "Coin_Bump");
    // 0.3 seconds is past the delay but only a quarter of the way through, so the full scale below
    // comes from Complete.
    Run(3);
    Tweens::Complete(coin, "Coin_Bump");
    EXPECT_EQ(ScaleOf(coin), 1.0f);
    Tweens::Complete(coin, "Coin_Bump");
    Run(10);
    EXPECT_EQ(completions, 1) << "neither a second Complete nor the rest of the run calls back again";

    Tweens::Restart(coin, "Coin_Bump");
    Run(10);
    EXPECT_EQ(completions, 2) << "each run to the end calls back once";
}

TEST_F(AuthoredTweens, KillByIdStopsWithoutCallingBackAndLeavesItRestartable) {
    SceneObject& panel = Create("Panel");
    TweenAnimation& show = Author(panel, "Panel_Show", Grow(0, 1));
    int completions = 0;
    show.onComplete.AddListener([&] { ++completions; });
    Tweens::Restart(panel, "Panel_Show");
    Run(3);
    EXPECT_EQ(Tweens::Kill(panel, "Panel_Show"), 1);
    Run(10);
    // The scale stays where the kill caught it, at 0.3, and does not jump to either end.
    EXPECT_NEAR(ScaleOf(panel), 0.3f, 1e-4f);
    EXPECT_EQ(completions, 0);
    Tweens::Restart(panel, "Panel_Show");
    // 1.1 seconds for a tween of 1 second, so it ends even if the added-up steps fall slightly
    // short.
    Run(11);
    EXPECT_EQ(ScaleOf(panel), 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(AuthoredTweens, PauseHoldsAndPlayResumesWhereItWas) {
    SceneObject& ring = Create("Ring");
    Author(ring, "Ring_Show", Grow(0, 1));
    // Runs opposite to the show on the same object, so two active tweens would both be writing its
    // scale.
    TweenSettings shrink = Grow(0, 1);
    shrink.from = glm::vec3(1);
    shrink.to = glm::vec3(0);
    Author(ring, "Ring_Hide", shrink);

    Tweens::Restart(ring, "Ring_Hide");
    // Brings the hide to 0.6 before it is paused. Left running, it would be writing 0.4 two steps
    // later, against the 0.2 of the show.
    Run(4);
    Tweens::Pause(ring, "Ring_Hide");
    Tweens::Restart(ring, "Ring_Show");
    Run(2);
    EXPECT_NEAR(ScaleOf(ring), 0.2f, 1e-4f) << "the paused hide no longer fights the show";
    Tweens::Pause(ring, "Ring_Show");
    Run(5);
    EXPECT_NEAR(ScaleOf(ring), 0.2f, 1e-4f);
    Tweens::Play(ring, "Ring_Show");
    // Continues from 0.2, so three more steps give 0.5; a play that started over would give 0.3.
    Run(3);
    EXPECT_NEAR(ScaleOf(ring), 0.5f, 1e-4f);
    Tweens::Rewind(ring, "Ring_Show");
    EXPECT_EQ(ScaleOf(ring), 0.0f);
    Run(3);
    EXPECT_EQ(ScaleOf(ring), 0.0f) << "rewound tweens wait to be played";
}

TEST_F(AuthoredTweens, ScopeDecidesWhetherChildrenAreReached) {
    SceneObject& item = Create("Item");
    SceneObject& icon = scene.CreateObject("Icon", &item);
    // The id sits on the child only, so the default scope, starting from the parent, finds
    // nothing.
    Author(icon, "FPBPlayer_Hide", Grow(0, 1));
    EXPECT_EQ(Tweens::Restart(item, "FPBPlayer_Hide"), 0);
    EXPECT_EQ(Tweens::Restart(item, "FPBPlayer_Hide", TweenScope::objectAndChildren), 1);
    EXPECT_NEAR(Tweens::Find(item, "FPBPlayer_Hide", TweenScope::objectAndChildren).TotalDuration(), 1.0f,
                1e-6f);
}

TEST_F(AuthoredTweens, AutoPlayRestartsOnEveryEnable) {
    SceneObject& pulse = Create("Pulse");
    // Switched off before authoring, so the SetActive(true) below is the first time the component
    // is enabled.
    pulse.SetActive(false);
    Author(pulse, "Pulse", Grow(0, 1), true);
    pulse.SetActive(true);
    Run(5);
    EXPECT_NEAR(ScaleOf(pulse), 0.5f, 1e-4f);
    pulse.SetActive(false);
    pulse.SetActive(true);
    // Checked without running a frame: enabling shows the from value straight away.
    EXPECT_EQ(ScaleOf(pulse), 0.0f);
}

TEST_F(AuthoredTweens, TheTweenGoesWithItsComponentOrItsTarget) {
    SceneObject& owner = Create("Owner");
    SceneObject& animated = Create("Animated");
    TweenAnimation& first = Author(owner, "First", Grow(0, 1));
    TweenAnimation& second = Author(owner, "Second", Grow(0, 1), false, &animated);
    TweenSystem& system = *scene.GetSystem<TweenSystem>();
    // Both tweens are registered on waking, before either has been played.
    EXPECT_EQ(system.Count(), 2u);
    EXPECT_EQ(Tweens::Restart(animated, "Second"), 0) << "found on the authoring object, not the target";
    EXPECT_EQ(Tweens::Restart(owner, "Second"), 1);
    Run(2);
    EXPECT_NEAR(ScaleOf(animated), 0.2f, 1e-4f);

    scene.Destroy(animated);
    // The frame lets the system drop the tween whose target has been destroyed.
    Run(1);
    EXPECT_FALSE(second.Handle().IsActive());
    // Restarting after the target is gone must not bring the tween back; the count of zero below
    // covers this as well as the destroyed component.
    second.Restart();
    scene.Destroy(first);
    Run(1);
    EXPECT_EQ(system.Count(), 0u);
    EXPECT_EQ(Tweens::Restart(owner, "First"), 0);
}

TEST_F(AuthoredTweens, AuthoredFadeNeedsSomethingToFade) {
    SceneObject& flash = Create("HitFlash");
    TweenSettings fade;
    fade.type = TweenType::Fade;
    fade.to = glm::vec3(0);
    fade.ignoreTimeScale = true;
    {
        // Must be in place before Author, because the message is logged while the component wakes
        // there.
        ScopedLogCapture log;
        Author(flash, "PlayerHitFlash", fade);
        EXPECT_TRUE(log.Contains("tween \"PlayerHitFlash\" of HitFlash: HitFlash has nothing to fade"));
    }
    SceneObject& image = Create("Image");
    // The image has to be in place before the tween component wakes and looks for something to
    // fade.
    image.SetActive(false);
    image.AddComponent<FadingImage>();
    image.SetActive(true);
    Author(image, "PlayerHitFlash", fade);
    // Scaled time now stands still, so the fade can reach 0 only because it ignores the time
    // scale.
    scene.GetTime().SetTimeScale(0);
    Tweens::Restart(image, "PlayerHitFlash");
    Run(10);
    EXPECT_EQ(image.GetComponent<FadingImage>()->alpha, 0.0f);
}

// Authored tweens as content writes them.
struct TweenContent : ::testing::Test {
    // The random suffix keeps separate runs from sharing a folder. Nothing is created on disk
    // until the first Write.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("floorbound-tween-" + std::to_string(std::random_device{}()));
    ContentTypes types;
    TweenContent() { RegisterTweenTypes(types); }
    ~TweenContent() override { std::filesystem::remove_all(root); }
    void Write(const std::string& relative, const std::string& text) {
        // Files go below "content", the folder handed to Load and the prefix that the error
        // messages are expected to show.
        const auto file = root / "content" / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
};

TEST_F(TweenContent, FieldsLoadFromTemplatesAndBadNamesNameTheFileAndField) {
    // The component sits on the root but names the child "Model" as its target, so that name has
    // to be resolved within the new instance. With autoPlay off, nothing moves until the Restart
    // below.
    Write("templates/arrow.json", R"({"name": "Arrow", "children": [{"name": "Model"}],
        "components": [{"type": "TweenAnimation", "id": "ClearArrow_Scale", "animationType": "Jump",
                        "target": "Model", "to": [0, 0, 4], "jumpPower": 2, "duration": 0.5,
                        "ease": "Linear", "autoPlay": false, "loops": 2, "loopType": "Yoyo"}]})");
    ContentLibrary library(types);
    ContentErrors errors;
    ASSERT_TRUE(library.Load(root / "content", errors)) << errors.Text();
    Scene scene("content");
    AddTweenSystem(scene);
    SceneObject* arrow = library.Instantiate(scene, *library.FindTemplate("arrow"));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(Tweens::Restart(*arrow, "ClearArrow_Scale"), 1);
    // Half of the 0.5 second duration: z is half of 4, and the jump is at its peak, so y equals
    // the jumpPower of 2.
    scene.RunFrame(0.25f);
    const glm::vec3 position = arrow->GetTransform().Find("Model")->Position();
    EXPECT_NEAR(position.z, 2.0f, 1e-4f);
    EXPECT_NEAR(position.y, 2.0f, 1e-4f);

    // Three mistakes in one component: Load has to report them all and not stop at the first.
    Write("templates/broken.json", R"({"components": [{"type": "TweenAnimation", "ease": "OutQuadd",
                                                        "loopType": "PingPong", "delays": 1}]})");
    ContentErrors brokenErrors;
    EXPECT_FALSE(library.Load(root / "content", brokenErrors));
    EXPECT_THAT(brokenErrors.Text(),
                HasSubstr("content/templates/broken.json: components[0](TweenAnimation).ease: unknown name "
                          "\"OutQuadd\""));
    EXPECT_THAT(brokenErrors.Text(), HasSubstr("components[0](TweenAnimation).loopType: unknown name"));
    EXPECT_THAT(brokenErrors.Text(), HasSubstr("components[0](TweenAnimation).delays: unknown field"));
}

} // namespace
} // namespace floorbound
