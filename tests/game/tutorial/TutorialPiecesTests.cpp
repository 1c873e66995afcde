/*
 * Times the two animated tutorial pieces, a focus mask that fades a dark image in and out and a
 * hand that travels between two points. Both sit on one canvas, and the scene is advanced in fixed
 * steps of a sixtieth of a second, so durations turn into frame counts. Listeners write the name
 * of each raised event into one shared list, and the tests compare states, positions and that
 * list. Each test starts with an empty event list and shows the piece itself.
 */
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceRegistration.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/TutorialFocusCircle.h"
#include "game/tutorial/TutorialHandMoving.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace floorbound {
namespace {

// A canvas holding one circular focus mask with a darkening image, and a moving hand whose two points
// are 2 canvas units apart (placed inside the hand's own element).
class TutorialPieces : public ::testing::Test {
protected:
    static constexpr float frameTime = 1.0f / 60.0f;

    TutorialPieces() {
        SceneObject& canvasObject = scene.CreateObject("Canvas");
        canvasObject.AddComponent<Canvas>();
        SceneObject& maskObject = scene.CreateObject("Mask", &canvasObject);
        maskObject.AddComponent<RectTransform>();
        focus = &maskObject.AddComponent<TutorialFocusCircle>();
        SceneObject& dark = scene.CreateObject("Dark", &maskObject);
        dark.AddComponent<RectTransform>();
        darkImage = &dark.AddComponent<Image>();
        // Called once the dark child and its image exist, since the mask can only pick up
        // components that are already there.
        focus->GetRequiredComponents();
        for (const char* event : {"onShow", "onShown", "onHide", "onHidden"}) {
            // The names are compared as strings, because comparing two character pointers would
            // compare addresses. The listener copies only the pointer, which stays valid after the
            // loop because it refers to a literal.
            Event<>& list = std::string(event) == "onShow"    ? focus->onShow
                            : std::string(event) == "onShown" ? focus->onShown
                            : std::string(event) == "onHide"  ? focus->onHide
                                                              : focus->onHidden;
            list.AddListener([this, event] { raised.emplace_back(event); });
        }

        SceneObject& handObject = scene.CreateObject("Hand", &canvasObject);
        handObject.AddComponent<RectTransform>();
        hand = &handObject.AddComponent<TutorialHandMoving>();
        hand->hand = Ref<RectTransform>(Point(handObject, "Picture", {0, 0}));
        hand->circle = Ref<RectTransform>(Point(handObject, "Ring", {0, 0}));
        // The points differ only in x, 100 against 102, so the travel is 2 units and one
        // coordinate is enough to follow the hand.
        hand->startingPoint = Ref<RectTransform>(Point(handObject, "From", {100, 100}));
        hand->destinationPoint = Ref<RectTransform>(Point(handObject, "To", {102, 100}));
        hand->onRelease.AddListener([this] { raised.emplace_back("onRelease"); });
        hand->onPress.AddListener([this] { raised.emplace_back("onPress"); });
        // Carries a prefix because the mask's onHide lands in the same list and would be counted
        // together with it.
        hand->onHide.AddListener([this] { raised.emplace_back("hand onHide"); });
        scene.RunFrame(frameTime);
    }

    RectTransform* Point(SceneObject& parent, const char* name, glm::vec2 position) {
        SceneObject& object = scene.CreateObject(name, &parent);
        auto& rect = object.AddComponent<RectTransform>();
        // Both anchors sit in the same corner of the parent, so the position is a plain offset
        // from it and does not stretch with the parent's size.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetAnchoredPosition(position);
        return &rect;
    }

    void RunFor(float seconds) {
        // Stopping half a frame early absorbs the rounding of the summed steps. For 0.5 seconds
        // the limit is about 0.492, so frames start at 0/60 up to 29/60, exactly 30 of them,
        // whether the sum ends slightly under or over 0.5.
        for (float elapsed = 0; elapsed < seconds - frameTime * 0.5f; elapsed += frameTime) {
            scene.RunFrame(frameTime);
        }
    }

    int Count(const std::string& event) const {
        return static_cast<int>(std::count(raised.begin(), raised.end(), event));
    }

