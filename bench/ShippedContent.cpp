/*
 * Loads the content folder under the source directory on first use and hands every caller the same
 * library.
 */
#include "ShippedContent.h"

#include "engine/app/EngineSystems.h"
#include "engine/content/ContentLibrary.h"
#include "game/RegisterGame.h"

#include <filesystem>
#include <memory>

namespace floorbound {

const ContentLibrary* ShippedContent() {
    static ContentTypes types;
    // The initialiser runs once, so a failed load stays null without a retry.
    static std::unique_ptr<ContentLibrary> library = [] {
        RegisterEngineTypes(types);
        RegisterGameTypes(types);
        auto loaded = std::make_unique<ContentLibrary>(types);
        ContentErrors errors;
        if (!loaded->Load(std::filesystem::path(FLOORBOUND_SOURCE_DIR) / "content", errors)) {
            loaded.reset();
        }
        return loaded;
    }();
    return library.get();
}

} // namespace floorbound
