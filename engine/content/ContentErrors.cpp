#include "engine/content/ContentErrors.h"

#include <algorithm>

namespace floorbound {

void ContentErrors::Add(std::string_view file, std::string_view fieldPath, std::string_view message) {
    std::string text(file);
    if (!fieldPath.empty()) {
        text += ": ";
        text += fieldPath;
    }
    text += ": ";
    text += message;
    // Reported once, however often the same broken field is met (a template used many times).
    if (std::find(messages.begin(), messages.end(), text) == messages.end()) {
        messages.push_back(std::move(text));
    }
}

std::string ContentErrors::Text() const {
    std::string text;
    for (const std::string& message : messages) {
        text += message;
        text += '\n';
    }
    return text;
}

} // namespace floorbound
