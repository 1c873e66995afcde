/*
 * Checks the playing state and play position of audio sources, not the sound itself. Most tests
 * use the null output, where a device consumes sound in real time on its own thread, so they sleep
 * and then compare against wide bounds. The last test has no output at all; there the position
 * advances with the frames, and exact positions can be worked out. AudioScene supplies the scene
 * and the sources for both kinds.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineLog.h"
#include "engine/scene/Scene.h"
#include "tests/engine/audio/TestSounds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace floorbound {
namespace {

using namespace floorbound::testing;
using namespace std::chrono_literals;

// OpenAL picks its drivers once per process, at its first call. The tests of this program share one
// process, so the null output is chosen before any of them runs, as a headless run does from its start.
[[maybe_unused]] const int nullDrivers = setenv("ALSOFT_DRIVERS", "null", 1);

// A scene whose sources play on `device`; `frame` runs one frame of `seconds`.
struct AudioScene {
    Scene scene{"audio"};
    AudioSystem& system;
    explicit AudioScene(std::shared_ptr<AudioDevice> device) : system(scene.AddSystem<AudioSystem>(device)) {}
    // The scene owns the new source, so the reference is good only while this AudioScene lives.
    // Playing on awake is turned off to leave the start to the test.
    AudioSource& Source(float clipSeconds, bool loop = false) {
        auto& source = scene.CreateObject("Speaker").AddComponent<AudioSource>();
        source.playOnAwake = false;
        source.loop = loop;
        source.clip = AudioClipRef(ToneClip(clipSeconds));
        return source;
    }
};

// Real-time null output, as headless runs have. Waits are generous: the device mixes in its own thread.
struct NullOutput : ::testing::Test {
    AudioScene audio{AudioDevice::Open(true)};
    // The tests below depend on real-time playback, so they stop here if the device came up with
    // another kind of output.
    void SetUp() override { ASSERT_EQ(audio.system.Device().Output(), AudioOutput::nullOutput); }
};

TEST_F(NullOutput, PlayStopAndTheEndOfAClipChangeThePlayingState) {
    AudioSource& source = audio.Source(0.1f);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    // Stop rewinds to the start, unlike Pause.
    EXPECT_EQ(source.PlayPosition(), 0);

    source.Play();
    // Four times the clip's length, which leaves room for a slow mixing thread.
    std::this_thread::sleep_for(400ms);
    EXPECT_FALSE(source.IsPlaying()) << "a clip that is not looped ends by itself";
    EXPECT_EQ(source.PlayPosition(), 0);
}

TEST_F(NullOutput, ALoopingClipPlaysOnPastItsEnd) {
    AudioSource& source = audio.Source(0.1f, true);
    source.Play();
    std::this_thread::sleep_for(400ms);
    EXPECT_TRUE(source.IsPlaying());
    // The position stays within the clip after several passes instead of growing with the time
    // played.
    EXPECT_LT(source.PlayPosition(), 0.1f);
}

TEST_F(NullOutput, PauseHoldsThePositionAndPlayResumesFromIt) {
    // The clip is much longer than the waits, so it can't end during the test and be mistaken for
    // paused.
    AudioSource& source = audio.Source(5.0f);
    source.Play();
    std::this_thread::sleep_for(200ms);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    const float paused = source.PlayPosition();
    EXPECT_GT(paused, 0.05f);
    std::this_thread::sleep_for(200ms);
    // Exact equality is right here: a paused source must not move at all, even though the device
    // keeps running.
    EXPECT_EQ(source.PlayPosition(), paused);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GE(source.PlayPosition(), paused) << "resumes, does not restart";
}

TEST_F(NullOutput, APositionSetWhileStoppedIsWherePlayStarts) {
    AudioSource& source = audio.Source(3.0f);
    source.SetPlayPosition(1.5f);
    EXPECT_FLOAT_EQ(source.PlayPosition(), 1.5f);
    source.Play();
    // Only a lower bound is possible, since the device may already have mixed some sound after
    // Play.
    EXPECT_GE(source.PlayPosition(), 1.5f);
    source.SetPlayPosition(10);
    EXPECT_LE(source.PlayPosition(), 3.0f) << "clamped to the clip";
}

TEST_F(NullOutput, OneShotsAreNotCountedAsPlayingAndStopEndsThem) {
    AudioSource& source = audio.Source(1.0f);
    source.PlayOneShot(AudioClipRef(ToneClip(1.0f)));
    // IsPlaying speaks only for the source's own clip, so it stays false while the one-shot
    // sounds.
    EXPECT_FALSE(source.IsPlaying());
    source.Stop();
    audio.scene.RunFrame(1.0f / 60);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(NullOutput, InactiveSourcesAreSilentAndPlayOnAwakeStartsOnActivation) {
    SceneObject& speaker = audio.scene.CreateObject("Speaker");
    // The object is switched off before the component is added. The source keeps its default
    // playOnAwake, and adding it to an active object would not test the start on activation.
    speaker.SetActive(false);
    auto& source = speaker.AddComponent<AudioSource>();
    source.clip = AudioClipRef(ToneClip(2.0f));
    {
        // The capture is confined to this block, so it covers the refused Play and none of the
        // later steps.
        ScopedLogCapture log;
        source.Play();
        EXPECT_TRUE(log.Contains("Play is ignored"));
    }
    EXPECT_FALSE(source.IsPlaying());
    speaker.SetActive(true);
    EXPECT_TRUE(source.IsPlaying()) << "playOnAwake";
    speaker.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

// Without any output, every operation keeps its state and the clock runs on frame time.
TEST(SilentOutput, SourcesKeepTheirStateOnTheFrameClock) {
    // Two sources run side by side on the same frames, so the test shows that a pause or an end on
    // one leaves the other alone.
    AudioScene audio{AudioDevice::Silent()};
    AudioSource& once = audio.Source(0.5f);
    AudioSource& looped = audio.Source(0.35f, true);
    once.pitch = 2;
    once.Play();
    looped.Play();
    for (int frame = 0; frame < 10; ++frame) {
        audio.scene.RunFrame(0.02f);
    }
    // Ten frames of 0.02 s are 0.2 s, and at pitch 2 that covers 0.4 s of the 0.5 s clip. The
    // looped source has reached 0.2 s.
    EXPECT_TRUE(once.IsPlaying());
    EXPECT_NEAR(once.PlayPosition(), 0.4f, 1e-4f) << "pitch 2 runs twice as fast";
    once.Pause();
    // The paused source stays at 0.4 s while the looped one goes on to 0.3 s.
    audio.scene.RunFrame(0.1f);
    EXPECT_NEAR(once.PlayPosition(), 0.4f, 1e-4f);
    once.Play();
    for (int frame = 0; frame < 10; ++frame) {
        audio.scene.RunFrame(0.02f);
    }
    // Another 0.2 s would take the first source to 0.8 s, past its 0.5 s end, so it has stopped
    // and rewound. The looped one comes to 0.5 s, and taking off its length of 0.35 s leaves 0.15
    // s.
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_EQ(once.PlayPosition(), 0);
    EXPECT_TRUE(looped.IsPlaying());
    EXPECT_NEAR(looped.PlayPosition(), 0.15f, 1e-4f) << "wrapped around once";
    audio.scene.GetTime().SetTimeScale(0);
    // With the time scale at 0, game time stands still, yet the position must grow by the full 0.1
    // s of the frame.
    audio.scene.RunFrame(0.1f);
    EXPECT_NEAR(looped.PlayPosition(), 0.25f, 1e-4f) << "sound runs on real time";
}

} // namespace
} // namespace floorbound
