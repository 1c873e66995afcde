/*
 * Loads JSON from a temporary folder and checks the settings, templates and scenes that come out,
 * or the error text when the content is wrong. Small settings and component types list their JSON
 * keys and rules through visitors, and the fixture registers them under the names that "type" uses
 * in the files. A test writes its files first, then loads a fresh ContentLibrary, and only after
 * Load succeeds instantiates a template or loads a scene. The broken cases start from the same
 * good content and replace or add one file, so the expected message can be traced to that file.
 */
#include "engine/content/ComponentOperations.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ListenerList.h"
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
// The unnamed parameter serves only to pick the overload by type. Content spells the values by
// these strings, and the error for an unknown name lists them in this order: "one of: calm,
// angry".
constexpr auto EnumEntries(Mood) {
    return std::array{EnumEntry<Mood>{Mood::calm, "calm"}, EnumEntry<Mood>{Mood::angry, "angry"}};
}

// The initializers are the values a file gets for keys it leaves out: tuning.json sets no lives,
// so 3 remains after loading.
struct Tuning {
    float speed = 1;
    int lives = 3;
    Mood mood = Mood::calm;
    std::vector<glm::vec3> waypoints;
    // The strings are the JSON keys. Besides "type", a key that isn't visited here is refused,
    // which is how the misspelt "sped" is caught.
    template <class Visitor> void Fields(Visitor& visit) {
        visit("speed", speed);
        visit("lives", lives);
        visit("mood", mood);
        visit("waypoints", waypoints);
    }
};