    // Input and random are declared before the scene, which is given their addresses; they are
    // built first and outlive it.
    Input input;
    Random random{3};
    Scene scene{"tutorial", EngineServices{.random = &random, .input = &input}};
    InterfaceSystem& interface = AddInterfaceSystem(scene);
    TutorialFocusCircle* focus = nullptr;
    Image* darkImage = nullptr;
    TutorialHandMoving* hand = nullptr;
    std::vector<std::string> raised;
};

TEST_F(TutorialPieces, AFullyShownMaskDarkensToItsMaximumOpacityAndCatchesTouches) {
    focus->Show({10, 10});
    EXPECT_EQ(focus->CurrentState(), FocusState::FadeIn);
    // The two extra frames keep the check clear of the exact frame on which the fade ends.
    RunFor(focus->fadeInDuration + 2 * frameTime);
    EXPECT_EQ(focus->CurrentState(), FocusState::Visible);
    EXPECT_FLOAT_EQ(darkImage->color.a, 0.2f) << "the initial maximum opacity";
    EXPECT_EQ(darkImage->color.r, 0);
    EXPECT_TRUE(darkImage->raycastTarget);
    EXPECT_EQ(Count("onShow"), 1);
    EXPECT_EQ(Count("onShown"), 1);
}

TEST_F(TutorialPieces, AMaskHiddenAtHalfOpacityFadesOutInHalfTheTime) {
    focus->fadeInDuration = 1;
    focus->fadeOutDuration = 1;
    focus->Show({0, 0});
    // Half of a one-second fade gives about 0.5. The tolerance of 0.02 is slightly more than the
    // 0.017 that one frame adds.
    RunFor(0.5f);
    EXPECT_NEAR(focus->fadeCurrent, 0.5f, 0.02f);
    focus->Hide();
    EXPECT_EQ(focus->CurrentState(), FocusState::FadeOut);
    // Fading out starts from the opacity reached and not from 1. At one unit per second, 0.5 lasts
    // half a second: after 0.45 about 0.05 is left, and after 0.55 in total the mask is hidden.
    RunFor(0.45f);
    EXPECT_EQ(focus->CurrentState(), FocusState::FadeOut) << "not gone before half the fade-out";
    RunFor(0.1f);
    EXPECT_EQ(focus->CurrentState(), FocusState::Hidden);
    EXPECT_FALSE(focus->Object().ActiveSelf());
    EXPECT_FALSE(darkImage->raycastTarget) << "a hidden mask lets touches through";
    EXPECT_EQ(Count("onShown"), 0) << "it never became fully visible";
    EXPECT_EQ(Count("onHidden"), 1);
}

TEST_F(TutorialPieces, ImmediateShowsAndHidesRaiseTheirListsOnlyWhenAskedTo) {
    // The first pair changes state and opacity at once, but the event list has to stay empty.
    focus->ShowImmediately(FocusEvents::DontFire);
    EXPECT_TRUE(focus->IsVisible());
    EXPECT_FLOAT_EQ(focus->fadeCurrent, 1);
    focus->HideImmediately(FocusEvents::DontFire);
    EXPECT_FALSE(focus->IsVisible());
    EXPECT_FLOAT_EQ(focus->fadeCurrent, 0);
    EXPECT_TRUE(raised.empty());
    focus->ShowImmediately(FocusEvents::Fire);
    focus->HideImmediately(FocusEvents::Fire);
    // An immediate change raises only the event for the finished state; onShow and onHide, which
    // mark the start of a fade, are absent.
    EXPECT_EQ(raised, (std::vector<std::string>{"onShown", "onHidden"}));
}

TEST_F(TutorialPieces, AHandHiddenTwiceRaisesOnHideOnceAndStaysHidden) {
    hand->Show();
    RunFor(hand->showLength + 2 * frameTime);
    EXPECT_EQ(hand->CurrentState(), TutorialHandState::Visible);
    hand->Hide();
    // The second call arrives while the hand is already becoming hidden. It must neither raise the
    // event again nor restart the change.
    hand->Hide();
    EXPECT_EQ(Count("hand onHide"), 1);
    EXPECT_EQ(hand->CurrentState(), TutorialHandState::BecomingHidden);
    RunFor(hand->hideLength + 2 * frameTime);
    EXPECT_EQ(hand->CurrentState(), TutorialHandState::Hidden);
    // Another second passes to show that nothing left over from either call brings the hand back
    // later.
    RunFor(1);
    EXPECT_EQ(hand->CurrentState(), TutorialHandState::Hidden);
}

TEST_F(TutorialPieces, AHideWhileBecomingVisibleCancelsThePendingVisible) {
    hand->Show();
    RunFor(hand->showLength / 2);
    hand->Hide();
    // The wait is longer than the full show time, so a switch to visible still pending from Show
    // would come due within it and be seen here.
    RunFor(hand->showLength + hand->hideLength);
    EXPECT_EQ(hand->CurrentState(), TutorialHandState::Hidden);
}

TEST_F(TutorialPieces, AYoyoHandReachesTheEndInTwoSecondsAndIsBackInTwoMore) {
    // One unit per second over a distance of 2 units makes each direction last two seconds.
    hand->speedAnimation = 1;
    // Without a show time the hand is visible after a single frame, so the times below count
    // almost from the start of the movement.
    hand->showLength = 0;
    hand->Show();
    scene.RunFrame(frameTime);
    ASSERT_EQ(hand->CurrentState(), TutorialHandState::Visible);
    // The start is measured instead of assumed to be 100, because the compared points need not be
    // in the coordinates that were set on the elements.
    const float start = TutorialHand::PointOf(*hand->startingPoint).x;
    ASSERT_FLOAT_EQ(TutorialHand::PointOf(*hand->destinationPoint).x, start + 2);
    // The checks bracket both turns: at 1.9 seconds there is no release and at 2.1 there is one;
    // at 3.9 there is no press and at 4.1 there is one. The position tolerance of 0.1 allows for
    // the short way already travelled back after a turn.
    RunFor(1.9f);
    EXPECT_EQ(Count("onRelease"), 0);
    EXPECT_GT(TutorialHand::PointOf(*hand->hand).x, start + 1.5f) << "most of the way along";
    RunFor(0.2f);
    EXPECT_EQ(Count("onRelease"), 1);
    EXPECT_NEAR(TutorialHand::PointOf(*hand->hand).x, start + 2, 0.1f);
    RunFor(1.8f);
    EXPECT_EQ(Count("onPress"), 0);
    RunFor(0.2f);
    EXPECT_EQ(Count("onPress"), 1);
    EXPECT_NEAR(TutorialHand::PointOf(*hand->hand).x, start, 0.1f);
    EXPECT_NEAR(TutorialHand::PointOf(*hand->circle).x, start, 0.1f)
        << "the ring is under the finger on a press";
}

} // namespace
} // namespace floorbound
