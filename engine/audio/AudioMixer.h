#pragma once

#include "engine/content/ContentLookup.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace floorbound {

// Mixer levels are decibels: 0 is unchanged, -80 and below is silence.
constexpr float silentDecibels = -80.0f;
// The linear gain of a level in decibels (0 at or below -80 dB).
float DecibelsToGain(float decibels);

// One group of a mixer: a volume that applies to every source sent to it and to every group below it.
struct AudioMixerGroup {
    std::string name;
    // Decibels.
    float volume = 0;
    // The name under which code reads and writes `volume` (SetFloat / GetFloat); empty when not exposed.
    std::string exposedVolume;
    std::vector<AudioMixerGroup> children;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("name", name);
        visit("volume", volume);
        visit("exposedVolume", exposedVolume);
        visit("children", children);
    }
};

class AudioMixer;

// A source's output: a group of a mixer, with the groups above it. Null routes straight to the output.
class AudioMixerGroupRef {
public:
    AudioMixerGroupRef() = default;
    AudioMixerGroupRef(const AudioMixer* mixer, std::vector<const AudioMixerGroup*> pathFromTop)
        : mixer(mixer), pathFromTop(std::move(pathFromTop)) {}

    explicit operator bool() const { return !pathFromTop.empty(); }
    const AudioMixer* Mixer() const { return mixer; }
    // The group itself; only on a non-null ref.
    const AudioMixerGroup& Group() const { return *pathFromTop.back(); }
    // "Master/Music".
    std::string Path() const;
    // The product of the group's gain and those of every group above it (linear).
    float Gain() const;

private:
    const AudioMixer* mixer = nullptr;
    std::vector<const AudioMixerGroup*> pathFromTop;
};

// A mixer: a tree of groups whose volumes, in decibels, scale the sources sent to them; some volumes are
// exposed by name to code. A settings record, so the levels set at run time last as long as the content.
//
//     {"type": "AudioMixer", "groups": [{"name": "Master", "exposedVolume": "MasterVolume", "children": [
//         {"name": "Music", "volume": -6, "exposedVolume": "MusicVolume"}, {"name": "Effects"}]}]}
class AudioMixer {
public:
    std::vector<AudioMixerGroup> groups;

    template <class Visitor> void Fields(Visitor& visit) { visit("groups", groups); }

    // Sets the exposed parameter, in decibels; false (nothing changes) when no group exposes that name.
    bool SetFloat(std::string_view name, float decibels);
    // Reads the exposed parameter into `decibels`; false (untouched) when no group exposes that name.
    bool GetFloat(std::string_view name, float& decibels) const;
    // Every group whose path ("Master/Music") contains `subPath`, depth first.
    std::vector<AudioMixerGroupRef> FindMatchingGroups(std::string_view subPath) const;
    // The group at exactly that path, or the first group of that name when `pathOrName` has no "/".
    AudioMixerGroupRef FindGroup(std::string_view pathOrName) const;
};

// The content form of a mixer group reference: {"mixer": "<settings name>", "group": "<name or path>"},
// or null.
void ReadContentValue(const nlohmann::json& value, AudioMixerGroupRef& member, ContentContext& context,
                      const std::string& fieldPath);

} // namespace floorbound