struct Difficulty {
    std::string label = "normal";
    // Written in JSON as the name of other settings. Those must exist and be a Tuning; once
    // loaded, the reference points at the very object FindSettings returns.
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

class Walker : public Component {
public:
    // Read in place from a nested JSON object, unlike tuning below, which names settings kept in a
    // file of their own.
    Tuning local;
    SettingsRef<Tuning> tuning;
    // Body and head are both written as object paths, but a Ref to a component also needs the
    // object at that path to carry such a component; "Arm" without a Body is refused.
    Ref<Body> body;
    Ref<SceneObject> head;
    TemplateRef drop;
    int awakeCalls = 0;
    void Awake() override {
        ++awakeCalls;
        // Captures the state at the moment of waking. Checking body after loading couldn't tell
        // whether it was resolved before Awake or after it.
        bodyWasResolvedAtAwake = static_cast<bool>(body);
    }
    bool bodyWasResolvedAtAwake = false;
    template <class Visitor> void Fields(Visitor& visit) {
        visit("local", local);
        visit("tuning", tuning);
        visit("body", body);
        visit("head", head);
        visit("drop", drop);
    }
};

// A settings type whose fields carry rules.
struct Wave {
    float rate = 1;
    int count = 1;
    // One level and one weight by default, so a file that sets neither list still passes the
    // SameLength check. A file that changes the length of one list has to set the other as well.
    std::vector<int> levels{1};
    std::vector<float> weights{1};
    float low = 0;
    float high = 1;
    std::vector<TemplateRef> rooms;
    template <class Visitor> void Fields(Visitor& visit) {
        // Above excludes its bound, so a rate of 0 is refused, while AtLeast(0) on the weights
        // accepts 0.
        visit("rate", rate, Above(0));
        visit("count", count, InRange{0, 10});
        // AtLeast applies to each item of a list, and Ascending compares an item with the one
        // before it. Equal neighbours pass: [1, 1, 4] loads, [2, 1] fails at levels[1].
        visit("levels", levels, AtLeast(1), Ascending());
        visit("weights", weights, NotEmpty(), AtLeast(0));
        visit("low", low);
        visit("high", high);
        // The component must sit on the template's root object. "props/coin" qualifies; "walker"
        // doesn't, because its Body is on the child Torso.
        visit("rooms", rooms, RootComponent<Body>{"Body"});
    }
    // Holds the rules that compare two fields, which a single visit can't express. The error is
    // reported under the field passed first: "low: is above high", "weights: has 1 items but
    // levels has 2".
    template <class Check> void CheckFields(Check& check) const {
        check.Ordered("low", low, "high", high);
        check.SameLength("weights", weights, "levels", levels);
    }
};

class Door : public Component {
public:
    Ref<Body> hinge;
    // Required refuses a hinge that is left out as well as one set to null. Walker's references
    // carry no such rule, so a Walker may leave them out.
    template <class Visitor> void Fields(Visitor& visit) { visit("hinge", hinge, Required()); }
};

// Content calls it through a listener list, with an argument or without.
class Tally : public Component {
public:
    int total = 0;
    template <class Visitor> void Fields(Visitor&) {}
    void Add(int amount) { total += amount; }
    void Reset() { total = 0; }
};

class Caller : public Component {
public:
    // In JSON, a list of entries with an object path, an operation name and, if the operation
    // takes one, an argument.
    ListenerList calls;
    template <class Visitor> void Fields(Visitor& visit) { visit("calls", calls); }
};

struct ContentFolder : ::testing::Test {
    std::filesystem::path root;
    ContentTypes types;
    // The random suffix keeps test runs from sharing a folder. The strings registered here must
    // match the "type" values and operation names in the JSON below. Operations go through a free
    // function rather than through types, and the constructor runs for each test, so a run of
    // several tests registers the same operations again.
    ContentFolder() {
        root = std::filesystem::temp_directory_path() /
               ("floorbound-content-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(root / "content");
        types.RegisterComponent<Body>("Body");
        types.RegisterComponent<Walker>("Walker");
        types.RegisterComponent<Door>("Door");
        types.RegisterComponent<Tally>("Tally");
        types.RegisterComponent<Caller>("Caller");
        RegisterOperation<Tally>("Add", &Tally::Add);
        RegisterOperation<Tally>("Reset", &Tally::Reset);
        types.RegisterSettings<Wave>("Wave");
        types.RegisterSettings<Tuning>("Tuning");
        types.RegisterSettings<Difficulty>("Difficulty");
    }
    ~ContentFolder() override { std::filesystem::remove_all(root); }
    // Takes a path relative to the content folder and creates the folders in between. An existing
    // file is truncated, which lets a broken case replace a good file by writing to the same path.
    void Write(const std::string& relative, const std::string& text) {
        const auto file = root / "content" / relative;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a library reads the file.
        std::ofstream(file) << text;
    }
    // The baseline must load without errors, since the broken cases rely on their own file being
    // the fault. Settings and templates are named by their path below settings/ or templates/
    // without the extension, as in "tuning" and "props/coin".
    void WriteGoodContent() {
        Write("settings/tuning.json", R"({"type": "Tuning", "speed": 2.5, "mood": "angry",
                                          "waypoints": [[0, 0, 1], [2, 0, 3]]})");
        Write("settings/hard.json", R"({"type": "Difficulty", "label": "hard", "tuning": "tuning"})");
        Write("templates/props/coin.json", R"({"components": [{"type": "Body", "mass": 0.1}]})");
        // Three levels and three weights satisfy SameLength, and the values sit on the edges of
        // their rules: a repeated level and a weight of exactly 0.
        Write("settings/wave.json", R"({"type": "Wave", "levels": [1, 1, 4], "weights": [0, 2, 1],
                                        "rooms": ["props/coin"]})");
        // Hinge is a path that starts below the object carrying the component, so it names the
        // child and not the door itself.
        Write("templates/door.json", R"({"components": [{"type": "Door", "hinge": "Hinge"}],
                                         "children": [{"name": "Hinge", "components": [{"type": "Body"}]}]})");
        // Builds four objects: Walker, its children Torso and Pocket, and Head under Torso. Pocket
        // comes from the coin template, but its name and inactive state are set here, where the
        // template is used.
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
    // Compares addresses, not values: the reference must lead to the library's own Tuning and not
    // to a copy.
    EXPECT_EQ(library.FindSettings<Difficulty>("hard")->tuning.Get(), tuning);
    EXPECT_EQ(library.FindSettings<Difficulty>("tuning"), nullptr)
        << "a lookup under the wrong type finds nothing";

    Scene scene("test");
    SceneObject* walker = library.Instantiate(scene, *library.FindTemplate("walker"), {3, 0, 4});
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->Tag(), "Enemy");
    EXPECT_EQ(walker->Layer(), 12);
    EXPECT_EQ(walker->GetTransform().Position(), glm::vec3(3, 0, 4));
    auto* component = walker->GetComponent<Walker>();
    ASSERT_NE(component, nullptr);
    // Only lives was given for local, so the 7 comes from the template and not from the shared
    // settings, where lives is still 3.
    EXPECT_EQ(component->local.lives, 7);
    EXPECT_EQ(component->tuning.Get(), tuning);
    EXPECT_TRUE(component->bodyWasResolvedAtAwake) << "references resolve before anything wakes";
    EXPECT_FLOAT_EQ(component->body->mass, 40);
    // The root's position plus the offsets of Torso and Head: 0 + 1 + 0.5 gives a height of 1.5,
    // and x and z stay at 3 and 4.
    EXPECT_EQ(component->head->GetTransform().Position(), glm::vec3(3, 1.5f, 4));
    EXPECT_EQ(component->drop.Get(), library.FindTemplate("props/coin"));
    // An inactive object can still be found by path. Its mass of 0.1 comes from the coin template,
    // its name from walker.json.
    SceneObject* pocket = scene.Find("Walker/Pocket");
    ASSERT_NE(pocket, nullptr);
    EXPECT_FALSE(pocket->ActiveSelf());
    EXPECT_FLOAT_EQ(pocket->GetComponent<Body>()->mass, 0.1f);
    EXPECT_EQ(scene.ObjectCount(), 4u);
}

