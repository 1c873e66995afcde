#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace floorbound {

// A sound loaded into memory: interleaved PCM frames exactly as the WAV file holds them (8-bit unsigned
// or 16-bit signed little-endian, one or two channels). Immutable once loaded; shared by every source
// that plays it.
class AudioClip {
public:
    AudioClip(std::string name, int channels, int bitsPerSample, int frequency,
              std::vector<std::uint8_t> data);

    // The file name without its folder and extension ("hit" for sounds/hit.wav).
    const std::string& Name() const { return name; }
    int Channels() const { return channels; }
    int BitsPerSample() const { return bitsPerSample; }
    // Frames per second.
    int Frequency() const { return frequency; }
    // Frames (one sample per channel each).
    std::int64_t Samples() const;
    // Seconds at pitch 1.
    float Length() const;
    const std::vector<std::uint8_t>& Data() const { return data; }

private:
    std::string name;
    int channels;
    int bitsPerSample;
    int frequency;
    std::vector<std::uint8_t> data;
};

// The clip, or null with `error` saying what is wrong; every message starts with `displayName`.
std::shared_ptr<const AudioClip> LoadWavFile(const std::filesystem::path& file,
                                             const std::string& displayName, std::string& error);

} // namespace floorbound
