/*
 * Parses the bytes of a WAV file into a clip, and derives frame count and duration from the clip's
 * byte size. LoadWavFile checks the twelve-byte RIFF header, then walks the chunks in file order:
 * the format chunk is validated and remembered, the first data chunk after it ends the walk and
 * yields the clip, and other chunks are skipped. Its failures go through one lambda that fills the
 * error and returns null.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/FileContents.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace floorbound {

namespace {

constexpr std::uint16_t pcmFormatTag = 1;

// Folds in the highest byte first, so the bytes 44 AC (hex) give 0xAC44, or 44100. Does no bounds
// check: the caller must know that `byteCount` bytes, at most four, exist from `at`.
std::uint32_t ReadLittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int byteCount) {
    std::uint32_t value = 0;
    for (int index = byteCount - 1; index >= 0; --index) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(index)];
    }
    return value;
}

// The size test comes first, so an offset too near the end answers false instead of reading
// outside the vector.
bool HasId(const std::vector<std::uint8_t>& bytes, std::size_t at, const char* id) {
    return bytes.size() >= at + 4 && std::equal(id, id + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

} // namespace

AudioClip::AudioClip(std::string name, int channels, int bitsPerSample, int frequency,
                     std::vector<std::uint8_t> data)
    : name(std::move(name)), channels(channels), bitsPerSample(bitsPerSample), frequency(frequency),
      data(std::move(data)) {}

// Bytes divided by bytes per frame: 16-bit stereo has 4, so 176400 bytes are 44100 frames.
std::int64_t AudioClip::Samples() const {
    return static_cast<std::int64_t>(data.size()) / (channels * bitsPerSample / 8);
}

float AudioClip::Length() const {
    return static_cast<float>(static_cast<double>(Samples()) / frequency);
}

std::shared_ptr<const AudioClip> LoadWavFile(const std::filesystem::path& file,
                                             const std::string& displayName, std::string& error) {
    auto fail = [&](const std::string& message) {
        error = displayName + ": " + message;
        return nullptr;
    };
    std::vector<std::uint8_t> bytes;
    if (!ReadFileContents(file, bytes)) {
        return fail("cannot be read");
    }
    if (!HasId(bytes, 0, "RIFF") || !HasId(bytes, 8, "WAVE")) {
        return fail("not a RIFF WAVE file");
    }

    bool haveFormat = false;
    int channels = 0;
    int bitsPerSample = 0;
    int frequency = 0;
    int blockAlign = 0;
    // Eight bytes of id and size must remain for the loop to run, so the subtraction in the size
    // check cannot wrap; a shorter tail ends the walk.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = ReadLittleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (size > bytes.size() - body) {
            return fail("the \"" +
                        std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                    bytes.begin() + static_cast<std::ptrdiff_t>(at) + 4) +
                        "\" chunk runs past the end of the file");
        }
        if (HasId(bytes, at, "fmt ")) {
            if (size < 16) {
                return fail("the \"fmt \" chunk is too short");
            }
            const auto formatTag = static_cast<std::uint16_t>(ReadLittleEndian(bytes, body, 2));
            channels = static_cast<int>(ReadLittleEndian(bytes, body + 2, 2));
            frequency = static_cast<int>(ReadLittleEndian(bytes, body + 4, 4));
            blockAlign = static_cast<int>(ReadLittleEndian(bytes, body + 12, 2));
            bitsPerSample = static_cast<int>(ReadLittleEndian(bytes, body + 14, 2));
            if (formatTag != pcmFormatTag) {
                return fail("format " + std::to_string(formatTag) + " is not PCM (1)");
            }
            if (channels != 1 && channels != 2) {
                return fail(std::to_string(channels) + " channels; mono or stereo expected");
            }
            if (bitsPerSample != 8 && bitsPerSample != 16) {
                return fail(std::to_string(bitsPerSample) + "-bit samples; 8 or 16 expected");
            }
            // A rate above the int range turns negative in the cast and is rejected here. The
            // block alignment check also guarantees a nonzero divisor for the data chunk.
            if (frequency <= 0 || blockAlign != channels * bitsPerSample / 8) {
                return fail("inconsistent \"fmt \" chunk (sample rate or block alignment)");
            }
            haveFormat = true;
        } else if (HasId(bytes, at, "data")) {
            if (!haveFormat) {
                return fail("the \"data\" chunk comes before any \"fmt \" chunk");
            }
            // A trailing partial frame cannot be played; keep whole frames only.
            const std::size_t wholeFrames = size - size % static_cast<std::uint32_t>(blockAlign);
            // With a block alignment of 4, a size of 10 keeps 8 bytes.
            std::vector<std::uint8_t> data(bytes.begin() + static_cast<std::ptrdiff_t>(body),
                                           bytes.begin() + static_cast<std::ptrdiff_t>(body + wholeFrames));
            return std::make_shared<const AudioClip>(file.stem().string(), channels, bitsPerSample, frequency,
                                                     std::move(data));
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1u);
    }
    return fail(haveFormat ? "no \"data\" chunk" : "no \"fmt \" chunk");
}

} // namespace floorbound
