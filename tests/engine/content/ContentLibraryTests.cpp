/*
 * Writes small JSON content files into a temporary folder, loads them, and checks both the objects
 * that come out and the error text that bad files give. The settings and component types at the
 * top name their members in Fields, and the loader matches those names with the JSON keys. The
 * fixture registers the types and can write a consistent set of files, onto which a test may add
 * or overwrite one more. The order is fixed: write the files, build the library from the
 * registered types, load the folder, and only then look things up, instantiate a template or load
 * a scene.
 */
#include "engine/content/ContentLibrary.h"
#include "engine/scene/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace floorbound {
namespace {

using ::testing::HasSubstr;

enum class Mood { calm, angry };
// The Mood argument only selects the overload; its value is unused. The names are what JSON files
// must contain, and their order here is the order in which the unknown-name error lists them:
// "(one of: calm, angry)".
constexpr auto EnumEntries(Mood) {
    return std::array{EnumEntry<Mood>{Mood::calm, "calm"}, EnumEntry<Mood>{Mood::angry, "angry"}};
}

// Mixes a float, an integer, an enum and a list of vectors, so one settings type covers several
// kinds of value conversion. The defaults matter: the good tuning.json leaves out lives, and the
// test then expects 3.
struct Tuning {
    float speed = 1;
    int lives = 3;
    Mood mood = Mood::calm;
    std::vector<glm::vec3> waypoints;
    // The strings are the JSON keys. A key that is not visited here is refused as an unknown
    // field, as the "sped" case shows, so a new member needs a line here before content can set
    // it.
    template <class Visitor> void Fields(Visitor& visit) {
        visit("speed", speed);
        visit("lives", lives);
        visit("mood", mood);
        visit("waypoints", waypoints);
    }
};

// Settings that point at other settings, which is what the dangling and wrong-type reference cases
// need.
struct Difficulty {
    std::string label = "normal";
    // Written in JSON as the file's name without folder or extension: "tuning" stands for
    // settings/tuning.json.
    SettingsRef<Tuning> tuning;
    template <class Visitor> void Fields(Visitor& visit) {
        visit("label", label);
        visit("tuning", tuning);
    }
};

class Body : public Component {
public:
    float mass = 1;
    template <class Visitor> void Fields(Visitor& visit) { visit("mass", mass); }
};

// Holds a nested plain struct beside a reference to settings, to a component, to an object and to
// a template, so a single component puts each kind of lookup to work.
class Walker : public Component {
public:
    Tuning local;
    SettingsRef<Tuning> tuning;
    // Given in JSON as the path of an object, and resolved to the Body component on that object.
    // An existing object without a Body is a different error from a path that leads nowhere.
    Ref<Body> body;
    Ref<SceneObject> head;
    // Template names keep their subfolder: "props/coin" is templates/props/coin.json.
    TemplateRef drop;
    int awakeCalls = 0;
    void Awake() override {
        ++awakeCalls;
        // Noted at the moment of waking. A check made after loading could not tell whether the
        // reference was filled in before or after Awake ran.
        bodyWasResolvedAtAwake = static_cast<bool>(body);
    }
    // Left out of Fields, so content cannot set it and only Awake can make it true.
    bool bodyWasResolvedAtAwake = false;
    template <class Visitor> void Fields(Visitor& visit) {
        visit("local", local);
        visit("tuning", tuning);
        visit("body", body);
        visit("head", head);
        visit("drop", drop);
    }
};

struct ContentFolder : ::testing::Test {
    std::filesystem::path root;
    ContentTypes types;
    // The random number in the folder name keeps runs at the same time from sharing files. The
    // names registered here are the ones the "type" keys in the JSON must use.
    ContentFolder() {
        root = std::filesystem::temp_directory_path() /
               ("floorbound-content-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(root / "content");
        types.RegisterComponent<Body>("Body");
        types.RegisterComponent<Walker>("Walker");
        types.RegisterSettings<Tuning>("Tuning");
        types.RegisterSettings<Difficulty>("Difficulty");
    }
    // Also runs when an ASSERT ends a test early, so the folder does not outlive a failed test.
    ~ContentFolder() override { std::filesystem::remove_all(root); }
    // Paths are relative to the content folder, and missing parent folders such as templates/props
    // are created. Writing to an existing path replaces the file, which is how the broken cases
    // swap a good tuning.json for a bad one.
    void Write(const std::string& relative, const std::string& text) {
        const auto file = root / "content" / relative;
        std::filesystem::create_directories(file.parent_path());
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a later Load reads it.
        std::ofstream(file) << text;
    }
    // A set in which every reference has a target: hard points to tuning, and walker points to
    // tuning, to props/coin and to two of its own children.
    void WriteGoodContent() {
        Write("settings/tuning.json", R"({"type": "Tuning", "speed": 2.5, "mood": "angry",
                                          "waypoints": [[0, 0, 1], [2, 0, 3]]})");
        Write("settings/hard.json", R"({"type": "Difficulty", "label": "hard", "tuning": "tuning"})");
        Write("templates/props/coin.json", R"({"components": [{"type": "Body", "mass": 0.1}]})");
        // Describes four objects: Walker, Torso, Head and Pocket. Pocket is the coin template
        // nested under a new name and switched off, so it takes its Body from coin.json and its
        // name and active state from here.
        Write("templates/walker.json", R"({
            "name": "Walker", "tag": "Enemy", "layer": 12,
            "components": [{"type": "Walker", "tuning": "tuning", "body": "Torso", "head": "Torso/Head",
                            "drop": "props/coin", "local": {"lives": 7}}],
            "children": [{"name": "Torso", "position": [0, 1, 0],
                          "components": [{"type": "Body", "mass": 40}],
                          "children": [{"name": "Head", "position": [0, 0.5, 0]}]},
                         {"template": "props/coin", "name": "Pocket", "active": false}]
        })");
    }
};

