#pragma once

#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace floorbound {

// The clips loaded so far, one per file, shared by every template and source that names them. Clips are
// kept for the rest of the run: content names a fixed set of sounds, and dropping one would mean
// reading its file again in the middle of play. Main thread only.
class AudioClipCache {
public:
    // The one cache of the process.
    static AudioClipCache& Shared();

    // The clip of `file`, read on first use; null with `error` (naming `displayName`) when it does not
    // load. A failed file is tried again on the next call.
    std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file, const std::string& displayName,
                                          std::string& error);
    std::size_t Count() const { return clips.size(); }

private:
    // By the file's canonical path, so that two spellings of one file share a clip.
    std::map<std::filesystem::path, std::shared_ptr<const AudioClip>> clips;
    // By the path as it was asked for: every room build names the same sounds again, and finding their
    // canonical paths asks the disk each time.
    std::map<std::filesystem::path, std::shared_ptr<const AudioClip>, std::less<>> byRequestedPath;
};

} // namespace floorbound
