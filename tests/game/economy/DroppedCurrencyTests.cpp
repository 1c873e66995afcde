/*
 * Drops coins into a room and checks how their worth is split into particles and when it is paid
 * out. The fixture writes a coin template and a room, starts the game and turns each change of the
 * run's total into a single credit. One test uses an empty room, where coins are collected
 * unaided; the other keeps two enemies standing, so that coins wait until a pickup touches them.
 */
#include "engine/particles/ParticleSimulation.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/ArtSettings.h"
#include "game/economy/DroppedCurrency.h"
#include "tests/game/levels/LevelWorld.h"

#include <gmock/gmock.h>

namespace floorbound::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Coin drops in a room: the run's coins after each credit, recorded from the run loop.
class CoinDrops : public LevelWorld {
protected:
    // Emission is off, so particles come only from a drop, and the lifetime of 600 seconds keeps
    // them from expiring during a test. The resting mask 4194304 is 1 << 22, the layer the pickup
    // below is put on.
    static constexpr const char* coinsTemplate = R"({
        "name": "Coins", "components": [{"type": "DroppedCurrency", "particleAttractor": "Particles"}],
        "children": [{"name": "Particles", "components": [
            {"type": "ParticleSystem", "looping": false, "playOnAwake": false, "maxParticles": 50,
             "startLifetime": 600, "startSpeed": 0, "startSize": 0.3, "simulationSpace": "world",
             "emission": {"enabled": false}, "shape": {"shapeType": "point"},
             "collision": {"enabled": true, "collideWithGround": false}},
            {"type": "ParticleAttractorMove", "speed": 20, "restingCollidesWith": 4194304}]}]})";

    void StartWithCoins(const std::string& room, const std::string& children = "") {
        WriteTemplate("test/coins", coinsTemplate);
        WriteRoom(room, children);
        Start();
        AddParticleSimulation(world.scene);
        ArtSettings& art = world.scene.CreateObject("Art").AddComponent<ArtSettings>();
        art.rewards.droppedCurrency.droppedCurrencyTemplate = TemplateRef(content.FindTemplate("test/coins"));
        world.controller.artSettings = Ref<ArtSettings>(&art);
        levels->rewards = Ref<const RewardArtSettings>(&art.rewards, art);
        worldData.levelTemplates = Rooms({room.c_str()});
        // The event carries the running total, so the difference is the single credit: totals of
        // 3, 6 and 10 record 3, 3 and 4. Listening starts before the game does, so no change is
        // missed.
        gameloop->OnCurrencyChanged.AddListener([this](BigValue total) {
            credits.push_back(total.ToFloat() - creditedSoFar);
            creditedSoFar = total.ToFloat();
        });
        gameloop->StartGame();
    }
    int ParticlesInRoom() const {
        std::vector<ParticleSystem*> emitters;
        levelParent->GetComponentsInChildren(emitters);
        int count = 0;
        for (const ParticleSystem* emitter : emitters) {
            count += emitter->ParticleCount();
        }
        return count;
    }

    std::vector<double> credits;
    double creditedSoFar = 0;
};

TEST_F(CoinDrops, ADropCreditsItsWholeCoinWorthSplitIntoParticlesAndNothingBelowOneCoin) {
    struct Case {
        double worth;
        int particles;
        std::vector<double> credits;
    };
    // Past a thousand the worth is held at a higher exponent: the drop must still use all of it.
    std::vector<double> fifteenHundred(38, 38);
    // 38 particles of 38 make 1444 and the last one carries the remaining 56. The 39 particles
    // stay under the template's limit of 50.
    fifteenHundred.push_back(1500 - 38 * 38);
    // The numbers fit a piece of the whole worth's square root, rounded down, with the last piece
    // taking the rest: 10 gives 3, 3, 4, and 15.5 counts as 15, five pieces of 3.
    const Case cases[] = {
        {1, 1, {1}},  {10, 3, {3, 3, 4}}, {15.5, 5, {3, 3, 3, 3, 3}}, {100, 10, std::vector<double>(10, 10)},
        {0.5, 0, {}}, {0, 0, {}},         {1500, 39, fifteenHundred},
    };
    StartWithCoins("test/empty");
    for (const Case& row : cases) {
        SCOPED_TRACE("worth " + std::to_string(row.worth));
        // Only the list is emptied; creditedSoFar must stay, because the run's total carries on
        // from row to row.
        credits.clear();
        levels->SpawnCurrency(BigValue(row.worth), glm::vec3(0, 0, 6));
        // Counted before a frame runs, so the split has to happen in the spawn call itself.
        EXPECT_EQ(ParticlesInRoom(), row.particles);
        RunFrames(120);
        EXPECT_THAT(credits, ElementsAreArray(row.credits));
        EXPECT_EQ(ParticlesInRoom(), 0);
        EXPECT_EQ(levels->CoinsOnFloor(), BigValue());
    }
}

TEST_F(CoinDrops, CoinsRestWhileEnemiesStandUnlessTheCharacterWalksIntoThem) {
    StartWithCoins("test/two_enemies", EnemyAt(-4, 12) + ", " + EnemyAt(4, 12));
    SceneObject& pickup = world.scene.CreateObject("Pickup", &character->Object());
    pickup.SetLayer(22);
    pickup.AddComponent<Rigidbody>().SetKinematic(true);
    pickup.AddComponent<SphereCollider>().SetTrigger(true);
    // Parked far below the floor, so it touches nothing until the test moves it.
    pickup.GetTransform().SetPosition(glm::vec3(0, -50, 0));

    levels->SpawnCurrency(BigValue(10), glm::vec3(0, 0.2f, 6));
    RunFrames(120);
    EXPECT_THAT(credits, IsEmpty()) << "the room is not clear and nobody touched the coins";
    EXPECT_EQ(levels->CoinsOnFloor(), BigValue(10));

    pickup.GetTransform().SetPosition(glm::vec3(0, 0.2f, 6));
    RunFrames(10);
    EXPECT_THAT(credits, ElementsAre(3, 3, 4));
    // Both enemies still stand, so the credits came from the touch and not from clearing the room.
    EXPECT_EQ(levels->ActiveEnemyCount(), 2);
}

} // namespace
} // namespace floorbound::testing
