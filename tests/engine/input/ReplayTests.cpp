/*
 * Checks the text form of recorded input and the recording itself. A replay is a header line, then
 * frame lines, each followed by the events of that frame; the tests build such text with the
 * writer functions and give it to Parse, which returns nothing and fills in an error when a line
 * is wrong. The last test skips the text: it records events from one Input and applies them to a
 * second, which must end in the same state.
 */
#include "engine/input/Replay.h"

#include "engine/input/Input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace floorbound {
namespace {

using ::testing::HasSubstr;
using Kind = InputEvent::Kind;

// Shared by the tests below. The values differ from what an empty header would plausibly hold, so
// a field lost on the way shows; startDate needs more than 32 bits.
const Replay::Header header{.seed = 42,
                            .contentHash = "abc",
                            .windowSize = {1080, 2400},
                            .startDate = 1798761600123456,
                            .scene = "scenes/gallery.json",
                            .skipTutorial = true};

TEST(Replay, WhatIsWrittenReadsBackExactly) {
    // Frame times and positions are floats whose decimal forms are long: they must read back bit for bit.
    const std::vector<InputEvent> events = {
        InputEvent::Of(Kind::press, {270.3f, 480.1f}),
        InputEvent::Of(Kind::press, {12, 34}, "Canvas/Main Menu/Safe area/Play"),
        InputEvent::Of(Kind::move, {1.0f / 3, 2.0f / 3}),
        InputEvent::Of(Kind::release),
        InputEvent::Of(Kind::secondaryDown),
        InputEvent::Of(Kind::secondaryUp),
        InputEvent::Of(Kind::keyDown, {0, 0}, "W"),
        InputEvent::Of(Kind::keyUp, {0, 0}, "W"),
        InputEvent::Of(Kind::stick, {-0.70710677f, 0.70710677f}),
        InputEvent::Of(Kind::text, {0, 0}, "é ü"),
        InputEvent::Of(Kind::cheat, {0, 0}, "Add 1000 coins"),
        InputEvent::Notification(Kind::background, true),
        InputEvent::Notification(Kind::focus, false),
        InputEvent::Of(Kind::quit),
    };
    // An event line belongs to the last frame line before it, so frame 1 stays empty and frame 2
    // receives the whole list.
    std::string text =
        Replay::HeaderLine(header) + Replay::FrameLine(1, 1.0f / 60) + Replay::FrameLine(2, 0.0337f);
    for (const InputEvent& event : events) {
        text += Replay::EventLine(event);
    }
    // A state line, a comment and a blank line must parse without adding an event or a frame.
    text += "{\"state\": {\"screen\": \"inGame\", \"level\": 3}}\n# a note\n\n";

    std::string error;
    const std::optional<Replay> replay = Replay::Parse(text, "replay", error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->header.seed, 42u);
    EXPECT_EQ(replay->header.contentHash, "abc");
    EXPECT_EQ(replay->header.windowSize, glm::ivec2(1080, 2400));
    EXPECT_EQ(replay->header.startDate, 1798761600123456);
    EXPECT_EQ(replay->header.scene, "scenes/gallery.json");
    EXPECT_TRUE(replay->header.skipTutorial);
    ASSERT_EQ(replay->frames.size(), 2u);
    // Exact comparison is intended here: EXPECT_NEAR would hide a digit lost in the text.
    EXPECT_EQ(replay->frames[0].frameTime, 1.0f / 60);
    EXPECT_TRUE(replay->frames[0].events.empty());
    EXPECT_EQ(replay->frames[1].frameTime, 0.0337f);
    EXPECT_EQ(replay->frames[1].events, events);
}

TEST(Replay, BrokenLinesAreRefusedWithTheirLine) {
    const std::string start = Replay::HeaderLine(header) + Replay::FrameLine(1, 0.016f);
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "empty, not a replay"},
        {"{\"frame\": 1, \"dt\": 0.01}\n", "replay:1: a replay starts with its header"},
        {"{\"replay\": 2, \"seed\": 1}\n", "replay:1: \"replay\" must be 1"},
        {"{\"replay\": 1, \"seed\": -1}\n", "\"seed\" must be a whole number"},
        {Replay::HeaderLine(header) + "{\"stick\": [0, 1]}\n", "replay:2: input before the first frame line"},
        {start + "{\"frame\": 2, \"dt\": -1}\n", "replay:3: \"dt\" must be"},
        {start + "{\"teleport\": \"floor 9\"}\n", "replay:3: unknown action \"teleport\""},
        {start + "{\"stick\": [0, 1], \"press\": [1, 2]}\n", "one action a line"},
        {start + "{\"press\": [1]}\n", "\"press\" takes [x, y]"},
        {start + "{\"tap\": \"Canvas/Play\"}\n", "\"tap\" needs \"at\""},
        {start + "{\"keyDown\": \"\"}\n", "\"keyDown\" takes a name"},
        {start + "{\"focus\": 1}\n", "\"focus\" takes true or false"},
        {start + "not json\n", "replay:3: expected one JSON object"},
    };
    for (const auto& testCase : cases) {
        std::string error;
        EXPECT_FALSE(Replay::Parse(testCase.text, "replay", error)) << testCase.text;
        // Part of the message is enough, so some rows leave out the name and line.
        EXPECT_THAT(error, HasSubstr(testCase.error)) << testCase.text;
    }
}

TEST(Replay, AnInputRecordsOnlyWhatChangedItAndReplaysToTheSameState) {
    Input recorded;
    recorded.SetRecording(true);
    recorded.SetStick({0, 1});
    recorded.SetStick({0, 1});
    recorded.PressKey("W");
    recorded.PressKey("W");
    recorded.PressPointer({5, 6}, "Canvas/Play");
    recorded.PressPointer({5, 6});
    recorded.ReleasePointer();
    recorded.ReleasePointer();
    const std::vector<InputEvent> events = recorded.TakeRecordedEvents();
    // The eight calls form four pairs whose second call changes nothing, leaving stick, key, press
    // and release in that order; index 2 is the press.
    ASSERT_EQ(events.size(), 4u);
    // The repeated press came without a path and must not replace the one recorded.
    EXPECT_EQ(events[2].text, "Canvas/Play");

    Input replayed;
    for (const InputEvent& event : events) {
        replayed.Apply(event);
    }
    EXPECT_EQ(replayed.Stick(), recorded.Stick());
    EXPECT_TRUE(replayed.KeyDown("W"));
    EXPECT_TRUE(replayed.PointerDown());
    // No BeginFrame came between press and release, so down and up both hold in the same frame.
    EXPECT_TRUE(replayed.PointerUp());
    EXPECT_EQ(replayed.PointerPosition(), glm::vec2(5, 6));
    EXPECT_TRUE(recorded.TakeRecordedEvents().empty()) << "taking them empties the list";
}

} // namespace
} // namespace floorbound
