/*
 * Turns a JSON value into a clip reference, loading the sound through the shared cache on the way.
 * Problems are recorded in the context's errors together with the field's path, and `member` then
 * keeps its earlier value.
 */
#include "engine/audio/AudioClipRef.h"

#include "engine/audio/AudioClipCache.h"
#include "engine/content/ContentLookup.h"
#include "engine/content/JsonFieldReader.h"

#include <nlohmann/json.hpp>

namespace floorbound {

void ReadContentValue(const nlohmann::json& value, AudioClipRef& member, ContentContext& context,
                      const std::string& fieldPath) {
    if (value.is_null()) {
        member = AudioClipRef();
        return;
    }
    if (!value.is_string()) {
        return detail::WrongType(context, fieldPath, "a sound file path or null", value);
    }
    // Sound paths are relative to the content folder.
    const ContentLookup* library = context.lookup;
    // Without a lookup there is no folder to resolve the path against.
    if (!library) {
        context.errors.Add(context.file, fieldPath, "sound files can only be named in content files");
        return;
    }
    const std::string relative = value.get<std::string>();
    // The name shown in messages starts at the content folder's own name, as in
    // "content/sounds/hit.wav", rather than giving the full path.
    const std::string display = library->Folder().filename().generic_string() + "/" + relative;
    std::string error;
    std::shared_ptr<const AudioClip> clip =
        AudioClipCache::Shared().Load(library->Folder() / relative, display, error);
    if (!clip) {
        context.errors.Add(context.file, fieldPath, error);
        return;
    }
    member = AudioClipRef(std::move(clip));
}

} // namespace floorbound
