/*
 * Pins down when a scene calls the hooks of its components, and in which order. Most tests let
 * components append "name.Hook" entries to a journal, drive the scene with RunFrame, and compare
 * the journal with the expected sequence; clearing it in between separates the phases. The
 * destruction tests record numbers instead, which makes order easy to check over many objects.
 * Journals and order vectors are declared before the scene, because its teardown still calls hooks
 * that write to them.
 */
#include "RecordingComponent.h"
#include "engine/scene/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace floorbound {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RecordingComponent;

// Shorter than the fixed step of 0.02 s, so one such frame need not contain a fixed step; tests
// that run single frames filter or avoid FixedUpdate entries.
constexpr float frame = 1.0f / 60.0f;

// Keeps the entries of the given hooks in journal order. The dot is part of the match, so "Update"
// takes "a.Update" but not "a.FixedUpdate" or "a.LateUpdate".
std::vector<std::string> Only(const std::vector<std::string>& journal,
                              std::initializer_list<std::string> hooks) {
    std::vector<std::string> kept;
    for (const std::string& entry : journal) {
        for (const std::string& hook : hooks) {
            if (entry.ends_with("." + hook)) {
                kept.push_back(entry);
            }
        }
    }
    return kept;
}

// Awake and OnEnable run inside AddComponent, before any frame. Start waits for RunFrame, and each
// phase covers both components before the next begins, the parent's component first.
TEST(Lifecycle, CreationWakesAtOnceAndStartsBeforeTheFirstFixedStepAndFrame) {
    std::vector<std::string> journal;
    Scene scene("test");
    SceneObject& parent = scene.CreateObject("Parent");
    parent.AddComponent<RecordingComponent>(journal, "parent");
    SceneObject& child = scene.CreateObject("Child", &parent);
    child.AddComponent<RecordingComponent>(journal, "child");
    EXPECT_THAT(journal, ElementsAre("parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"));

    journal.clear();
    scene.RunFrame(0.02f); // exactly one fixed step is due
    EXPECT_THAT(journal,
                ElementsAre("parent.Start", "child.Start", "parent.FixedUpdate", "child.FixedUpdate",
                            "parent.Update", "child.Update", "parent.LateUpdate", "child.LateUpdate"));
}

// Sixty frames of 1/60 s make one second, which holds 1 / 0.02 = 50 fixed steps. At time scale 0
// no scaled time builds up, so fixed steps cease while Update still runs once a frame.
TEST(Lifecycle, FixedStepsFollowScaledTimeAtFiftyASecond) {
    std::vector<std::string> journal;
    Scene scene("test");
    scene.CreateObject("A").AddComponent<RecordingComponent>(journal, "a");
    for (int index = 0; index < 60; ++index) {
        scene.RunFrame(frame);
    }
    EXPECT_EQ(Only(journal, {"FixedUpdate"}).size(), 50u);
    EXPECT_EQ(Only(journal, {"Update"}).size(), 60u);

    journal.clear();
    scene.GetTime().SetTimeScale(0);
    for (int index = 0; index < 30; ++index) {
        scene.RunFrame(frame);
    }
    EXPECT_THAT(Only(journal, {"FixedUpdate"}), IsEmpty());
    EXPECT_EQ(Only(journal, {"Update"}).size(), 30u);
}

TEST(Lifecycle, DestructionIsDeferredToTheEndOfTheFrameChildrenFirst) {
    std::vector<std::string> journal;
    Scene scene("test");
    SceneObject& parent = scene.CreateObject("Parent");
    parent.AddComponent<RecordingComponent>(journal, "parent");
    SceneObject& child = scene.CreateObject("Child", &parent);
    child.AddComponent<RecordingComponent>(journal, "child");
    // A Ref turns false once its target is deleted, which lets the test look at the objects after
    // the frame without touching freed memory.
    Ref<SceneObject> parentRef(parent);
    Ref<Component> childComponent(child.GetComponent<RecordingComponent>());
    scene.RunFrame(frame);
    journal.clear();

    // Destroy does half the work at once: it disables the subtree and takes it out of the object
    // count. OnDestroy and the deletion wait for the end of the next RunFrame.
    scene.Destroy(parent);
    EXPECT_THAT(journal, ElementsAre("child.OnDisable", "parent.OnDisable"));
    EXPECT_TRUE(parentRef) << "the object lives until the end of the frame";
    EXPECT_FALSE(parent.ActiveInHierarchy());
    EXPECT_EQ(scene.ObjectCount(), 0u);

    journal.clear();
    scene.RunFrame(frame);
    EXPECT_THAT(journal, ElementsAre("child.OnDestroy", "parent.OnDestroy"));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childComponent);
}

