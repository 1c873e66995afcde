/*
 * Writes one fuzz input as a JSON file into a scratch content folder, loads that folder with the
 * engine and game types registered, and checks how a refusal is reported. A load that succeeds
 * passes at once; a refused one must leave at least one error, and each message must begin with
 * the path of the file just written. The folder and the type registry are made once and reused by
 * later inputs.
 */
#include "engine/app/EngineSystems.h"
#include "engine/content/ContentLibrary.h"
#include "fuzz/FuzzChecks.h"
#include "fuzz/LogWatch.h"
#include "game/RegisterGame.h"

#include <fstream>
#include <system_error>
#include <unistd.h>

namespace floorbound::fuzzing {

namespace {

const ContentTypes& GameTypes() {
    static const ContentTypes types = [] {
        ContentTypes registered;
        RegisterEngineTypes(registered);
        RegisterGameTypes(registered);
        return registered;
    }();
    return types;
}

// The folder, removed with everything in it when the process ends.
struct ScratchFolder {
    std::filesystem::path content;
    ~ScratchFolder() {
        // The error_code overload keeps a filesystem error from throwing out of the destructor;
        // parent_path() takes the per-process folder along with content.
        std::error_code ignored;
        std::filesystem::remove_all(content.parent_path(), ignored);
    }
};

} // namespace

const std::filesystem::path& ScratchContentFolder() {
    static const ScratchFolder folder{[] {
        const std::filesystem::path content = std::filesystem::temp_directory_path() /
                                              ("floorbound-fuzz-" + std::to_string(::getpid())) / "content";
        std::filesystem::create_directories(content / "settings");
        std::filesystem::create_directories(content / "templates");
        return content;
    }()};
    return folder.content;
}

std::optional<std::string> CheckContent(std::span<const std::uint8_t> input) {
    if (input.empty()) {
        return std::nullopt;
    }
    const std::filesystem::path& folder = ScratchContentFolder();
    const std::filesystem::path settingsFile = folder / "settings" / "fuzzed.json";
    const std::filesystem::path templateFile = folder / "templates" / "fuzzed.json";
    // The first byte picks what the rest is: a settings file or an object template.
    const bool isSettings = input[0] % 2 == 0;
    const std::filesystem::path& written = isSettings ? settingsFile : templateFile;
    std::error_code ignored;
    // A file left by an earlier input of the other kind would sit beside the new one, and its
    // errors would carry the wrong name.
    std::filesystem::remove(isSettings ? templateFile : settingsFile, ignored);
    {
        // The inner scope closes the stream, so the bytes are flushed before Load reads them. A
        // one-byte input gives an empty file.
        std::ofstream file(written, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(input.data() + 1),
                   static_cast<std::streamsize>(input.size() - 1));
    }

    LogWatch quiet;
    ContentLibrary library(GameTypes());
    ContentErrors errors;
    if (library.Load(folder, errors)) {
        return std::nullopt;
    }
    const std::string expectedFile = isSettings ? std::string("content/settings/fuzzed.json")
                                                : std::string("content/templates/fuzzed.json");
    for (const std::string& message : errors.Messages()) {
        if (message.rfind(expectedFile, 0) != 0) {
            return "a content error does not name the file: " + message;
        }
    }
    if (errors.Empty()) {
        return std::string("the content was refused without an error");
    }
    return std::nullopt;
}

} // namespace floorbound::fuzzing
