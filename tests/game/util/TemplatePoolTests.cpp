/*
 * Exercises the component pool against a real content library and scene: elements are built from a
 * JSON template on demand, counted while handed out and queued for reuse once deactivated. The
 * fixture writes a temporary content folder, loads it, builds the pool from its own template and
 * initialises it before a test body starts. The tests then follow elements through the queue,
 * including destroyed ones and templates that cannot serve. The id counter is static, so its test
 * needs no fixture.
 */
#include "game/util/TemplatePool.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/DevLog.h"
#include "engine/core/EngineLog.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace floorbound {
namespace {

// Bullet is the pooled type; Spark is a second type for the wrong-template case and for showing
// that ids are counted per type.
class Bullet : public Component {};
class Spark : public Component {};

class BulletPool : public TemplatePool<Bullet> {};

// A content folder with a bullet template and a pool template that names it, and a scene to build in.
class TemplatePoolTest : public ::testing::Test {
protected:
    TemplatePoolTest() {
        // The random number keeps test processes that run side by side from sharing a folder and
        // deleting each other's content.
        root = std::filesystem::temp_directory_path() /
               ("floorbound-pool-" + std::to_string(std::random_device{}()));
        Write("templates/bullet.json", R"({"name": "Bullet", "components": [{"type": "Bullet"}]})");
        Write("templates/spark.json", R"({"name": "Spark", "components": [{"type": "Spark"}]})");
        Write("templates/pool.json", R"({"name": "Pool", "components": [{"type": "BulletPool",
                                                                          "template": "bullet"}]})");
        // These names must match the "type" strings in the templates written above.
        types.RegisterComponent<Bullet>("Bullet");
        types.RegisterComponent<Spark>("Spark");
        types.RegisterComponent<BulletPool>("BulletPool");
        ContentErrors errors;
        EXPECT_TRUE(library.Load(root / "content", errors)) << errors.Text();
        if (SceneObject* object = library.Instantiate(scene, *library.FindTemplate("pool"))) {
            pool = object->GetComponent<BulletPool>();
        }
        // ASSERT macros cannot be used in a constructor, so a failed build is recorded here and
        // leaves the pool null. The fixture's tests therefore begin by asserting that the pool
        // exists.
        if (pool) {
            pool->OnInitialize();
        } else {
            ADD_FAILURE() << "the pool template did not build";
        }
        // The log switch is shared by the whole process, so its old value is kept and put back by
        // the destructor.
        wasEnabled = DevLog::Enabled();
        DevLog::SetEnabled(true);
    }
    ~TemplatePoolTest() override {
        DevLog::SetEnabled(wasEnabled);
        std::filesystem::remove_all(root);
    }

    void Write(const std::string& relative, const std::string& text) {
        const auto file = root / "content" / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    std::vector<Bullet*> Activate(int count) {
        std::vector<Bullet*> elements;
        for (int index = 0; index < count; ++index) {
            elements.push_back(pool->Activate());
        }
        return elements;
    }

    std::filesystem::path root;
    // Declaration order matters: the library is constructed from the types and the scene takes the
    // library's address, so each must come before its user. Destruction runs the other way round,
    // scene first.
    ContentTypes types;
    ContentLibrary library{types};
    Scene scene{"pool", EngineServices{.content = &library}};
    BulletPool* pool = nullptr;
    bool wasEnabled = true;
};

TEST_F(TemplatePoolTest, AnEmptyQueueBuildsANewElementUnderThePool) {
    ASSERT_NE(pool, nullptr);
    const std::vector<Bullet*> elements = Activate(3);
    for (Bullet* element : elements) {
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->Object().Name(), "Bullet");
        EXPECT_EQ(element->GetTransform().Parent(), &pool->GetTransform());
        EXPECT_TRUE(element->Object().ActiveSelf());
    }
    EXPECT_NE(elements[0], elements[1]);
    EXPECT_NE(elements[1], elements[2]);
    EXPECT_EQ(pool->ActiveCount(), 3);
}

TEST_F(TemplatePoolTest, ClearedElementsAreReusedInHandOutOrderAndStayHidden) {
    ASSERT_NE(pool, nullptr);
    const std::vector<Bullet*> first = Activate(3);
    pool->ClearActive();
    EXPECT_EQ(pool->ActiveCount(), 0);
    for (Bullet* element : first) {
        EXPECT_FALSE(element->Object().ActiveSelf());
    }

    const std::vector<Bullet*> again = Activate(3);
    // Comparing the vectors compares pointers and order: elements 0, 1, 2 went in and must come
    // out as 0, 1, 2.
    EXPECT_EQ(again, first);
    EXPECT_FALSE(again[0]->Object().ActiveSelf()) << "the caller shows a reused element";
    // The three reused elements have drained the queue, so this one is new and the active count
    // becomes 3 + 1 = 4.
    Bullet* fourth = pool->Activate();
    EXPECT_EQ(std::count(first.begin(), first.end(), fourth), 0) << "an empty queue builds anew";
    EXPECT_EQ(pool->ActiveCount(), 4);
}

TEST_F(TemplatePoolTest, DeactivatingTwiceQueuesOnce) {
    ASSERT_NE(pool, nullptr);
    const std::vector<Bullet*> elements = Activate(2);
    pool->Deactivate(*elements[0], true);
    pool->Deactivate(*elements[0], true);
    EXPECT_FALSE(elements[0]->Object().ActiveSelf());
    EXPECT_EQ(pool->ActiveCount(), 1);

    EXPECT_EQ(pool->Activate(), elements[0]);
    // Had the second Deactivate queued the element again, this call would return it too and two
    // callers would share one object. The other element is still handed out, so the result must be
    // a third one.
    Bullet* next = pool->Activate();
    EXPECT_NE(next, elements[0]);
    EXPECT_NE(next, elements[1]);
}