// Counts OnDestroy calls and notes the order in which objects go.
class DestroyCounter : public Component {
public:
    DestroyCounter(std::vector<int>& order, int number) : order(order), number(number) {}
    void OnDestroy() override { order.push_back(number); }
    // Has no end of its own, so the routine count can drop only when the owning object's
    // destruction stops it.
    Routine Forever() {
        while (true) {
            co_await NextFrame();
        }
    }

private:
    // Refers to the test's vector, which must outlive the scene: teardown calls OnDestroy on
    // whatever is left.
    std::vector<int>& order;
    int number;
};

TEST(Lifecycle, DestroyingAHundredThousandObjectsGoesChildrenFirstAndInOrder) {
    // Once a search of every object (and of every sibling) per object destroyed: this took minutes.
    constexpr int childCount = 100000;
    std::vector<int> order;
    Scene scene("test");
    SceneObject& keeper = scene.CreateObject("Keeper");
    SceneObject& parent = scene.CreateObject("Parent", &keeper);
    // -1 lies outside the children's 0 to 99999, so the parent's entry cannot be mistaken for a
    // child's.
    parent.AddComponent<DestroyCounter>(order, -1);
    for (int index = 0; index < childCount; ++index) {
        auto& counter = scene.CreateObject("Child", &parent).AddComponent<DestroyCounter>(order, index);
        // One child in ten runs a routine, 10000 in all, so the mass destruction has to clear
        // routines as well as objects.
        if (index % 10 == 0) {
            counter.StartRoutine(counter.Forever());
        }
    }
    // Created after the parent, so the keeper's child list has an entry behind the one that is
    // removed, and that entry must survive.
    SceneObject& sibling = scene.CreateObject("Sibling", &keeper);
    scene.RunFrame(frame);
    ASSERT_EQ(scene.Routines().Count(), static_cast<std::size_t>(childCount / 10));

    scene.Destroy(parent);
    scene.RunFrame(frame);
    ASSERT_EQ(order.size(), static_cast<std::size_t>(childCount + 1));
    for (int index = 0; index < childCount; ++index) {
        ASSERT_EQ(order[static_cast<std::size_t>(index)], index) << "siblings go in order";
    }
    EXPECT_EQ(order.back(), -1) << "the parent goes after its children";
    // The keeper and the sibling remain.
    EXPECT_EQ(scene.ObjectCount(), 2u);
    EXPECT_EQ(scene.Routines().Count(), 0u);
    ASSERT_EQ(keeper.GetTransform().Children().size(), 1u);
    EXPECT_EQ(keeper.GetTransform().Children()[0], &sibling.GetTransform());
}

TEST(Lifecycle, SiblingsDestroyedOneByOneLeaveTheOthersInOrder) {
    std::vector<int> order;
    Scene scene("test");
    SceneObject& parent = scene.CreateObject("Parent");
    std::vector<SceneObject*> children;
    for (int index = 0; index < 10000; ++index) {
        children.push_back(&scene.CreateObject(std::to_string(index), &parent));
        children.back()->AddComponent<DestroyCounter>(order, index);
    }
    for (std::size_t index = 0; index < children.size(); ++index) {
        // Spares 0, 3, 6 up to 9999, which is 3334 children, and destroys the other 6666. The gaps
        // spread over the whole list, so removal has to close them without reordering the rest.
        if (index % 3 != 0) {
            scene.Destroy(*children[index]);
        }
    }
    scene.RunFrame(frame);
    const std::vector<Transform*>& left = parent.GetTransform().Children();
    ASSERT_EQ(left.size(), 3334u);
    for (std::size_t index = 0; index < left.size(); ++index) {
        ASSERT_EQ(left[index]->Object().Name(), std::to_string(index * 3));
        ASSERT_EQ(left[index]->Parent(), &parent.GetTransform());
    }
    EXPECT_EQ(order.size(), 6666u);
    // The second survivor is the child named "3"; looking it up by path shows that names and
    // hierarchy still agree.
    EXPECT_EQ(scene.Find("Parent/3"), &left[1]->Object());
}

