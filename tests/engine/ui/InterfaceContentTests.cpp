/*
 * Builds a user interface from a JSON template through the content library, checks that the result
 * works, and checks that damaged templates are refused with a message naming the spot. The fixture
 * registers the interface types and writes the template text to a temporary directory. The valid
 * case goes from Load through Instantiate and one frame to lookups by path and a tap. The broken
 * cases change one fragment of the same text and stop at Load.
 */
#include "InterfaceFixture.h"

#include "engine/content/ContentLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace floorbound {
namespace {

using ::testing::HasSubstr;

// The broken cases search this text for exact fragments and expect errors at fixed indexes such as
// children[1].components[1], so its spacing and the order of children and components matter. The
// toggle's graphic path starts below the root: Sound/Check here, but Hud/Sound/Check in scene
// lookups.
constexpr const char* hudTemplate = R"({
    "name": "Hud",
    "components": [{"type": "Canvas", "matchWidthOrHeight": 0, "sortingOrder": 2}],
    "children": [
        {"name": "Pause",
         "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                         "anchoredPosition": [-20, -20], "sizeDelta": [120, 120]},
                        {"type": "Image", "shape": "circle", "color": [1, 1, 1, 0.9]},
                        {"type": "Button", "pressedColor": [0.5, 0.5, 0.5, 1]}]},
        {"name": "Coins",
         "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                         "sizeDelta": [300, 80]},
                        {"type": "Label", "text": "1.5K", "fontSize": 48, "alignment": "middleLeft",
                         "outlineWidth": 2}]},
        {"name": "Strip",
         "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                         "sizeDelta": [0, 100]},
                        {"type": "HorizontalLayoutGroup", "spacing": 8, "padding": {"left": 16},
                         "childAlignment": "middleLeft"}],
         "children": [{"name": "Floor", "components": [{"type": "RectTransform", "sizeDelta": [60, 60]}]}]},
        {"name": "Sound",
         "components": [{"type": "RectTransform"}, {"type": "Image"},
                        {"type": "Toggle", "isOn": false, "graphic": "Sound/Check"}],
         "children": [{"name": "Check", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}
    ]
})";

struct InterfaceContent : testing::InterfaceFixture {
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("floorbound-interface-" + std::to_string(std::random_device{}()));
    ContentTypes types;

    InterfaceContent() { RegisterInterfaceTypes(types); }
    // Runs after a failed ASSERT too, since that merely returns from the test body, so the
    // directory does not stay behind.
    ~InterfaceContent() override { std::filesystem::remove_all(root); }

    void Write(const std::string& text) {
        std::filesystem::create_directories(root / "content" / "templates");
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before a test calls Load.
        std::ofstream(root / "content" / "templates" / "hud.json") << text;
    }
};

TEST_F(InterfaceContent, ATemplateBuildsAWorkingInterface) {
    Write(hudTemplate);
    ContentLibrary library(types);
    ContentErrors errors;
    ASSERT_TRUE(library.Load(root / "content", errors)) << errors.Text();
    SceneObject* hud = library.Instantiate(scene, *library.FindTemplate("hud"));
    ASSERT_NE(hud, nullptr);
    RunFrame();

    EXPECT_NE(hud->GetComponent<RectTransform>(), nullptr) << "a canvas gets its own rectangle";
    auto* pause = scene.Find("Hud/Pause")->GetComponent<RectTransform>();
    // The canvas is 1080 × 1920 units, and anchor and pivot are both the top right corner, so that
    // corner lies at (1080 - 20, 1920 - 20).
    EXPECT_EQ(pause->CanvasRect().maximum, glm::vec2(1060, 1900));
    EXPECT_EQ(pause->GetComponent<Button>()->targetGraphic.Get(), pause->GetComponent<Image>());
    EXPECT_EQ(scene.Find("Hud/Coins")->GetComponent<Label>()->alignment, InterfaceAlignment::middleLeft);
    // Strip starts at the canvas's bottom left and is 100 units high. The left padding gives x =
    // 16, and centring the 60-unit child gives y = (100 - 60) / 2 = 20.
    EXPECT_EQ(scene.Find("Hud/Strip/Floor")->GetComponent<RectTransform>()->CanvasRect().minimum,
              glm::vec2(16, 20));
    auto* sound = scene.Find("Hud/Sound")->GetComponent<Toggle>();
    EXPECT_FALSE(sound->IsOn());
    EXPECT_FALSE(scene.Find("Hud/Sound/Check")->GetComponent<Image>()->Enabled());

    int presses = 0;
    pause->GetComponent<Button>()->onClick.AddListener([&] { ++presses; });
    // The centre is (1000, 1840) in canvas units, which is (500, 920) in pixels. Press and release
    // fall in separate frames and must count as a single click.
    Tap(pause->ScreenRect().Center());
    EXPECT_EQ(presses, 1);
}