TEST_F(TemplatePoolTest, DeactivatingWithoutHidingQueuesAVisibleElement) {
    ASSERT_NE(pool, nullptr);
    Bullet* element = pool->Activate();
    // The flag affects visibility only: the element still leaves the active list and joins the
    // queue.
    pool->Deactivate(*element, false);
    EXPECT_TRUE(element->Object().ActiveSelf());
    EXPECT_EQ(pool->ActiveCount(), 0);
    EXPECT_EQ(pool->Activate(), element);
}

TEST_F(TemplatePoolTest, DestroyedElementsAreNeverHandedOutAgain) {
    ASSERT_NE(pool, nullptr);
    const std::vector<Bullet*> elements = Activate(3);
    // The raw pointer must not be followed once the object is gone; the Ref can still be tested
    // then.
    const Ref<Bullet> destroyedWhileQueued(elements[0]);
    pool->Deactivate(*elements[0], true);
    scene.Destroy(elements[0]->Object());
    scene.Destroy(elements[1]->Object()); // while handed out
    // Of three elements one is queued and one was destroyed while in use, so only the last counts,
    // even before a frame has run.
    EXPECT_EQ(pool->ActiveCount(), 1);

    pool->ClearActive();
    // The destroyed element was queued first, so the pool has to skip it to reach this one.
    EXPECT_EQ(pool->Activate(), elements[2]);
    scene.RunFrame(0.02f);
    EXPECT_FALSE(destroyedWhileQueued);
    Bullet* fresh = pool->Activate();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsAlive());
    EXPECT_NE(fresh, elements[2]);
}

TEST_F(TemplatePoolTest, DestroyInactiveDestroysOnlyTheQueue) {
    ASSERT_NE(pool, nullptr);
    const std::vector<Bullet*> elements = Activate(3);
    const Ref<Bullet> kept(elements[2]);
    pool->Deactivate(*elements[0], true);
    pool->Deactivate(*elements[1], true);
    const std::size_t before = scene.ObjectCount();
    pool->DestroyInactive();
    // The count is read after a frame, when the two queued objects are gone: before - 2. Building
    // one new element then brings it to before - 1.
    scene.RunFrame(0.02f);
    EXPECT_EQ(scene.ObjectCount(), before - 2);
    EXPECT_TRUE(kept);
    EXPECT_NE(pool->Activate(), nullptr);
    EXPECT_EQ(scene.ObjectCount(), before - 1) << "the queue was empty, so a new element was built";
}

TEST_F(TemplatePoolTest, ReinitialisingTakesEverythingBack) {
    ASSERT_NE(pool, nullptr);
    const std::vector<Bullet*> elements = Activate(2);
    // A second initialisation puts the active elements back in the queue in order and does not
    // discard them.
    pool->OnInitialize();
    EXPECT_EQ(pool->ActiveCount(), 0);
    EXPECT_EQ(Activate(2), elements);
}

TEST_F(TemplatePoolTest, ATemplateThatCannotServeGivesNoElement) {
    ASSERT_NE(pool, nullptr);
    // The capture has to exist before Activate is called, or the messages would be missed.
    ScopedLogCapture log;
    pool->objectTemplate = TemplateRef();
    EXPECT_EQ(pool->Activate(), nullptr);
    EXPECT_TRUE(log.Contains("no template to build elements from"));

    const std::size_t before = scene.ObjectCount();
    // This template is valid but builds no Bullet, so the pool makes a copy before it can tell.
    // The object count shows that the copy does not stay behind.
    pool->objectTemplate = TemplateRef(library.FindTemplate("spark"));
    EXPECT_EQ(pool->Activate(), nullptr);
    EXPECT_TRUE(log.Contains("has no component of the pooled type"));
    scene.RunFrame(0.02f);
    EXPECT_EQ(scene.ObjectCount(), before) << "the useless copy is destroyed";
    EXPECT_EQ(pool->ActiveCount(), 0);
}

TEST(TemplatePoolIds, CountPerElementTypeAndRestartBeforeTheLargestInt) {
    // The counters are static and keep their values between tests; -1 makes the next id 0.
    TemplatePool<Bullet>::idCount = -1;
    TemplatePool<Spark>::idCount = -1;
    EXPECT_EQ(TemplatePool<Bullet>::IDCount(), 0);
    EXPECT_EQ(BulletPool::IDCount(), 1) << "every pool of the type shares the counter";
    EXPECT_EQ(TemplatePool<Bullet>::IDCount(), 2);
    EXPECT_EQ(TemplatePool<Spark>::IDCount(), 0) << "another type counts on its own";

    // The largest id given out is INT_MAX - 1. Restarting at 0 after it keeps the counter from
    // overflowing, which is undefined for a signed int.
    TemplatePool<Bullet>::idCount = INT_MAX - 2;
    EXPECT_EQ(TemplatePool<Bullet>::IDCount(), INT_MAX - 1);
    EXPECT_EQ(TemplatePool<Bullet>::IDCount(), 0);
    EXPECT_EQ(TemplatePool<Bullet>::IDCount(), 1);
}

} // namespace
} // namespace floorbound
