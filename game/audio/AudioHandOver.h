#pragma once

#include "engine/audio/AudioClipRef.h"

#include <array>
#include <optional>

namespace floorbound {

// A volume moving from one level to another over a time, and how far it has come.
struct VolumeProgress {
    float from = 0;
    float to = 0;
    float seconds = 0;
    float elapsed = 0;
    bool Running() const { return elapsed < seconds; }
};

// What the audio controller leaves for its copy in the scene built after a reload, so that the sound
// goes on where it was rather than starting over.
struct AudioHandOver {
    struct Channel {
        AudioClipRef clip;
        float volume = 1;
        float pitch = 1;
        bool playing = false;
        // Seconds into the clip.
        float position = 0;
    };
    // The music source first, then the nine numbered channels.
    std::array<Channel, 10> channels;
    float maxLevel = 0;
    bool musicMuted = false;
    bool sfxMuted = false;
    bool temporarilyMuted = false;
    // The newest "MusicVolume" slide and the ambient and music fades, while they run.
    std::optional<VolumeProgress> slide;
    std::optional<VolumeProgress> ambientFade;
    std::optional<VolumeProgress> musicFade;
};

} // namespace floorbound
