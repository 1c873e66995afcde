/*
 * Drives the world text controller in the interface test world and checks how popups are taken
 * from its basic and critical pools, animated, faded and handed back. A test shows text over the
 * shared target, reaches the popup through the active list of its pool, advances time with RunFor
 * and then reads the label and the pool counts. Waits for a fade are derived from the popup's own
 * showTime and fadeTime, so they follow the authored values.
 */
#include "tests/game/ui/InterfaceWidgetWorld.h"

#include "game/ui/WorldTextController.h"

namespace floorbound {
namespace {

class WorldTextTest : public testing::InterfaceWidgetWorld {
protected:
    WorldTextTest() : text(Build<WorldTextController>("ui/world_text")) {
        target = &scene.CreateObject("Target");
        target->GetTransform().SetPosition({0, 0, 10});
    }

    // The newest popup sits at the back of the active list, so this needs at least one popup in
    // use.
    static WorldTextPopup& Handed(const TemplatePool<WorldTextPopup>& pool) { return *pool.active.back(); }

    WorldTextController& text;
    SceneObject* target = nullptr;
};

TEST_F(WorldTextTest, APopupStaysOpaqueForItsShowTimeAndIsReturnedOnceFaded) {
    for (const bool critical : {false, true}) {
        SCOPED_TRACE(critical ? "critical" : "basic");
        WorldTextPopup* popup = nullptr;
        if (critical) {
            text.ShowCriticalText("-25", Ref<SceneObject>(target));
            popup = text.criticalTextPool->active.back().Get();
        } else {
            text.ShowBasicText("-25", {1, 1, 1, 1}, Ref<SceneObject>(target));
            popup = text.basicTextPool->active.back().Get();
        }
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->Object().ActiveInHierarchy());
        // Stops one frame short of the end of the show time, while alpha must still be 1. The next
        // wait therefore ends about one frame before the fade does, which is why alpha need only
        // be below 0.05 there and two more frames pass before the return is checked.
        RunFor(popup->showTime - frameTime);
        EXPECT_FLOAT_EQ(popup->text->color.a, 1);
        RunFor(popup->fadeTime);
        EXPECT_LT(popup->text->color.a, 0.05f) << "faded by the end of its fade time";
        RunFor(2 * frameTime);
        EXPECT_FALSE(popup->Object().ActiveSelf());
        EXPECT_EQ(text.basicTextPool->ActiveCount() + text.criticalTextPool->ActiveCount(), 0);
    }
}

TEST_F(WorldTextTest, ACriticalHitComesFromTheCriticalPoolInItsAuthoredStyle) {
    text.ShowCriticalText("-40", Ref<SceneObject>(target));
    ASSERT_EQ(text.criticalTextPool->ActiveCount(), 1);
    EXPECT_EQ(text.basicTextPool->ActiveCount(), 0);
    WorldTextPopup& popup = *text.criticalTextPool->active.back();
    // A fresh copy of the template supplies the authored style to compare with. Only red, green
    // and blue are compared, because alpha belongs to the fade.
    const Label& authored =
        *content.Instantiate(scene, *content.FindTemplate("ui/world_text_critical"))->GetComponent<Label>();
    EXPECT_EQ(popup.text->text, "-40!") << "written through the setter's pattern";
    EXPECT_EQ(glm::vec3(popup.text->color), glm::vec3(authored.color));
    const Label& basic =
        *content.Instantiate(scene, *content.FindTemplate("ui/world_text_basic"))->GetComponent<Label>();
    EXPECT_GT(popup.text->fontSize, basic.fontSize) << "the critical style stands out";
}

TEST_F(WorldTextTest, TheRunEndTakesOrdinaryPopupsBackAndAReusedOneStartsAfresh) {
    text.ShowBasicText("-5", {1, 1, 1, 1}, Ref<SceneObject>(target));
    text.ShowCriticalText("-9", Ref<SceneObject>(target));
    WorldTextPopup& first = Handed(*text.basicTextPool);
    // Halfway through the fade the alpha is already lowered, so the reuse below has something to
    // reset.
    RunFor(first.showTime + first.fadeTime * 0.5f);
    gameloop->OnRunEnd.Invoke(true);
    EXPECT_EQ(text.basicTextPool->ActiveCount(), 0);
    EXPECT_EQ(text.criticalTextPool->ActiveCount(), 1) << "critical popups finish on their own";

    text.ShowBasicText("-6", {1, 0.5f, 0.5f, 1}, Ref<SceneObject>(target));
    WorldTextPopup& reused = Handed(*text.basicTextPool);
    // Pointer equality proves that the checks below look at a reused popup and not at a newly
    // built one.
    EXPECT_EQ(&reused, &first);
    EXPECT_FLOAT_EQ(reused.text->color.a, 1);
    EXPECT_EQ(reused.currentAnimationOffset, glm::vec2(0, 0));
    // The first showing's fade would have ended here; the popup must not be taken back early.
    RunFor(first.fadeTime * 0.5f + 0.1f);
    EXPECT_EQ(text.basicTextPool->ActiveCount(), 1);
    EXPECT_FLOAT_EQ(reused.text->color.a, 1);
}

TEST_F(WorldTextTest, TwoHitsInOneFrameScatterAndAPopupWhoseTargetIsGoneFadesInPlace) {
    text.ShowBasicText("-1", {1, 1, 1, 1}, Ref<SceneObject>(target));
    text.ShowBasicText("-2", {1, 1, 1, 1}, Ref<SceneObject>(target));
    ASSERT_EQ(text.basicTextPool->ActiveCount(), 2);
    WorldTextPopup& one = *text.basicTextPool->active[0];
    WorldTextPopup& two = *text.basicTextPool->active[1];
    EXPECT_NE(one.randomOffsetVector, two.randomOffsetVector);
    RunFor(0.2f);
    EXPECT_GT(one.currentAnimationOffset.y, 0) << "the authored rise";

    scene.Destroy(*target);
    // One frame passes before the position is sampled, and from then on it must stay exactly
    // equal.
    RunFor(frameTime);
    const glm::vec2 lastPlaced = one.recTransform->AnchoredPosition();
    RunFor(0.2f);
    EXPECT_EQ(one.recTransform->AnchoredPosition(), lastPlaced);
    // More than 0.4 s of both lives is already spent, so a whole further lifetime is enough for
    // both to return.
    RunFor(one.showTime + one.fadeTime);
    EXPECT_EQ(text.basicTextPool->ActiveCount(), 0);
}

} // namespace
} // namespace floorbound
