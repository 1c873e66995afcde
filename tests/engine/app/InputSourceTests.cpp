/*
 * Checks the order in which one Gather call applies a script and a bot to an Input, with nullptr
 * as the source's first argument. The fixture's bot logs the stick it finds before overwriting it,
 * so the log shows what ran ahead of the bot, and its size counts the frames the bot played.
 * Gather returns false once the script quits. Focus and pause changes are read back through the
 * scene's listeners.
 */
#include "engine/app/InputSource.h"
#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/scene/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace floorbound {
namespace {

using ::testing::ElementsAre;

// Steers up, noting the stick it found: what the window and the script left for the frame.
class UpwardBot : public Component, public InputDriver {
public:
    explicit UpwardBot(std::vector<glm::vec2>& sticksFound) : sticksFound(sticksFound) {}
    void DriveInput(Input& input) override {
        sticksFound.push_back(input.Stick());
        input.SetStick({0, 1});
    }
    std::vector<glm::vec2>& sticksFound;
};

InputScript Script(std::string_view text) {
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(text, "script", error);
    EXPECT_TRUE(script) << error;
    // EXPECT records a failure but lets the helper go on, so a script that doesn't parse becomes a
    // default-built one instead of an empty optional being dereferenced.
    return script ? std::move(*script) : InputScript();
}

struct HeadlessInput : ::testing::Test {
    Scene scene{"test"};
    Input input;
    std::vector<glm::vec2> sticksFound;
    // Declared last because its initializer uses scene and sticksFound, and members are
    // initialized in declaration order.
    UpwardBot& bot = scene.CreateObject("Bot").AddComponent<UpwardBot>(sticksFound);
};

TEST_F(HeadlessInput, TheBotPlaysAfterTheScriptSoWhatItDoesLandsOnTop) {
    InputSource source(nullptr, Script(R"({"t": 0, "stick": [1, 0]})"));
    source.SetBot(Ref<Component>(bot));
    input.BeginFrame();
    ASSERT_TRUE(source.Gather(scene, input, 0));
    ASSERT_THAT(sticksFound, ElementsAre(glm::vec2(1, 0)));
    EXPECT_EQ(input.Stick(), glm::vec2(0, 1));
}

TEST_F(HeadlessInput, AScriptQuitEndsTheFrameBeforeTheBotPlays) {
    InputSource source(nullptr, Script(R"({"t": 0.5, "quit": true})"));
    source.SetBot(Ref<Component>(bot));
    EXPECT_TRUE(source.Gather(scene, input, 0.25));
    EXPECT_FALSE(source.Gather(scene, input, 0.5));
    // Only the call at 0.25 reached the bot; the quit is due at 0.5.
    EXPECT_EQ(sticksFound.size(), 1u);
}

TEST_F(HeadlessInput, AScriptedSwitchToTheBackgroundLosesFocusThenPausesAndComesBackTheSameWay) {
    std::vector<std::string> notifications;
    scene.onApplicationFocus.AddListener(
        [&](bool focused) { notifications.push_back(focused ? "focus" : "blur"); });
    scene.onApplicationPause.AddListener(
        [&](bool paused) { notifications.push_back(paused ? "pause" : "resume"); });
    InputSource source(nullptr,
                       Script("{\"t\": 1, \"background\": true}\n{\"t\": 2, \"background\": false}\n"));
    for (const double runTime : {0.0, 1.0, 2.0}) {
        ASSERT_TRUE(source.Gather(scene, input, runTime));
    }
    EXPECT_THAT(notifications, ElementsAre("blur", "pause", "focus", "resume"));
}

TEST_F(HeadlessInput, ADestroyedBotNoLongerPlays) {
    InputSource source(nullptr, std::nullopt);
    source.SetBot(Ref<Component>(bot));
    ASSERT_TRUE(source.Gather(scene, input, 0));
    // The source keeps its reference to the bot, so the second Gather must find it gone: one
    // entry, from the first call.
    scene.Destroy(bot);
    scene.RunFrame(1.0f / 60);
    ASSERT_TRUE(source.Gather(scene, input, 1.0 / 60));
    EXPECT_EQ(sticksFound.size(), 1u);
}

} // namespace
} // namespace floorbound
