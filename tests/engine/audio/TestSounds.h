/*
 * Makes test sounds without any sound files in the repository. SineBytes produces raw samples,
 * which ToneClip wraps directly into a clip and WavFile wraps into a file image that WriteBytes
 * can put on disk. Because WavFile takes the format and the data separately and doesn't compare
 * them, tests can build headers that disagree with their content.
 */
#pragma once

#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace floorbound::testing {

// PCM bytes of a sine at `hertz` and half of full scale, in the layout WAV files and clips use.
inline std::vector<std::uint8_t> SineBytes(int channels, int bits, int frequency, float seconds,
                                           float hertz = 440) {
    std::vector<std::uint8_t> bytes;
    // The fraction is cut off: 0.25 s at 8000 Hz gives 2000 frames.
    const int frames = static_cast<int>(seconds * static_cast<float>(frequency));
    for (int frame = 0; frame < frames; ++frame) {
        const double value = 0.5 * std::sin(2 * 3.14159265358979 * hertz * frame / frequency);
        // Each channel gets the same sample, and the channels are interleaved frame by frame.
        for (int channel = 0; channel < channels; ++channel) {
            if (bits == 8) {
                // 8-bit samples are unsigned with silence at 128, so half scale stays between 64
                // and 192.
                bytes.push_back(static_cast<std::uint8_t>(128 + std::lround(value * 127)));
            } else {
                // 16-bit samples are signed, with silence at 0, and are stored low byte first.
                const auto sample = static_cast<std::int16_t>(std::lround(value * 32767));
                bytes.push_back(static_cast<std::uint8_t>(sample & 0xff));
                bytes.push_back(static_cast<std::uint8_t>((sample >> 8) & 0xff));
            }
        }
    }
    return bytes;
}

// A mono 16-bit tone clip of `seconds`, made in memory.
inline std::shared_ptr<const AudioClip> ToneClip(float seconds, int frequency = 22050) {
    return std::make_shared<const AudioClip>("tone", 1, 16, frequency, SineBytes(1, 16, frequency, seconds));
}

// Writes the lowest byte first whatever the machine's own byte order: 22050 is 0x5622 and becomes
// 0x22, 0x56. `byteCount` may be at most 4, the size of `value`.
inline void PutLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int byteCount) {
    for (int index = 0; index < byteCount; ++index) {
        bytes.push_back(static_cast<std::uint8_t>((value >> (8 * index)) & 0xff));
    }
}

// The tests fill this by position, as in {1, 2, 16, 8000}, so the order of the fields matters. The
// defaults describe mono 16-bit PCM.
struct WavFormat {
    std::uint16_t formatTag = 1;
    int channels = 1;
    int bits = 16;
    int frequency = 22050;
};

// A whole WAV file: RIFF header, "fmt " chunk, `otherChunks` as they are, and a "data" chunk of `data`.
inline std::vector<std::uint8_t> WavFile(const WavFormat& format, const std::vector<std::uint8_t>& data,
                                         const std::vector<std::uint8_t>& otherChunks = {}) {
    std::vector<std::uint8_t> bytes{'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own 8-byte header. The fixed 36 is 4 for "WAVE", 24 for the
    // whole "fmt " chunk and 8 for the data chunk's header.
    PutLittleEndian(bytes, static_cast<std::uint32_t>(36 + otherChunks.size() + data.size()), 4);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // Bytes per frame: stereo at 16 bits gives 2 * 16 / 8 = 4. Multiplied by the frequency it also
    // gives the byte rate below.
    const int blockAlign = format.channels * format.bits / 8;
    // The length of the six fields that follow: 2 + 2 + 4 + 4 + 2 + 2.
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, format.formatTag, 2);
    PutLittleEndian(bytes, static_cast<std::uint32_t>(format.channels), 2);
    PutLittleEndian(bytes, static_cast<std::uint32_t>(format.frequency), 4);
    PutLittleEndian(bytes, static_cast<std::uint32_t>(format.frequency * blockAlign), 4);
    PutLittleEndian(bytes, static_cast<std::uint32_t>(blockAlign), 2);
    PutLittleEndian(bytes, static_cast<std::uint32_t>(format.bits), 2);
    // Nothing is added to these bytes, so the caller supplies each chunk's id, length and padding.
    bytes.insert(bytes.end(), otherChunks.begin(), otherChunks.end());
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    PutLittleEndian(bytes, static_cast<std::uint32_t>(data.size()), 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps bytes that look like line ends from being translated on platforms that do
    // so.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace floorbound::testing
