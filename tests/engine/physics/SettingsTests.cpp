/*
 * Checks that physics settings, materials and components are read from JSON content, and that
 * faulty content is refused with a message naming the place. ContentFolder registers the physics
 * types and gives each test its own temporary folder; a test writes files there, loads them into a
 * ContentLibrary and then inspects either the errors or the world that AddPhysicsWorld builds from
 * the library. The files have to be written before Load and the types registered before the
 * library is made. The broken cases start from good content and change one file.
 */
#include "PhysicsTestScene.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/EngineLog.h"
#include "engine/physics/RegisterPhysics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace floorbound {
namespace {

using ::testing::HasSubstr;

struct ContentFolder : ::testing::Test {
    ContentFolder() {
        // The random number keeps tests that run at the same time out of each other's folders,
        // which matters because the destructor deletes the whole tree.
        root = std::filesystem::temp_directory_path() /
               ("floorbound-physics-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(root / "content");
        RegisterPhysicsTypes(types);
    }
    ~ContentFolder() override { std::filesystem::remove_all(root); }
    void Write(const std::string& relative, const std::string& text) {
        const auto file = root / "content" / relative;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // a following Load sees the full text. Opening it truncates an existing file, which lets a
        // later Write replace good content.
        std::ofstream(file) << text;
    }
    // The entries cover several ways to name an ignored layer: layer 8 ignores itself and names
    // Player, which is only listed after it, and layer 12 ignores number 9, which is not listed at
    // all. A file's name without its extension is the name it is looked up by, as with "bouncy" in
    // the projectile's material.
    void WriteGoodContent() {
        Write("settings/physics.json", R"({"type": "PhysicsSettings", "gravity": [0, -20, 0],
            "layers": [{"number": 8, "name": "PlayerProjectiles", "ignores": ["PlayerProjectiles", "Player"]},
                       {"number": 11, "name": "Player"},
                       {"number": 12, "name": "Enemies", "ignores": [9]},
                       {"number": 14, "name": "Boss"}]})");
        Write("settings/bouncy.json",
              R"({"type": "PhysicsMaterial", "friction": 0, "bounciness": 1, "bounceCombine": "maximum"})");
        Write("templates/projectile.json", R"({"layer": 8, "components": [
            {"type": "SphereCollider", "radius": 0.25, "material": "bouncy"},
            {"type": "Rigidbody", "useGravity": false, "constraints": {"freezePositionY": true}}]})");
    }
    std::filesystem::path root;
    ContentTypes types;
};

TEST_F(ContentFolder, PhysicsSettingsAndComponentsComeFromContent) {
    WriteGoodContent();
    ContentLibrary library(types);
    ContentErrors errors;
    ASSERT_TRUE(library.Load(root / "content", errors)) << errors.Text();
    Scene scene("test");
    PhysicsWorld& world = AddPhysicsWorld(scene, library);
    // A second call must hand back the existing world instead of adding another to the scene.
    EXPECT_EQ(&AddPhysicsWorld(scene, library), &world) << "one world a scene";

    EXPECT_EQ(world.Gravity(), glm::vec3(0, -20, 0));
    const PhysicsLayers& layers = world.Layers();
    EXPECT_EQ(layers.NameToLayer("Enemies"), 12);
    EXPECT_EQ(layers.NameToLayer("Boss"), 14);
    EXPECT_EQ(layers.NameToLayer("EnemyColliders"), -1);
    EXPECT_EQ(layers.LayerToName(11), "Player");
    // A name without a layer adds no bit, so the mask holds just 12 and 14. Used as a shift count,
    // the -1 that NameToLayer returns for it would be undefined behaviour.
    EXPECT_EQ(layers.GetMask({"Enemies", "Boss", "EnemyColliders"}), 1 << 12 | 1 << 14);
    EXPECT_FALSE(layers.Collide(8, 8));
    EXPECT_FALSE(layers.Collide(11, 8)) << "the matrix is symmetric";
    // Only layer 12 lists this pair, so asking with 9 first checks the symmetry for a layer that
    // has no entry of its own.
    EXPECT_FALSE(layers.Collide(9, 12));
    EXPECT_TRUE(layers.Collide(8, 12));
    // Neither layer is mentioned in the file: pairs collide unless an entry says otherwise.
    EXPECT_TRUE(layers.Collide(0, 31));

    SceneObject* projectile = library.Instantiate(scene, *library.FindTemplate("projectile"));
    ASSERT_NE(projectile, nullptr);
    const auto* collider = projectile->GetComponent<SphereCollider>();
    EXPECT_FLOAT_EQ(collider->Radius(), 0.25f);
    // Compares addresses, so the collider has to use the library's own material and not an equal
    // copy.
    EXPECT_EQ(&collider->Material(), library.FindSettings<PhysicsMaterial>("bouncy"));
    // The template lists the collider before the Rigidbody, so the link must also form when the
    // body arrives second.
    EXPECT_EQ(collider->AttachedRigidbody(), projectile->GetComponent<Rigidbody>());
    EXPECT_FALSE(projectile->GetComponent<Rigidbody>()->UseGravity());
    EXPECT_TRUE(projectile->GetComponent<Rigidbody>()->Constraints().freezePositionY);
}

TEST(PhysicsSettings, NoSettingsMeanTheDefaults) {
    ContentTypes types;
    RegisterPhysicsTypes(types);
    // Nothing is loaded into this library, so the lookup of the physics settings finds no entry
    // and the world falls back to the defaults.
    ContentLibrary empty(types);
    Scene plain("plain");
    EXPECT_EQ(AddPhysicsWorld(plain, empty).Gravity(), PhysicsSettings().gravity);
}

