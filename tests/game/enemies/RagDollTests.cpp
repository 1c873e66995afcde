/*
 * Throws a two-bone body with a collision and follows it from held bones to its removal. The
 * fixture builds the armature first, lets RagDollController gather the bones, and then initialises
 * it with a GameController that carries the art settings. ForceFromCollision starts the fall, and
 * from there RunSeconds steps the scene so that physics moves the bones and the removal delay runs
 * out.
 */
#include "engine/math/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/ArtSettings.h"
#include "game/core/GameController.h"
#include "game/enemies/RagDollController.h"

#include <gtest/gtest.h>

#include <vector>

namespace floorbound::testing {
namespace {

constexpr float frame = 1.0f / 60.0f;

// A body of two bones under an armature, thrown by a collision at its left and removed a second after.
class RagDollWorld : public ::testing::Test {
protected:
    RagDollWorld() {
        scene.AddSystem<PhysicsWorld>();
        // The controller is wanted for its artSettings, which Initialize is given below, so its
        // component is switched off.
        controller.SetEnabled(false);
        ArtSettings& art = scene.CreateObject("Settings").AddComponent<ArtSettings>();
        art.ragdollSettings.destroyAfterSeconds = 1;
        art.ragdollSettings.collisionForce.directionalForce = {250, 350};
        art.ragdollSettings.collisionForce.yForce = {250, 350};
        controller.artSettings = Ref<ArtSettings>(art);

        body = &scene.CreateObject("Body");
        SceneObject& armature = scene.CreateObject("Armature", body);
        // The bones are 0.8 apart and their spheres have a radius of 0.2, so they start 0.4 clear
        // of each other and do not push one another.
        for (const glm::vec3 position : {glm::vec3(0, 1, 0), glm::vec3(0, 1.8f, 0)}) {
            SceneObject& bone = scene.CreateObject("Bone", &armature);
            bone.GetTransform().SetPosition(position);
            bone.AddComponent<Rigidbody>();
            bone.AddComponent<SphereCollider>().SetRadius(0.2f);
        }
        ragdoll = &body->AddComponent<RagDollController>();
        ragdoll->armature = Ref<SceneObject>(armature);
        // Has to come after the bones are parented and the armature is set, since this is what
        // fills the list of bones that the test reads.
        ragdoll->GetAllBonesAndColliders();
        ragdoll->settings = art.ragdollSettings;
        ragdoll->Initialize(controller);
    }

    void RunSeconds(float seconds) {
        for (float run = 0; run < seconds; run += frame) {
            scene.RunFrame(frame);
        }
    }

    // Declared before the scene, whose services point to it, so it is built first and destroyed
    // last. The fixed seed makes the force draws between 250 and 350 the same on every run.
    Random random{4};
    Scene scene{"ragdoll", [this] {
                    EngineServices services;
                    services.random = &random;
                    return services;
                }()};
    GameController& controller = scene.CreateObject("GameController").AddComponent<GameController>();
    SceneObject* body = nullptr;
    RagDollController* ragdoll = nullptr;
};

TEST_F(RagDollWorld, ACollisionTurnsTheBonesDynamicThrowsThemAwayAndRemovesTheBodyAfterItsTime) {
    ASSERT_EQ(ragdoll->bones.size(), 2u);
    for (const Ref<Rigidbody>& bone : ragdoll->bones) {
        EXPECT_TRUE(bone->IsKinematic()) << "animated until the death";
        EXPECT_FALSE(bone->UseGravity());
    }
    std::vector<glm::vec3> before;
    for (const Ref<Rigidbody>& bone : ragdoll->bones) {
        before.push_back(bone->Object().GetTransform().Position());
    }

    // Level with the lower bone and 2 units to its left, so away from the hit means along +x for
    // both bones.
    const glm::vec3 hit(-2, 1, 0);
    ragdoll->ForceFromCollision(hit);
    // The switch must have happened inside the call, before physics runs another frame, or the
    // throw would act on kinematic bones.
    for (const Ref<Rigidbody>& bone : ragdoll->bones) {
        EXPECT_FALSE(bone->IsKinematic());
    }
    RunSeconds(0.3f);
    for (std::size_t index = 0; index < before.size(); ++index) {
        const glm::vec3 now = ragdoll->bones[index]->Object().GetTransform().Position();
        EXPECT_GT(now.x, before[index].x + 0.5f) << "bone " << index << " thrown along +x, away from the hit";
        EXPECT_GT(glm::distance(now, hit), glm::distance(before[index], hit)) << "bone " << index;
    }

    // Watches the object without keeping it alive. The checks fall at about 0.9 and 1.2 seconds
    // after the collision, on either side of the 1 second delay.
    const Ref<SceneObject> thrown(body);
    RunSeconds(0.6f);
    EXPECT_TRUE(thrown) << "still falling before its time is up";
    RunSeconds(0.3f);
    EXPECT_FALSE(thrown) << "removed about a second after the death";
}

} // namespace
} // namespace floorbound::testing