TEST_F(ContentFolder, SceneFileBuildsObjectsWithReferencesAcrossRoots) {
    WriteGoodContent();
    Write("scene.json", R"({"name": "Main", "objects": [
        {"name": "Controller", "components": [{"type": "Walker", "body": "World/Ground"}]},
        {"name": "World", "children": [{"name": "Ground", "components": [{"type": "Body"}]}]},
        {"template": "walker", "name": "Boss"}]})");
    ContentLibrary library(types);
    ContentErrors errors;
    ASSERT_TRUE(library.Load(root / "content", errors)) << errors.Text();
    Scene scene("unnamed");
    ASSERT_TRUE(library.LoadScene(scene, "scene.json", errors)) << errors.Text();
    EXPECT_EQ(scene.Name(), "Main");
    // Paths in a scene file start at the scene's roots. World is listed after Controller, so the
    // reference can be resolved only once the later objects are known.
    EXPECT_EQ(scene.Find("Controller")->GetComponent<Walker>()->body.Get(),
              scene.Find("World/Ground")->GetComponent<Body>());
    // The scene renames the template's root to Boss, while the objects below it keep the names
    // from walker.json.
    EXPECT_NE(scene.Find("Boss/Torso/Head"), nullptr);
}

TEST_F(ContentFolder, AListenerListCallPassesItsAuthoredArgumentAndMustMatchTheOperation) {
    // Rewrites scene.json on every call. The content folder then holds nothing else, so Load must
    // also succeed without settings or templates. The library is destroyed on return while the
    // scene lives on, so the calls invoked afterwards have to work without it.
    const auto load = [this](const std::string& calls, Scene& scene, ContentErrors& errors) {
        Write("scene.json",
              R"({"name": "Main", "objects": [{"name": "Tally", "components": [{"type": "Tally"}]},
            {"name": "Caller", "components": [{"type": "Caller", "calls": )" +
                  calls + "}]}]}");
        ContentLibrary library(types);
        return library.Load(root / "content", errors) && library.LoadScene(scene, "scene.json", errors);
    };
    Scene scene("unnamed");
    ContentErrors errors;
    ASSERT_TRUE(load(R"([{"object": "Tally", "operation": "Add", "argument": 5},
                         {"object": "Tally", "operation": "Add", "argument": -2}])",
                     scene, errors))
        << errors.Text();
    // Both entries run, each with its own argument: 5 - 2 = 3.
    scene.Find("Caller")->GetComponent<Caller>()->calls.Invoke();
    EXPECT_EQ(scene.Find("Tally")->GetComponent<Tally>()->total, 3);

    struct Broken {
        const char* calls;
        const char* expected;
    };
    // Name and argument have to fit together: Reset exists but takes none, Add exists but needs
    // one, and either mismatch counts as a missing operation. An argument of 1.5 is refused and
    // not rounded to a whole number.
    for (const Broken& broken : {
             Broken{R"([{"object": "Tally", "operation": "Reset", "argument": 1}])",
                    "has no operation \"Reset\" that takes an argument"},
             Broken{R"([{"object": "Tally", "operation": "Add"}])", "has no operation \"Add\""},
             Broken{R"([{"object": "Tally", "operation": "Add", "argument": "five"}])",
                    "calls[0].argument: expected a whole number"},
             Broken{R"([{"object": "Tally", "operation": "Add", "argument": 1.5}])",
                    "calls[0].argument: expected a whole number"},
         }) {
        // A new scene and error list for each case, so that objects and messages from an earlier
        // one can't satisfy or spoil the check.
        Scene brokenScene("unnamed");
        ContentErrors brokenErrors;
        EXPECT_FALSE(load(broken.calls, brokenScene, brokenErrors)) << broken.calls;
        EXPECT_THAT(brokenErrors.Text(), HasSubstr(broken.expected)) << broken.calls;
    }
}

