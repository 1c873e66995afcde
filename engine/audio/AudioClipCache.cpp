/*
 * Finds clips through two maps, cheapest first: the path as given, then its canonical form, and
 * reads the file when neither knows it. Both maps share ownership of the same clip.
 */
#include "engine/audio/AudioClipCache.h"

namespace floorbound {

AudioClipCache& AudioClipCache::Shared() {
    static AudioClipCache cache;
    return cache;
}

std::shared_ptr<const AudioClip> AudioClipCache::Load(const std::filesystem::path& file,
                                                      const std::string& displayName, std::string& error) {
    if (const auto found = byRequestedPath.find(file); found != byRequestedPath.end()) {
        return found->second;
    }
    std::error_code ignored;
    std::filesystem::path key = std::filesystem::weakly_canonical(file, ignored);
    // When the disk lookup fails the key is empty; normalising the text alone still merges
    // spellings such as a/./b and a/b.
    if (key.empty()) {
        key = file.lexically_normal();
    }
    if (const auto found = clips.find(key); found != clips.end()) {
        byRequestedPath.emplace(file, found->second);
        return found->second;
    }
    std::shared_ptr<const AudioClip> clip = LoadWavFile(file, displayName, error);
    if (clip) {
        clips.emplace(std::move(key), clip);
        byRequestedPath.emplace(file, clip);
    }
    return clip;
}

} // namespace floorbound