TEST_F(ContentFolder, LoadsSettingsAndInstantiatesTemplatesWithResolvedReferences) {
    WriteGoodContent();
    ContentLibrary library(types);
    ContentErrors errors;
    ASSERT_TRUE(library.Load(root / "content", errors)) << errors.Text();

    const Tuning* tuning = library.FindSettings<Tuning>("tuning");
    ASSERT_NE(tuning, nullptr);
    EXPECT_FLOAT_EQ(tuning->speed, 2.5f);
    EXPECT_EQ(tuning->lives, 3) << "a missing field keeps its default";
    EXPECT_EQ(tuning->mood, Mood::angry);
    EXPECT_EQ(tuning->waypoints.size(), 2u);
    // Compares addresses: the reference must lead to the very object that the library hands out,
    // not to an equal copy.
    EXPECT_EQ(library.FindSettings<Difficulty>("hard")->tuning.Get(), tuning);
    EXPECT_EQ(library.FindSettings<Difficulty>("tuning"), nullptr)
        << "a lookup under the wrong type finds nothing";

    Scene scene("test");
    // The position given here is where the root object ends up; the children keep their offsets
    // from it.
    SceneObject* walker = library.Instantiate(scene, *library.FindTemplate("walker"), {3, 0, 4});
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->Tag(), "Enemy");
    EXPECT_EQ(walker->Layer(), 12);
    EXPECT_EQ(walker->GetTransform().Position(), glm::vec3(3, 0, 4));
    auto* component = walker->GetComponent<Walker>();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->local.lives, 7);
    EXPECT_EQ(component->tuning.Get(), tuning);
    EXPECT_TRUE(component->bodyWasResolvedAtAwake) << "references resolve before anything wakes";
    EXPECT_FLOAT_EQ(component->body->mass, 40);
    // Offsets add up down the tree: (3, 0, 4) for the root, plus (0, 1, 0) for Torso, plus (0,
    // 0.5, 0) for Head gives (3, 1.5, 4).
    EXPECT_EQ(component->head->GetTransform().Position(), glm::vec3(3, 1.5f, 4));
    EXPECT_EQ(component->drop.Get(), library.FindTemplate("props/coin"));
    // Find reaches Pocket although it is inactive. Its mass of 0.1 below comes from the nested
    // coin template.
    SceneObject* pocket = scene.Find("Walker/Pocket");
    ASSERT_NE(pocket, nullptr);
    EXPECT_FALSE(pocket->ActiveSelf());
    EXPECT_FLOAT_EQ(pocket->GetComponent<Body>()->mass, 0.1f);
    // Walker, Torso, Head and Pocket. The template that drop refers to is not instantiated, or the
    // count would be higher.
    EXPECT_EQ(scene.ObjectCount(), 4u);
}