// The name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits or underscores. Text is a std::string because one case assembles its JSON at run
// time.
struct BrokenCase {
    const char* name;
    const char* file;
    std::string text;
    const char* expected;
};

class BrokenContent : public ContentFolder, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenContent, IsRefusedWithTheFileAndTheFieldNamed) {
    WriteGoodContent();
    // Has to follow WriteGoodContent, which would otherwise overwrite the broken file with the
    // good one.
    Write(GetParam().file, GetParam().text);
    ContentLibrary library(types);
    ContentErrors errors;
    // Load itself must fail. Templates are therefore checked here, before anything is instantiated
    // from them.
    EXPECT_FALSE(library.Load(root / "content", errors));
    // A substring match, so an entry may give just the telling part of a message, and other errors
    // beside it do no harm.
    EXPECT_THAT(errors.Text(), HasSubstr(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenContent,
    ::testing::Values(
        BrokenCase{
            "SyntaxError", "settings/tuning.json", R"({"type": "Tuning", "speed": })",
            "content/settings/tuning.json: speed: [json.exception.parse_error.101] parse error at line 1"},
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
                   "content/templates/bad.json: children[0]: objects nest more than 64 deep"},
        BrokenCase{"NumberOverflow", "settings/tuning.json", "{\"type\": \"Tuning\",\n \"speed\": 1e999}",
                   "content/settings/tuning.json: speed: [json.exception.out_of_range.406] number overflow "
                   "parsing '1e999' (line 2)"},
        BrokenCase{"NumberBeyondAFloat", "settings/tuning.json", R"({"type": "Tuning", "speed": 1e39})",
                   "content/settings/tuning.json: speed: expected a number from -3.40282e+38 to 3.40282e+38, "
                   "found 1e+39"},
        BrokenCase{"VectorItemBeyondAFloat", "templates/bad.json", R"({"position": [0, -1e39, 0]})",
                   "content/templates/bad.json: position[1]: expected a number from"},
        BrokenCase{"RepeatedKey", "settings/tuning.json", R"({"type": "Tuning", "speed": 1, "speed": 2})",
                   "content/settings/tuning.json: speed: appears twice in one object"},
        BrokenCase{"RepeatedKeyDeepInATemplate", "templates/bad.json",
                   R"({"children": [{"name": "A"}, {"name": "B", "components": [{"type": "Body", "mass": 1,
                       "mass": 2}]}]})",
                   "content/templates/bad.json: children[1].components[0].mass: appears twice in one object"},
        BrokenCase{"NestingBeyondTheParser", "settings/tuning.json",
                   (std::string(R"({"type": "Tuning", "waypoints": )") + std::string(300, '[') +
                    std::string(300, ']') + "}"),
                   "content/settings/tuning.json: waypoints"},
        BrokenCase{"RuleAbove", "settings/wave.json", R"({"type": "Wave", "rate": 0})",
                   "content/settings/wave.json: rate: must be above 0, found 0"},
        BrokenCase{"RuleRange", "settings/wave.json", R"({"type": "Wave", "count": 11})",
                   "content/settings/wave.json: count: must be from 0 to 10, found 11"},
        BrokenCase{"RuleOnAListItem", "settings/wave.json", R"({"type": "Wave", "weights": [1, -0.5]})",
                   "content/settings/wave.json: weights[1]: must be at least 0, found -0.5"},
        BrokenCase{"RuleAscending", "settings/wave.json",
                   R"({"type": "Wave", "levels": [2, 1], "weights": [1, 1]})",
                   "content/settings/wave.json: levels[1]: is smaller than the item before it"},
        BrokenCase{"RuleNotEmpty", "settings/wave.json", R"({"type": "Wave", "weights": []})",
                   "content/settings/wave.json: weights: must not be empty"},
        BrokenCase{"MinimumAboveMaximum", "settings/wave.json", R"({"type": "Wave", "low": 2, "high": 1})",
                   "content/settings/wave.json: low: is above high"},
        BrokenCase{
            "ListsOfDifferentLengths", "settings/wave.json",
            R"({"type": "Wave", "levels": [1, 2], "weights": [1]})",
            "content/settings/wave.json: weights: has 1 items but levels has 2; they are indexed alike"},
        BrokenCase{"TemplateOfTheWrongKind", "settings/wave.json", R"({"type": "Wave", "rooms": ["walker"]})",
                   "content/settings/wave.json: rooms[0]: the template \"walker\" has no Body on its root"},
        BrokenCase{"RequiredReferenceMissing", "templates/door.json", R"({"components": [{"type": "Door"}]})",
                   "content/templates/door.json: components[0](Door).hinge: must be set"},
        BrokenCase{"RequiredReferenceNull", "templates/door.json",
                   R"({"components": [{"type": "Door", "hinge": null}]})",
                   "content/templates/door.json: components[0](Door).hinge: must be set"},
        BrokenCase{"ObjectReferenceInSettings", "settings/ref.json", R"({"type": "Difficulty", "tuning": 3})",
                   "tuning: expected a settings name or null, found a whole number"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// `levels` objects, each the only child of the one before.
std::string NestedObjects(int levels) {
    // For two levels this gives {"name": "N", "children": [{"name": "N", "children": []}]}; the
    // innermost object has an empty list. Each level adds two levels of JSON nesting, an object
    // and an array.
    std::string text;
    for (int level = 0; level < levels; ++level) {
        text += R"({"name": "N", "children": [)";
    }
    for (int level = 0; level < levels; ++level) {
        text += "]}";
    }
    return text;
}

TEST_F(ContentFolder, DeepNestingIsRefusedOnceNamingWhereItGoesTooDeep) {
    WriteGoodContent();
    ContentLibrary library(types);
    ContentErrors errors;
    ASSERT_TRUE(library.Load(root / "content", errors)) << errors.Text();

    // Deep enough for the object limit, not for the parser's.
    Write("scene.json", R"({"name": "Main", "objects": [)" + NestedObjects(100) + "]}");
    Scene scene("test");
    // A hundred objects nest 200 deep in JSON, and the scene's own object and its "objects" array
    // make 202. That stays under the parser's 256 but exceeds the limit of 64 objects.
    EXPECT_FALSE(library.LoadScene(scene, "scene.json", errors));
    // Exactly one error for the whole chain, not another for each object beyond the limit. Load
    // added none, so the count starts from zero.
    ASSERT_EQ(errors.Count(), 1u) << errors.Text();
    EXPECT_THAT(errors.Text(),
                HasSubstr("content/scene.json: objects[0]" + std::string(".children[0]") + ".children[0]"));
    EXPECT_THAT(errors.Text(), HasSubstr("objects nest more than 64 deep"));
    EXPECT_EQ(scene.ObjectCount(), 0u);

    // Twenty thousand levels once overflowed the stack.
    ContentErrors deeper;
    Write("scene.json", R"({"name": "Main", "objects": [)" + NestedObjects(20000) + "]}");
    // Twenty thousand levels make about 40,000 levels of JSON, so the parser's limit applies
    // before the one on objects. The separate error list keeps the earlier message out of the
    // count.
    EXPECT_FALSE(library.LoadScene(scene, "scene.json", deeper));
    ASSERT_EQ(deeper.Count(), 1u);
    EXPECT_THAT(deeper.Text(), HasSubstr("nests more than 256 objects and arrays deep"));
}

TEST_F(ContentFolder, AFolderOrAMissingFileWhereASceneShouldBeIsRefused) {
    WriteGoodContent();
    // A folder inside content that is neither settings nor templates must not disturb Load; only
    // using it as a scene is an error.
    std::filesystem::create_directories(root / "content" / "scenes");
    ContentLibrary library(types);
    ContentErrors errors;
    ASSERT_TRUE(library.Load(root / "content", errors)) << errors.Text();
    Scene scene("test");
    EXPECT_FALSE(library.LoadScene(scene, "scenes", errors));
    EXPECT_FALSE(library.LoadScene(scene, "missing.json", errors));
    // One list collects the errors of both calls in the order they were made. The whole messages
    // are compared, and their paths begin at content/, without the temporary folder above it.
    EXPECT_THAT(errors.Messages(), ::testing::ElementsAre("content/scenes: is a folder, not a file",
                                                          "content/missing.json: not found"));
}

TEST_F(ContentFolder, ABrokenSceneLeavesNothingBehind) {
    WriteGoodContent();
    // The first object is valid and the fault lies in the second, so building objects while still
    // checking the file would leave A in the scene.
    Write("scene.json",
          R"({"name": "Main", "objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Nope"}]}]})");
    ContentLibrary library(types);
    ContentErrors errors;
    // The broken file passes unnoticed here: scene.json is checked by LoadScene, not by Load.
    ASSERT_TRUE(library.Load(root / "content", errors));
    Scene scene("test");
    EXPECT_FALSE(library.LoadScene(scene, "scene.json", errors));
    EXPECT_THAT(errors.Text(),
                HasSubstr("content/scene.json: objects[1].components[0].type: unknown component type"));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

} // namespace
} // namespace floorbound