// An object is active in the hierarchy only if it and its parents are. The child's own flag stays
// true below the inactive parent, so activating the parent is enough to wake it.
TEST(Lifecycle, ActivationPropagatesAndAwakeWaitsForTheFirstActivation) {
    std::vector<std::string> journal;
    Scene scene("test");
    SceneObject& parent = scene.CreateObject("Parent");
    parent.SetActive(false);
    SceneObject& child = scene.CreateObject("Child", &parent);
    child.AddComponent<RecordingComponent>(journal, "child");
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_THAT(journal, IsEmpty()) << "nothing wakes below an inactive parent";

    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("child.Awake", "child.OnEnable"));

    journal.clear();
    child.SetActive(false);
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("child.OnDisable")) << "a child inactive by itself stays asleep";

    journal.clear();
    // Awake already ran on the first activation and is not repeated. Start appears only now
    // because no frame has run before this one.
    child.SetActive(true);
    scene.RunFrame(frame);
    EXPECT_THAT(Only(journal, {"Awake", "OnEnable", "Start"}), ElementsAre("child.OnEnable", "child.Start"));
}

TEST(Lifecycle, DisabledComponentIsWokenButNotEnabledOrTicked) {
    std::vector<std::string> journal;
    Scene scene("test");
    SceneObject& object = scene.CreateObject("A");
    // Deactivated first, so that AddComponent wakes nothing and the component can be disabled
    // before its first activation. Awake depends on the object alone; OnEnable, Start and the
    // ticks also need the component enabled.
    object.SetActive(false);
    auto& component = object.AddComponent<RecordingComponent>(journal, "a");
    component.SetEnabled(false);
    object.SetActive(true);
    scene.RunFrame(frame);
    EXPECT_THAT(journal, ElementsAre("a.Awake"));

    component.SetEnabled(true);
    scene.RunFrame(frame);
    EXPECT_THAT(Only(journal, {"OnEnable", "Start", "Update"}),
                ElementsAre("a.OnEnable", "a.Start", "a.Update"));
}

// Changes the scene's set of objects from inside the scene's own Update pass.
class SelfDestroying : public Component {
public:
    explicit SelfDestroying(int& updates) : updates(updates) {}
    void Update() override {
        ++updates;
        // The object lives until the end of the frame, so the component may still use its scene on
        // the next line.
        GetScene().Destroy(Object());
        GetScene().CreateObject("Spawned");
    }
    // Kept in the test, since the component is gone by the time the count is checked.
    int& updates;
};

TEST(Lifecycle, ObjectsMayBeCreatedAndDestroyedFromHooks) {
    int updates = 0;
    Scene scene("test");
    scene.CreateObject("A").AddComponent<SelfDestroying>(updates);
    scene.RunFrame(frame);
    scene.RunFrame(frame);
    // The second frame would raise this to 2 if the destroyed object were still ticked.
    EXPECT_EQ(updates, 1);
    EXPECT_NE(scene.Find("Spawned"), nullptr);
    EXPECT_EQ(scene.Find("A"), nullptr);
}

TEST(Lifecycle, ReparentingUnderAnInactiveParentDeactivates) {
    std::vector<std::string> journal;
    Scene scene("test");
    SceneObject& sleeping = scene.CreateObject("Sleeping");
    sleeping.SetActive(false);
    SceneObject& moving = scene.CreateObject("Moving");
    moving.AddComponent<RecordingComponent>(journal, "moving");
    // Drops the Awake and OnEnable of creation, leaving just what reparenting causes.
    journal.clear();
    moving.GetTransform().SetParent(&sleeping.GetTransform());
    EXPECT_FALSE(moving.ActiveInHierarchy());
    EXPECT_THAT(journal, ElementsAre("moving.OnDisable"));
    // Sleeping is already the parent of Moving, so this would close a loop; SetParent reports the
    // refusal by returning false.
    EXPECT_FALSE(sleeping.GetTransform().SetParent(&moving.GetTransform())) << "a cycle is refused";
}

TEST(Lifecycle, SceneTeardownDisablesAndDestroysEverything) {
    std::vector<std::string> journal;
    {
        // The inner block ends the scene's life while the journal outside it can still be read. No
        // frame runs, yet both closing hooks are called.
        Scene scene("test");
        scene.CreateObject("A").AddComponent<RecordingComponent>(journal, "a");
        journal.clear();
    }
    EXPECT_THAT(journal, ElementsAre("a.OnDisable", "a.OnDestroy"));
}

} // namespace
} // namespace floorbound