struct Broken {
    const char* name;
    const char* from;
    const char* to;
    const char* expected;
};

class BrokenInterfaceContent : public InterfaceContent, public ::testing::WithParamInterface<Broken> {};

TEST_P(BrokenInterfaceContent, IsRefusedWithTheFileAndTheFieldNamed) {
    std::string text = hudTemplate;
    const std::size_t at = text.find(GetParam().from);
    ASSERT_NE(at, std::string::npos);
    // Changes the first match alone, so a fragment must be distinct enough to hit the intended
    // field. The comma in "middleLeft", selects the label's alignment; the layout group's
    // childAlignment is followed by a brace instead.
    text.replace(at, std::string(GetParam().from).size(), GetParam().to);
    Write(text);
    ContentLibrary library(types);
    ContentErrors errors;
    EXPECT_FALSE(library.Load(root / "content", errors));
    EXPECT_THAT(errors.Text(), HasSubstr(GetParam().expected));
}

// The final argument makes each name part of a test name, so names must be unique and free of
// spaces. In the last case Strip exists but has no graphic, which separates a wrong type from a
// missing path.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenInterfaceContent,
    ::testing::Values(
        Broken{"UnknownAlignment", R"("middleLeft",)", R"("middle",)",
               "content/templates/hud.json: children[1].components[1](Label).alignment: unknown name "
               "\"middle\""},
        Broken{"AnchorWithThreeNumbers", R"("anchorMin": [1, 1],)", R"("anchorMin": [1, 1, 0],)",
               "content/templates/hud.json: children[0].components[0](RectTransform).anchorMin: expected an "
               "array of 2 numbers"},
        Broken{"UnknownShape", R"("shape": "circle")", R"("shape": "star")",
               "children[0].components[1](Image).shape: unknown name \"star\" (one of: solid, "
               "roundedRectangle, circle, ring)"},
        Broken{"MisspeltPadding", R"({"left": 16})", R"({"leftt": 16})",
               "content/templates/hud.json: children[2].components[1](HorizontalLayoutGroup).padding.leftt: "
               "unknown field"},
        Broken{"TextThatIsNotAString", R"("text": "1.5K")", R"("text": 1500)",
               "children[1].components[1](Label).text: expected a string, found a whole number"},
        Broken{"DanglingGraphic", R"("graphic": "Sound/Check")", R"("graphic": "Sound/Tick")",
               "content/templates/hud.json: children[3].components[2](Toggle).graphic: no object at "
               "\"Sound/Tick\""},
        Broken{"GraphicOnAnObjectWithoutOne", R"("graphic": "Sound/Check")", R"("graphic": "Strip")",
               "children[3].components[2](Toggle).graphic: the object at \"Strip\" has no component of the "
               "type this field takes"}),
    [](const ::testing::TestParamInfo<Broken>& parameter) { return std::string(parameter.param.name); });

} // namespace
} // namespace floorbound
