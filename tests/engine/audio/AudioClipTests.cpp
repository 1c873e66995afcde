/*
 * Checks how WAV files become clips, first straight through the loader, then through the shared
 * cache, and last through content templates that name sounds and mixer groups by path. The files
 * are built in memory by the helpers in TestSounds.h and written to a temporary folder, so a test
 * can damage exactly one part of a header. The failure tests compare message text as well as the
 * result, because the message must lead an author to the file and field at fault. One test reads
 * the real content folder of the source tree instead.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/scene/Scene.h"
#include "tests/engine/audio/TestSounds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

namespace floorbound {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using namespace floorbound::testing;

// The folder is not created here: it appears with the first Write, which makes the parent folders
// it needs. Removing it at the end is no error even if a test wrote nothing.
struct SoundFolder : ::testing::Test {
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("floorbound-audio-" + std::to_string(std::random_device{}()));
    ~SoundFolder() override { std::filesystem::remove_all(root); }
    std::filesystem::path Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
        WriteBytes(root / relative, bytes);
        return root / relative;
    }
};

TEST_F(SoundFolder, LoadsEveryPcmLayoutWithItsLength) {
    struct Case {
        int channels;
        int bits;
        int frequency;
    };
    // Each frequency divides by 4, so a quarter second is a whole number of frames: 44100 Hz gives
    // 11025. The length can then be compared without a rounding allowance.
    for (const Case& layout : {Case{1, 8, 8000}, Case{2, 8, 16000}, Case{1, 16, 44100}, Case{2, 16, 48000}}) {
        SCOPED_TRACE(std::to_string(layout.channels) + " channels, " + std::to_string(layout.bits) + " bits");
        const auto data = SineBytes(layout.channels, layout.bits, layout.frequency, 0.25f);
        const auto file =
            Write("layout.wav", WavFile({1, layout.channels, layout.bits, layout.frequency}, data));
        std::string error;
        const auto clip = LoadWavFile(file, "sounds/layout.wav", error);
        ASSERT_NE(clip, nullptr) << error;
        // The clip's name is the file name without folder or extension.
        EXPECT_EQ(clip->Name(), "layout");
        EXPECT_EQ(clip->Channels(), layout.channels);
        EXPECT_EQ(clip->BitsPerSample(), layout.bits);
        EXPECT_EQ(clip->Frequency(), layout.frequency);
        EXPECT_EQ(clip->Samples(), layout.frequency / 4);
        EXPECT_FLOAT_EQ(clip->Length(), 0.25f);
        EXPECT_EQ(clip->Data(), data);
    }
}

TEST_F(SoundFolder, SkipsOtherChunksAndDropsAPartialLastFrame) {
    // A "LIST" chunk of odd length, padded to an even one.
    const std::vector<std::uint8_t> list{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    auto data = SineBytes(2, 16, 8000, 0.5f);
    // A stereo 16-bit frame takes 4 bytes, so these 3 can't form one. The data is 4000 * 4 + 3 =
    // 16003 bytes, and the loader must keep 16000 of them.
    data.insert(data.end(), {1, 2, 3});
    std::string error;
    const auto clip =
        LoadWavFile(Write("chunks.wav", WavFile({1, 2, 16, 8000}, data, list)), "chunks.wav", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Samples(), 4000);
    EXPECT_EQ(clip->Data().size(), 4000u * 4);
}

TEST_F(SoundFolder, BrokenFilesAreRefusedWithTheFileNamed) {
    const auto good = SineBytes(1, 16, 8000, 0.1f);
    auto truncated = WavFile({}, good);
    // The header was written for the full data, so its length now promises 10 bytes more than the
    // file holds.
    truncated.resize(truncated.size() - 10);
    auto noData = WavFile({}, good);
    // Offset 36 is where the data chunk's id starts: 12 bytes of RIFF header, 8 of "fmt " chunk
    // header and 16 of format fields. Renaming it to "junk" leaves the chunk's length valid, so
    // the reader can step over it and reach the end without finding data.
    noData[36] = 'j';
    noData[37] = 'u';
    noData[38] = 'n';
    noData[39] = 'k';
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
        std::string message;
    };
    const std::vector<Case> cases{
        {"text", {'h', 'e', 'l', 'l', 'o'}, "not a RIFF WAVE file"},
        {"truncated", truncated, "\"data\" chunk runs past the end of the file"},
        {"no data", noData, "no \"data\" chunk"},
        {"float samples", WavFile({3, 1, 32, 8000}, good), "format 3 is not PCM (1)"},
        {"24 bits", WavFile({1, 1, 24, 8000}, good), "24-bit samples; 8 or 16 expected"},
        {"six channels", WavFile({1, 6, 16, 8000}, good), "6 channels; mono or stereo expected"},
    };
    for (const Case& broken : cases) {
        SCOPED_TRACE(broken.name);
        std::string error;
        // The second argument is the name used in messages and differs from the path being read,
        // so the check below proves that errors carry the given name and not the temporary path.
        EXPECT_EQ(LoadWavFile(Write("broken.wav", broken.bytes), "content/sounds/broken.wav", error),
                  nullptr);
        EXPECT_THAT(error, StartsWith("content/sounds/broken.wav: "));
        EXPECT_THAT(error, HasSubstr(broken.message));
    }
    std::string error;
    EXPECT_EQ(LoadWavFile(root / "missing.wav", "content/sounds/missing.wav", error), nullptr);
    EXPECT_EQ(error, "content/sounds/missing.wav: cannot be read");
}

TEST(ShippedSounds, EverySoundInTheContentFolderLoads) {
    // FLOORBOUND_SOURCE_DIR has to be defined by the build. The iteration doesn't enter
    // subfolders, and each entry it meets must load, so a stray file of another kind in this
    // folder fails the test.
    const std::filesystem::path folder = std::filesystem::path(FLOORBOUND_SOURCE_DIR) / "content" / "sounds";
    int loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string error;
        EXPECT_NE(LoadWavFile(entry.path(), entry.path().filename().string(), error), nullptr) << error;
        ++loaded;
    }
    // An empty folder would otherwise pass without checking a single sound.
    EXPECT_GT(loaded, 0);
}

TEST_F(SoundFolder, TheCacheSharesOneClipPerFile) {
    const auto file = Write("shared.wav", WavFile({}, SineBytes(1, 16, 22050, 0.1f)));
    std::string error;
    const auto first = AudioClipCache::Shared().Load(file, "shared.wav", error);
    // The extra "." spells the same file differently. Both calls must return the same pointer, so
    // the cache can't simply compare the path text it is given.
    const auto again = AudioClipCache::Shared().Load(root / "." / "shared.wav", "shared.wav", error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_EQ(first, again);
}

// Adds the registered audio types that a ContentLibrary needs to understand "AudioSource" and
// "AudioMixer" in JSON. WriteText puts its files below "content", the folder the tests then load.
struct AudioContent : SoundFolder {
    ContentTypes types;
    AudioContent() { RegisterAudioTypes(types); }
    void WriteText(const std::string& relative, const std::string& text) {
        Write("content/" + relative, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
};

TEST_F(AudioContent, TemplatesNameClipsAndMixerGroupsByPath) {
    Write("content/sounds/tone.wav", WavFile({}, SineBytes(1, 16, 22050, 0.5f)));
    WriteText("settings/mixer.json", R"({"type": "AudioMixer", "groups": [{"name": "Master",
        "children": [{"name": "Music", "volume": -6, "exposedVolume": "MusicVolume"}]}]})");
    WriteText("templates/radio.json", R"({"components": [{"type": "AudioSource", "clip": "sounds/tone.wav",
        "outputAudioMixerGroup": {"mixer": "mixer", "group": "Music"}, "loop": true, "volume": 0.5,
        "pitch": 1.5, "playOnAwake": false}]})");
    ContentLibrary library(types);
    ContentErrors errors;
    ASSERT_TRUE(library.Load(root / "content", errors)) << errors.Text();

    // The scene is declared after the library and so is destroyed before it. Its source refers to
    // the library's mixer, which therefore outlives it.
    Scene scene("audio content");
    SceneObject* radio = library.Instantiate(scene, *library.FindTemplate("radio"));
    ASSERT_NE(radio, nullptr);
    const auto* source = radio->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->clip);
    EXPECT_FLOAT_EQ(source->clip->Length(), 0.5f);
    // The template says only "Music"; the reference resolves to the group's full path below its
    // parent.
    EXPECT_EQ(source->outputAudioMixerGroup.Path(), "Master/Music");
    // The pointers are compared because the source must use the library's own mixer: a volume set
    // on a copy would not reach it.
    EXPECT_EQ(source->outputAudioMixerGroup.Mixer(), library.FindSettings<AudioMixer>("mixer"));
    EXPECT_TRUE(source->loop);
    EXPECT_FLOAT_EQ(source->pitch, 1.5f);
    // The source's volume is multiplied by the group's gain: -6 dB is 10^(-6/20) = 0.501187, which
    // gives about 0.2506. Master sets no volume and leaves the product as it is.
    EXPECT_NEAR(source->EffectiveGain(), 0.5f * 0.501187f, 1e-5f);
}

TEST_F(AudioContent, ABrokenSoundStopsTheContentWithTemplateFieldAndFileNamed) {
    // The file begins like a RIFF file but its form type is "AVI ", so the check has to look past
    // the first four bytes.
    Write("content/sounds/broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '});
    WriteText("settings/mixer.json", R"({"type": "AudioMixer", "groups": [{"name": "Master"}]})");
    // Three separate faults sit in one template, and the checks below want all of them from a
    // single load. Loading must therefore go on after the first error, and each message carries
    // the component's index to tell them apart.
    WriteText("templates/bad.json", R"({"components": [{"type": "AudioSource", "clip": "sounds/broken.wav"},
        {"type": "AudioSource", "clip": "sounds/absent.wav"},
        {"type": "AudioSource", "outputAudioMixerGroup": {"mixer": "mixer", "group": "Voices"}}]})");
    ContentLibrary library(types);
    ContentErrors errors;
    EXPECT_FALSE(library.Load(root / "content", errors));
    EXPECT_THAT(errors.Text(), HasSubstr("content/templates/bad.json: components[0](AudioSource).clip: "
                                         "content/sounds/broken.wav: not a RIFF WAVE file"));
    EXPECT_THAT(errors.Text(), HasSubstr("content/templates/bad.json: components[1](AudioSource).clip: "
                                         "content/sounds/absent.wav: cannot be read"));
    EXPECT_THAT(errors.Text(), HasSubstr("components[2](AudioSource).outputAudioMixerGroup.group: "
                                         "mixer \"mixer\" has no group \"Voices\""));
}

} // namespace
} // namespace floorbound