// Controller comes before World in the file, yet its body lies under World. This works only if
// references are resolved after all root objects have been built.
TEST_F(ContentFolder, SceneFileBuildsObjectsWithReferencesAcrossRoots) {
    WriteGoodContent();
    Write("scene.json", R"({"name": "Main", "objects": [
        {"name": "Controller", "components": [{"type": "Walker", "body": "World/Ground"}]},
        {"name": "World", "children": [{"name": "Ground", "components": [{"type": "Body"}]}]},
        {"template": "walker", "name": "Boss"}]})");
    ContentLibrary library(types);
    ContentErrors errors;
    ASSERT_TRUE(library.Load(root / "content", errors)) << errors.Text();
    // The name is a placeholder that loading must replace with "Main" from the file.
    Scene scene("unnamed");
    ASSERT_TRUE(library.LoadScene(scene, "scene.json", errors)) << errors.Text();
    EXPECT_EQ(scene.Name(), "Main");
    EXPECT_EQ(scene.Find("Controller")->GetComponent<Walker>()->body.Get(),
              scene.Find("World/Ground")->GetComponent<Body>());
    // The entry's name replaces the template's own "Walker" at the root, while the children below
    // it keep their names.
    EXPECT_NE(scene.Find("Boss/Torso/Head"), nullptr);
}

// One way to break the good content. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits or underscores. The expected text is matched as a
// substring, which lets some rows leave out the file path.
struct BrokenCase {
    const char* name;
    const char* file;
    const char* text;
    const char* expected;
};

class BrokenContent : public ContentFolder, public ::testing::WithParamInterface<BrokenCase> {};

// Starts from content that loads without errors and changes or adds one file, so a refusal can
// come only from that file.
TEST_P(BrokenContent, IsRefusedWithTheFileAndTheFieldNamed) {
    WriteGoodContent();
    Write(GetParam().file, GetParam().text);
    ContentLibrary library(types);
    ContentErrors errors;
    EXPECT_FALSE(library.Load(root / "content", errors));
    EXPECT_THAT(errors.Text(), HasSubstr(GetParam().expected));
}