TEST_F(ContentFolder, SettingsOfAnotherTypeUnderThePhysicsNameAreReportedAndIgnored) {
    Write("settings/physics.json", R"({"type": "PhysicsMaterial"})");
    ContentLibrary library(types);
    ContentErrors errors;
    // Loading succeeds because the file is a valid material. The mismatch only shows when
    // AddPhysicsWorld asks for settings of its own type under that name, so it ends up in the log
    // and not in the load errors.
    ASSERT_TRUE(library.Load(root / "content", errors)) << errors.Text();
    // Has to exist before AddPhysicsWorld runs, or the message would be logged uncaptured.
    ScopedLogCapture log;
    Scene scene("test");
    EXPECT_EQ(AddPhysicsWorld(scene, library).Gravity(), PhysicsSettings().gravity);
    EXPECT_TRUE(log.Contains("settings \"physics\" are PhysicsMaterial, not PhysicsSettings"));
}

struct BrokenCase {
    const char* name;
    // Relative to the content folder, as Write expects. A path that WriteGoodContent also uses
    // replaces that file; another path adds one.
    const char* file;
    const char* text;
    const char* expected;
};

// ContentFolder already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class BrokenPhysicsContent : public ContentFolder, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenPhysicsContent, IsRefusedWithTheFileAndTheFieldNamed) {
    // The good files keep the rest of the content valid. MaterialOfTheWrongType also needs one of
    // them: its "physics" has to exist as PhysicsSettings for the type to be wrong.
    WriteGoodContent();
    Write(GetParam().file, GetParam().text);
    ContentLibrary library(types);
    ContentErrors errors;
    EXPECT_FALSE(library.Load(root / "content", errors));
    // Matches part of the text, so a case may leave out the file's path or the end of a message.
    EXPECT_THAT(errors.Text(), HasSubstr(GetParam().expected));
}

constexpr const char* physicsFile = "settings/physics.json";

// The indices in the expected texts count from 0 and point at the entry that breaks the rule. For
// a duplicate that is the later one: two entries for layer 3 blame layers[1] and mention
// layers[0]. UnknownIgnoredName puts a valid 0 before "Walls", so the error must name ignores[1]
// and not the list as a whole.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenPhysicsContent,
    ::testing::Values(
        BrokenCase{"Gravity", physicsFile, R"({"type": "PhysicsSettings", "gravity": [0, "down", 0]})",
                   "content/settings/physics.json: gravity[1]: expected a number, found string"},
        BrokenCase{"LayersNotAList", physicsFile, R"({"type": "PhysicsSettings", "layers": {"Enemies": 12}})",
                   "content/settings/physics.json: layers: expected an array of layers, found object"},
        BrokenCase{"LayerOutOfRange", physicsFile,
                   R"({"type": "PhysicsSettings", "layers": [{"number": 32, "name": "Far"}]})",
                   "content/settings/physics.json: layers[0].number: a layer is a number from 0 to 31"},
        BrokenCase{"LayerWithoutNumber", physicsFile,
                   R"({"type": "PhysicsSettings", "layers": [{"name": "X"}]})",
                   "content/settings/physics.json: layers[0].number: missing"},
        BrokenCase{"LayerListedTwice", physicsFile,
                   R"({"type": "PhysicsSettings", "layers": [{"number": 3}, {"number": 3}]})",
                   "layers[1].number: layer 3 is already listed at layers[0]"},
        BrokenCase{
            "NameTakenTwice", physicsFile,
            R"({"type": "PhysicsSettings", "layers": [{"number": 3, "name": "A"}, {"number": 4, "name": "A"}]})",
            "layers[1].name: \"A\" already names layer 3"},
        BrokenCase{"UnknownIgnoredName", physicsFile,
                   R"({"type": "PhysicsSettings", "layers": [{"number": 3, "ignores": [0, "Walls"]}]})",
                   "content/settings/physics.json: layers[0].ignores[1]: no layer named \"Walls\""},
        BrokenCase{"IgnoredNumberOutOfRange", physicsFile,
                   R"({"type": "PhysicsSettings", "layers": [{"number": 3, "ignores": [-1]}]})",
                   "layers[0].ignores[0]: a layer is a number from 0 to 31"},
        BrokenCase{"IgnoredWrongType", physicsFile,
                   R"({"type": "PhysicsSettings", "layers": [{"number": 3, "ignores": [true]}]})",
                   "layers[0].ignores[0]: expected a layer name or number, found"},
        BrokenCase{"UnknownLayerField", physicsFile,
                   R"({"type": "PhysicsSettings", "layers": [{"number": 3, "collides": []}]})",
                   "content/settings/physics.json: layers[0].collides: unknown field"},
        BrokenCase{
            "UnknownCombineMode", "settings/bouncy.json",
            R"({"type": "PhysicsMaterial", "bounceCombine": "most"})",
            "content/settings/bouncy.json: bounceCombine: unknown name \"most\" (one of: average, minimum, "
            "multiply, maximum)"},
        BrokenCase{
            "UnknownCapsuleDirection", "templates/rod.json",
            R"({"components": [{"type": "CapsuleCollider", "direction": "w"}]})",
            "content/templates/rod.json: components[0](CapsuleCollider).direction: unknown name \"w\""},
        BrokenCase{"MaterialOfTheWrongType", "templates/rod.json",
                   R"({"components": [{"type": "BoxCollider", "material": "physics"}]})",
                   "components[0](BoxCollider).material: settings \"physics\" are PhysicsSettings"},
        BrokenCase{"RigidbodyField", "templates/rod.json",
                   R"({"components": [{"type": "Rigidbody", "mas": 2}]})",
                   "content/templates/rod.json: components[0](Rigidbody).mas: unknown field"}),
    [](const auto& parameter) { return std::string(parameter.param.name); });

} // namespace
} // namespace floorbound
