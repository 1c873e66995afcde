#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/content/ContentLookup.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace floorbound {

// An authored reference to a sound, by its path in the content folder ("sounds/hit.wav"). The clip is
// loaded (through the clip cache) when the content is read, so a missing or broken file is a content
// error; null when authored as null.
class AudioClipRef {
public:
    AudioClipRef() = default;
    explicit AudioClipRef(std::shared_ptr<const AudioClip> clip) : clip(std::move(clip)) {}
    const AudioClip* Get() const { return clip.get(); }
    const std::shared_ptr<const AudioClip>& Shared() const { return clip; }
    explicit operator bool() const { return clip != nullptr; }
    const AudioClip& operator*() const { return *clip; }
    const AudioClip* operator->() const { return clip.get(); }
    bool operator==(const AudioClipRef& other) const { return clip == other.clip; }

private:
    std::shared_ptr<const AudioClip> clip;
};

// The content form of a clip reference: a path relative to the content folder, or null.
void ReadContentValue(const nlohmann::json& value, AudioClipRef& member, ContentContext& context,
                      const std::string& fieldPath);

} // namespace floorbound
