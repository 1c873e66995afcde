/*
 * Checks the path from a volume setting to the sound that comes out. The first tests work on a
 * mixer alone: its exposed parameters, its group lookup and the conversion from decibels to gain.
 * The Loopback fixture then plays a tone through a scene and an audio device that hands its mixed
 * samples back, so that loudness can be measured without hardware or waiting. Those tests compare
 * loudness before and after a change to the source or the mixer.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "tests/engine/audio/TestSounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace floorbound {
namespace {

using namespace floorbound::testing;

// Builds Master with Music and Effects below it. The children are copied into their parent, so
// they must be complete before Master is made. Effects exposes no parameter, which gives the tests
// a group whose volume can't be set by name.
AudioMixer TestMixer() {
    AudioMixer mixer;
    AudioMixerGroup music{"Music", -6, "MusicVolume", {}};
    AudioMixerGroup effects{"Effects", 0, "", {}};
    mixer.groups.push_back(AudioMixerGroup{"Master", 0, "MasterVolume", {music, effects}});
    return mixer;
}

TEST(AudioMixer, ExposedParametersAreReadAndWrittenInDecibels) {
    AudioMixer mixer = TestMixer();
    // The start value differs from the -6 expected next, so a read that writes nothing is noticed.
    float decibels = 123;
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", decibels));
    EXPECT_EQ(decibels, -6);
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -40));
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", decibels));
    EXPECT_EQ(decibels, -40);
    EXPECT_FALSE(mixer.SetFloat("EffectsVolume", 0)) << "not exposed";
    EXPECT_FALSE(mixer.GetFloat("", decibels));
    EXPECT_EQ(decibels, -40) << "a failed read leaves the value alone";

    const auto music = mixer.FindMatchingGroups("Music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].Path(), "Master/Music");
    // The search looks at paths, and "Master" occurs in all three: Master, Master/Music and
    // Master/Effects.
    EXPECT_EQ(mixer.FindMatchingGroups("Master").size(), 3u);
    EXPECT_TRUE(mixer.FindMatchingGroups("Voices").empty());
    EXPECT_EQ(mixer.FindGroup("Master/Effects").Path(), "Master/Effects");
    EXPECT_FALSE(mixer.FindGroup("Effects/Master"));
}

TEST(AudioMixer, DecibelsBecomeGainDownToSilenceAtMinus80) {
    struct Case {
        float decibels;
        float gain;
    };
    // Gain is 10^(dB/20), so -20 dB gives 0.1. At -80 the formula would still give 0.0001, but
    // silence is expected from there down. The tolerance scales with the gain, so the silent cases
    // must be exactly 0.
    for (const Case& level : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{6.0206f, 2},
                              Case{-79.9f, 1.0116e-4f}, Case{-80, 0}, Case{-200, 0}}) {
        EXPECT_NEAR(DecibelsToGain(level.decibels), level.gain, level.gain * 1e-3f)
            << level.decibels << " dB";
    }
}

// Mixes into a loopback device and measures what comes out.
struct Loopback : ::testing::Test {
    Scene scene{"mixing"};
    // Initialized from `scene`, so it has to be declared after it.
    AudioSystem& system = scene.AddSystem<AudioSystem>(AudioDevice::OpenLoopback(22050));
    AudioMixer mixer = TestMixer();
    AudioSource* source = nullptr;

    void SetUp() override {
        ASSERT_EQ(system.Device().Output(), AudioOutput::loopback);
        source = &scene.CreateObject("Speaker").AddComponent<AudioSource>();
        source->playOnAwake = false;
        // Each Loudness call uses up 0.2 s of sound. The longest test here measures eight times
        // after Play, 1.6 s in all, which a 1 s clip covers only by looping.
        source->loop = true;
        source->clip = AudioClipRef(ToneClip(1.0f));
        source->outputAudioMixerGroup = mixer.FindGroup("Music");
        // TestMixer sets Music to -6 dB; at 0 dB the first measurement is the undamped level that
        // later ones are compared with.
        mixer.SetFloat("MusicVolume", 0);
    }
    // Root mean square of the next tenth of a second, after a tenth that lets gain changes settle.
    float Loudness() {
        // The frame comes first so the audio system gets its update before samples are drawn. At
        // 22050 Hz, 2205 frames are a tenth of a second.
        scene.RunFrame(1.0f / 60);
        system.Device().Render(2205);
        const std::vector<float> mixed = system.Device().Render(2205);
        double sum = 0;
        for (float sample : mixed) {
            sum += static_cast<double>(sample) * sample;
        }
        return static_cast<float>(std::sqrt(sum / static_cast<double>(mixed.size())));
    }
};

TEST_F(Loopback, APlayingClipIsHeardUntilMutedOrTurnedDownToMinus80Decibels) {
    EXPECT_LT(Loudness(), 1e-5f) << "nothing plays yet";
    source->Play();
    const float full = Loudness();
    EXPECT_GT(full, 0.05f);

    struct Case {
        const char* change;
        std::function<void()> apply;
        float expectedRatio;
    };
    // The steps build on each other and can't be reordered: Music is still at half gain when the
    // volume goes to 0.5, which gives 0.5 * 0.5 = 0.25.
    const std::vector<Case> cases{
        {"muted", [&] { source->mute = true; }, 0},
        {"unmuted", [&] { source->mute = false; }, 1},
        {"group at -80 dB", [&] { mixer.SetFloat("MusicVolume", -80); }, 0},
        {"group at -6 dB", [&] { mixer.SetFloat("MusicVolume", -6.0206f); }, 0.5f},
        {"master at -80 dB", [&] { mixer.SetFloat("MasterVolume", -80); }, 0},
        {"master back, volume 0.25",
         [&] {
             mixer.SetFloat("MasterVolume", 0);
             source->volume = 0.5f;
         },
         0.25f},
        {"stopped", [&] { source->Stop(); }, 0},
    };
    for (const Case& step : cases) {
        step.apply();
        EXPECT_NEAR(Loudness() / full, step.expectedRatio, 0.02f) << step.change;
    }
}

TEST_F(Loopback, AOneShotIsHeardOverASilentSourceAndMuteSilencesIt) {
    source->PlayOneShot(AudioClipRef(ToneClip(1.0f)), 0.5f);
    EXPECT_GT(Loudness(), 0.02f);
    // Only 0.2 s of the 1 s clip has been rendered by now, so the silence measured next comes from
    // the mute and not from the clip's end.
    source->mute = true;
    EXPECT_LT(Loudness(), 1e-5f);
}

} // namespace
} // namespace floorbound
