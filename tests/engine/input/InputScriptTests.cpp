/*
 * Checks the text format of input scripts, one JSON object a line, and how a parsed script drives
 * an Input. A test parses the text, then for each frame calls BeginFrame before Apply, because
 * down and up states belong to a single frame and BeginFrame ends the previous one. Apply is given
 * the script time, writes pointer, key, stick and cheat changes into the Input, and returns
 * background and quit notifications to the caller. Taps additionally need a resolver that turns an
 * object path into a screen point.
 */
#include "engine/input/InputScript.h"

#include "engine/core/EngineLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace floorbound {
namespace {

using ::testing::HasSubstr;

TEST(InputScript, StepsApplyOnTheFirstFrameAtOrAfterTheirTime) {
    std::string error;
    auto script = InputScript::Parse(R"(# a comment
{"t": 0.1, "press": [10, 20]}
{"t": 0, "stick": [0.5, 2]}
{"t": 0.2, "key": "Escape"}
{"t": 0.3, "release": true}
{"t": 0.3, "background": true}
{"t": 0.4, "quit": true}
)",
                                     "script", error);
    ASSERT_TRUE(script) << error;
    Input input;

    input.BeginFrame();
    script->Apply(0.0, input);
    // The stick step is written second but has the earliest time. Its limit is per axis: y falls
    // from 2 to 1 while x stays 0.5, although that vector is longer than 1.
    EXPECT_EQ(input.Stick(), glm::vec2(0.5f, 1)) << "steps are sorted by time and the stick is clamped";
    EXPECT_FALSE(input.PointerHeld());

    input.BeginFrame();
    // The time equals the step's own, which is enough for it to run.
    script->Apply(0.1, input);
    EXPECT_TRUE(input.PointerDown());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(10, 20));

    input.BeginFrame();
    script->Apply(0.2, input);
    // Down lasts for the frame of the press only, while held goes on until the release step.
    EXPECT_FALSE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_TRUE(input.KeyDown("Escape"));

    input.BeginFrame();
    const auto notifications = script->Apply(0.3, input);
    EXPECT_TRUE(input.KeyUp("Escape")) << "a key tap lifts on the next frame";
    EXPECT_TRUE(input.PointerUp());
    // Both steps at 0.3 run in this one call; the background change comes back as a value in the
    // result, not through the Input.
    EXPECT_EQ(notifications.background, std::vector<bool>{true});
    EXPECT_FALSE(notifications.quit);

    input.BeginFrame();
    // No frame falls on 0.4, so the quit step runs on the next one, at 0.5.
    EXPECT_TRUE(script->Apply(0.5, input).quit);
    EXPECT_TRUE(script->Finished());
}

struct BadLine {
    const char* text;
    const char* expected;
};

class BadInputScript : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadInputScript, IsRefusedWithTheLineNamed) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(std::string("{\"t\": 0, \"quit\": false}\n") + GetParam().text,
                                    "play.txt", error));
    // Matching a part lets a row of the table give just the words that matter to it.
    EXPECT_THAT(error, HasSubstr(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadInputScript,
    ::testing::Values(BadLine{"not json", "play.txt:2: expected one JSON object"},
                      BadLine{R"({"stick": [0, 1]})", "play.txt:2: \"t\" must be a time"},
                      BadLine{R"({"t": -1, "quit": true})", "\"t\" must be a time"},
                      BadLine{R"({"t": 1, "stick": [0]})", "\"stick\" takes [x, y]"},
                      BadLine{R"({"t": 1, "jump": true})", "unknown action \"jump\""},
                      BadLine{R"({"t": 1, "press": [1, 2], "quit": true})", "one action a line"},
                      BadLine{R"({"t": 1})", "no action"},
                      BadLine{R"({"t": 1, "tap": ""})",
                              "play.txt:2: \"tap\" takes the path of a button's object"},
                      BadLine{R"({"t": 1, "tap": [1, 2]})", "\"tap\" takes the path"},
                      BadLine{R"({"t": 1, "cheat": ""})", "\"cheat\" takes the label of a cheat button"}));

TEST(InputScript, ACheatIsPressedForItsFrameOnly) {
    std::string error;
    auto script = InputScript::Parse(
        "{\"t\": 0.1, \"cheat\": \"Add 1000 coins\"}\n{\"t\": 0.1, \"cheat\": \"+\"}", "play.txt", error);
    ASSERT_TRUE(script) << error;
    Input input;
    input.BeginFrame();
    script->Apply(0.1, input);
    // Two cheats due in the same frame are both kept, in the order of their lines.
    EXPECT_EQ(input.CheatsPressed(), (std::vector<std::string>{"Add 1000 coins", "+"}));
    input.BeginFrame();
    script->Apply(0.2, input);
    EXPECT_TRUE(input.CheatsPressed().empty());
}

// Stands in for the interface: one button, at a known screen point.
std::optional<glm::vec2> OneButton(std::string_view path, std::string& error) {
    if (path == "Canvas/Menu/Play") {
        return glm::vec2(270, 480);
    }
    // Failure needs both the reason in error and an empty result; the caller tells it by the
    // missing point.
    error = "no object has this path";
    return std::nullopt;
}

TEST(InputScript, ATapPressesAtTheButtonAndReleasesOnTheNextFrame) {
    std::string error;
    auto script = InputScript::Parse(R"({"t": 0.1, "tap": "Canvas/Menu/Play"})", "play.txt", error);
    ASSERT_TRUE(script) << error;
    Input input;

    input.BeginFrame();
    script->Apply(0.1, input, OneButton);
    EXPECT_TRUE(input.PointerDown());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(270, 480));
    // A tap is one step but spans two frames, so a script is unfinished while a release is
    // pending, even with no steps left.
    EXPECT_FALSE(script->Finished()) << "the release is still to come";

    input.BeginFrame();
    script->Apply(0.2, input, OneButton);
    EXPECT_TRUE(input.PointerUp());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(270, 480)) << "the finger lifts where it went down";
    EXPECT_TRUE(script->Finished());
}

TEST(InputScript, ATapThatFindsNoButtonIsLoggedWithItsLineAndTheRunGoesOn) {
    // Without a resolver (no scene to tap in) a tap fails the same way.
    for (const InputScript::TapResolver& resolver :
         {InputScript::TapResolver(OneButton), InputScript::TapResolver()}) {
        std::string error;
        auto script = InputScript::Parse("# a button that is not there\n"
                                         "{\"t\": 0, \"tap\": \"Canvas/Menu/Gone\"}\n"
                                         "{\"t\": 0, \"key\": \"A\"}\n",
                                         "play.txt", error);
        ASSERT_TRUE(script) << error;
        // Has to exist before Apply runs, as that is when the failed tap is logged.
        ScopedLogCapture log;
        Input input;
        input.BeginFrame();
        script->Apply(0, input, resolver);
        EXPECT_FALSE(input.PointerHeld());
        EXPECT_TRUE(input.KeyDown("A")) << "the later step still applies";
        EXPECT_TRUE(log.Contains("play.txt:2: cannot tap \"Canvas/Menu/Gone\"")) << "logged with its line";
        input.BeginFrame();
        script->Apply(0.1, input, resolver);
        EXPECT_FALSE(input.PointerUp()) << "nothing went down, so nothing is released";
    }
}

} // namespace
} // namespace floorbound