// Error paths count list items from 0 and add a component's type once it is known:
// children[0].components[0](Body).weight, but components[0].type when the type itself is unknown.
// In SettingsOfTheWrongType, hard.json names itself: the name exists, but it is a Difficulty where
// a Tuning is wanted. SelfIncludingTemplate must end with a nesting error instead of recursing
// forever.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenContent,
    ::testing::Values(
        BrokenCase{"SyntaxError", "settings/tuning.json", R"({"type": "Tuning", "speed": })",
                   "content/settings/tuning.json: [json.exception.parse_error"},
        BrokenCase{"UnknownField", "settings/tuning.json", R"({"type": "Tuning", "sped": 2})",
                   "content/settings/tuning.json: sped: unknown field"},
        BrokenCase{"WrongType", "settings/tuning.json", R"({"type": "Tuning", "lives": "many"})",
                   "content/settings/tuning.json: lives: expected a whole number, found string"},
        BrokenCase{"FractionForAnInteger", "settings/tuning.json", R"({"type": "Tuning", "lives": 2.5})",
                   "content/settings/tuning.json: lives: expected a whole number, found a number"},
        BrokenCase{"UnknownEnumName", "settings/tuning.json", R"({"type": "Tuning", "mood": "sleepy"})",
                   "mood: unknown name \"sleepy\" (one of: calm, angry)"},
        BrokenCase{"NestedListElement", "settings/tuning.json",
                   R"({"type": "Tuning", "waypoints": [[0, 0, 1], [2, "x", 3]]})",
                   "content/settings/tuning.json: waypoints[1][1]: expected a number, found string"},
        BrokenCase{"MissingSettingsType", "settings/tuning.json", R"({"speed": 1})",
                   "content/settings/tuning.json: type: missing"},
        BrokenCase{"UnknownSettingsType", "settings/tuning.json", R"({"type": "Tunning"})",
                   "type: unknown settings type \"Tunning\""},
        BrokenCase{"DanglingSettings", "settings/hard.json", R"({"type": "Difficulty", "tuning": "easy"})",
                   "content/settings/hard.json: tuning: no settings named \"easy\""},
        BrokenCase{"SettingsOfTheWrongType", "settings/hard.json",
                   R"({"type": "Difficulty", "tuning": "hard"})",
                   "tuning: settings \"hard\" are Difficulty, not the type this field takes"},
        BrokenCase{"UnknownComponent", "templates/bad.json", R"({"components": [{"type": "Flyer"}]})",
                   "content/templates/bad.json: components[0].type: unknown component type \"Flyer\""},
        BrokenCase{"UnknownComponentField", "templates/bad.json",
                   R"({"children": [{"components": [{"type": "Body", "weight": 3}]}]})",
                   "content/templates/bad.json: children[0].components[0](Body).weight: unknown field"},
        BrokenCase{"DanglingObjectPath", "templates/bad.json",
                   R"({"components": [{"type": "Walker", "body": "Legs"}]})",
                   "content/templates/bad.json: components[0](Walker).body: no object at \"Legs\""},
        BrokenCase{"ObjectWithoutTheComponent", "templates/bad.json",
                   R"({"components": [{"type": "Walker", "body": "Arm"}], "children": [{"name": "Arm"}]})",
                   "body: the object at \"Arm\" has no component of the type this field takes"},
        BrokenCase{"DanglingTemplate", "templates/bad.json",
                   R"({"components": [{"type": "Walker", "drop": "gem"}]})",
                   "components[0](Walker).drop: no template named \"gem\""},
        BrokenCase{"UnknownObjectField", "templates/bad.json", R"({"postion": [0, 0, 0]})",
                   "content/templates/bad.json: postion: unknown field"},
        BrokenCase{"LayerOutOfRange", "templates/bad.json", R"({"layer": 40})",
                   "layer: a layer is a number from 0 to 31"},
        BrokenCase{"SelfIncludingTemplate", "templates/bad.json", R"({"children": [{"template": "bad"}]})",
                   "templates nest too deeply"},
        BrokenCase{"ObjectReferenceInSettings", "settings/ref.json", R"({"type": "Difficulty", "tuning": 3})",
                   "tuning: expected a settings name or null, found a whole number"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ContentFolder, ABrokenSceneLeavesNothingBehind) {
    WriteGoodContent();
    // A is valid and stands before the broken B, so the empty scene at the end shows that one bad
    // object keeps out the good ones too.
    Write("scene.json",
          R"({"name": "Main", "objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Nope"}]}]})");
    ContentLibrary library(types);
    ContentErrors errors;
    // Still succeeds with the bad scene.json in the folder: a scene's components are checked by
    // LoadScene, not by Load.
    ASSERT_TRUE(library.Load(root / "content", errors));
    Scene scene("test");
    EXPECT_FALSE(library.LoadScene(scene, "scene.json", errors));
    EXPECT_THAT(errors.Text(),
                HasSubstr("content/scene.json: objects[1].components[0].type: unknown component type"));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

} // namespace
} // namespace floorbound
