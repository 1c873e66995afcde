/*
 * Turns a tree of decibel volumes into linear gains, and finds groups in it by exposed name, by
 * path or by plain name. Searches run depth first with a parent before its children, so the
 * earliest match in that order wins when names repeat. A reference stores pointers to the groups
 * from the top down rather than their levels, so a later SetFloat is heard through references
 * already handed out. Those pointers lead into the mixer's vectors: adding, removing or moving
 * groups can leave them dangling.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/content/ContentErrors.h"
#include "engine/content/JsonFieldReader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>

namespace floorbound {

namespace {

using GroupPath = std::vector<const AudioMixerGroup*>;

std::string JoinPath(const GroupPath& path) {
    std::string joined;
    for (const AudioMixerGroup* group : path) {
        joined += joined.empty() ? "" : "/";
        joined += group->name;
    }
    return joined;
}

// Calls `visit` with the path from the top of every group, depth first, until it returns true.
bool VisitGroups(const std::vector<AudioMixerGroup>& groups, GroupPath& path,
                 const std::function<bool(const GroupPath&)>& visit) {
    for (const AudioMixerGroup& group : groups) {
        path.push_back(&group);
        // A true result returns without popping, so `path` still holds the match; callers that
        // reuse the vector must clear it first.
        if (visit(path) || VisitGroups(group.children, path, visit)) {
            return true;
        }
        path.pop_back();
    }
    return false;
}

// The first group, depth first, that exposes `name`; const or not as the groups are.
template <class Groups> auto FindExposed(Groups& groups, std::string_view name) -> decltype(&groups.front()) {
    for (auto& group : groups) {
        if (group.exposedVolume == name) {
            return &group;
        }
        // The children are searched before the next sibling, and the recursion ends at a group
        // with an empty child list.
        if (auto* found = FindExposed(group.children, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

float DecibelsToGain(float decibels) {
    if (decibels <= silentDecibels) {
        return 0;
    }
    // Twenty decibels are a factor of ten in amplitude: -6 gives 10^-0.3, about 0.501, and +20
    // gives 10. The cutoff above makes -80 exactly 0 instead of 0.0001.
    return std::pow(10.0f, decibels / 20.0f);
}

std::string AudioMixerGroupRef::Path() const {
    return JoinPath(pathFromTop);
}

float AudioMixerGroupRef::Gain() const {
    // Starts at 1, so an empty path leaves the sound unchanged. Two nested groups at -6 dB give
    // 0.501 × 0.501, about 0.251, and one silent group anywhere on the path silences the result.
    float gain = 1;
    for (const AudioMixerGroup* group : pathFromTop) {
        gain *= DecibelsToGain(group->volume);
    }
    return gain;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    // An empty name is refused up front because unexposed groups carry an empty exposedVolume and
    // would otherwise match it.
    AudioMixerGroup* group = name.empty() ? nullptr : FindExposed(groups, name);
    if (!group) {
        return false;
    }
    group->volume = decibels;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const AudioMixerGroup* group = name.empty() ? nullptr : FindExposed(groups, name);
    if (!group) {
        return false;
    }
    decibels = group->volume;
    return true;
}

std::vector<AudioMixerGroupRef> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroupRef> found;
    GroupPath path;
    VisitGroups(groups, path, [&](const GroupPath& current) {
        // This is a plain substring test on the joined path, so "Master" also matches
        // "Master/Music", and an empty `subPath` matches every group.
        if (JoinPath(current).find(subPath) != std::string::npos) {
            found.emplace_back(this, current);
        }
        // Returning false keeps the walk going, so all matches are collected.
        return false;
    });
    return found;
}

AudioMixerGroupRef AudioMixer::FindGroup(std::string_view pathOrName) const {
    const bool byPath = pathOrName.find('/') != std::string_view::npos;
    AudioMixerGroupRef found;
    GroupPath path;
    VisitGroups(groups, path, [&](const GroupPath& current) {
        // A path has to match in full from the top group: "Master/Music" is found, while
        // "Music/Combat" is not if Music sits below Master.
        if (byPath ? JoinPath(current) == pathOrName : current.back()->name == pathOrName) {
            found = AudioMixerGroupRef(this, current);
            return true;
        }
        return false;
    });
    return found;
}

// `member` changes only on null or on full success; each error path reports and leaves its old
// value.
void ReadContentValue(const nlohmann::json& value, AudioMixerGroupRef& member, ContentContext& context,
                      const std::string& fieldPath) {
    if (value.is_null()) {
        member = AudioMixerGroupRef();
        return;
    }
    const auto mixerName = value.is_object() ? value.find("mixer") : value.end();
    const auto groupName = value.is_object() ? value.find("group") : value.end();
    // The end checks come first because the iterators may not be dereferenced otherwise. The size
    // check rejects objects with extra keys.
    if (mixerName == value.end() || groupName == value.end() || !mixerName->is_string() ||
        !groupName->is_string() || value.size() != 2) {
        return detail::WrongType(context, fieldPath,
                                 "{\"mixer\": \"<settings>\", \"group\": \"<name>\"} or null", value);
    }
    const SettingsEntry entry =
        context.lookup ? context.lookup->FindSettingsEntry(mixerName->get<std::string>()) : SettingsEntry{};
    // The record arrives without its type, so this comparison is what makes the cast below valid.
    if (!entry.record || entry.type != std::type_index(typeid(AudioMixer))) {
        context.errors.Add(context.file, fieldPath + ".mixer",
                           "no mixer settings named \"" + mixerName->get<std::string>() + "\"");
        return;
    }
    const auto* mixer = static_cast<const AudioMixer*>(entry.record);
    AudioMixerGroupRef group = mixer->FindGroup(groupName->get<std::string>());
    if (!group) {
        context.errors.Add(context.file, fieldPath + ".group",
                           "mixer \"" + mixerName->get<std::string>() + "\" has no group \"" +
                               groupName->get<std::string>() + "\"");
        return;
    }
    member = std::move(group);
}

} // namespace floorbound
