#include "engine/content/JsonFile.h"

#include "engine/content/ContentErrors.h"
#include "engine/core/FileContents.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace floorbound {

namespace {

using Json = nlohmann::json;

// Builds the parsed value as nlohmann's own reader does, but keeps track of where it is, so that a
// repeated key, a nesting too deep or a number out of range is refused naming the field instead of
// being taken silently (the later key winning) or thrown past the caller.
class DocumentBuilder {
public:
    explicit DocumentBuilder(Json& root) : root(root) {}

    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(Json::number_integer_t value) { return Add(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Add(value); }
    bool string(Json::string_t& value) { return Add(std::move(value)); }
    bool binary(Json::binary_t& value) { return Add(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(Json::string_t& name) {
        Frame& frame = frames.back();
        if (frame.container->contains(name)) {
            frame.key = std::move(name);
            frame.hasKey = true;
            return Fail("appears twice in one object (only one may be authored)");
        }
        frame.key = std::move(name);
        frame.hasKey = true;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const Json::exception& error) {
        failedAt = position;
        return Fail(error.what());
    }

    bool Failed() const { return failed; }
    const std::string& FieldPath() const { return failurePath; }
    const std::string& Message() const { return failure; }
    // The byte offset of a parse error, or npos for errors found between tokens.
    std::size_t FailedAt() const { return failedAt; }

private:
    struct Frame {
        Json* container = nullptr;
        std::string key;
        bool hasKey = false;
        std::size_t count = 0;
    };

    // Where the value now being read goes.
    Json& Slot(Json value) {
        if (frames.empty()) {
            root = std::move(value);
            return root;
        }
        Frame& frame = frames.back();
        ++frame.count;
        if (frame.container->is_object()) {
            return (*frame.container)[frame.key] = std::move(value);
        }
        frame.container->push_back(std::move(value));
        return frame.container->back();
    }

    bool Add(Json value) {
        Slot(std::move(value));
        return true;
    }

    bool Open(Json container) {
        if (frames.size() >= static_cast<std::size_t>(maximumJsonDepth)) {
            return Fail("nests more than " + std::to_string(maximumJsonDepth) + " objects and arrays deep");
        }
        // Pointers stay valid: a container only grows while none of its items is open.
        Json& opened = Slot(std::move(container));
        frames.push_back({&opened, {}, false, 0});
        return true;
    }

    bool Close() {
        frames.pop_back();
        return true;
    }

    std::string CurrentPath() const {
        std::string path;
        for (const Frame& frame : frames) {
            if (frame.container->is_object()) {
                if (!frame.hasKey) {
                    break; // before its first member: the object itself
                }
                path += path.empty() ? "" : ".";
                path += frame.key;
            } else {
                // An open item is counted already; a scalar being read is not yet.
                const std::size_t item = &frame == &frames.back() ? frame.count : frame.count - 1;
                path += "[" + std::to_string(item) + "]";
            }
        }
        return path;
    }

    bool Fail(std::string message) {
        if (!failed) {
            failed = true;
            failure = std::move(message);
            failurePath = CurrentPath();
        }
        return false;
    }

    Json& root;
    std::vector<Frame> frames;
    bool failed = false;
    std::string failure;
    std::string failurePath;
    std::size_t failedAt = std::string::npos;
};

} // namespace

bool ParseJsonText(const std::string& text, const std::string& displayName, nlohmann::json& parsed,
                   ContentErrors& errors) {
    Json document;
    DocumentBuilder builder(document);
    bool parsedWhole = false;
    try {
        parsedWhole = Json::sax_parse(text, &builder, Json::input_format_t::json, true, true);
    } catch (const Json::exception& error) {
        // The reader reports through parse_error; anything thrown past it is refused all the same.
        errors.Add(displayName, "", error.what());
        return false;
    }
    if (!parsedWhole || builder.Failed()) {
        std::string message = builder.Failed() ? builder.Message() : "does not parse";
        // Only nlohmann's own parse errors say where they are.
        if (builder.FailedAt() != std::string::npos && message.find(" at line ") == std::string::npos) {
            const std::size_t end = std::min(builder.FailedAt(), text.size());
            const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n');
            message += " (line " + std::to_string(line + 1) + ")";
        }
        errors.Add(displayName, builder.FieldPath(), message);
        return false;
    }
    parsed = std::move(document);
    return true;
}

bool ReadJsonFile(const std::filesystem::path& file, const std::string& displayName, nlohmann::json& parsed,
                  ContentErrors& errors) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) {
        errors.Add(displayName, "", "not found");
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        errors.Add(displayName, "",
                   std::filesystem::is_directory(status) ? "is a folder, not a file"
                                                         : "is not a regular file");
        return false;
    }
    std::string text;
    if (!ReadFileContents(file, text)) {
        errors.Add(displayName, "", "cannot be read");
        return false;
    }
    return ParseJsonText(text, displayName, parsed, errors);
}

} // namespace floorbound
