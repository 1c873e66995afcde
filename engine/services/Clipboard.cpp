#include "engine/services/Clipboard.h"

#include "engine/core/DevLog.h"

#include <SDL.h>

namespace floorbound {

bool Clipboard::SetText(std::string_view newText) {
    if (form == ClipboardForm::memory) {
        text = newText;
        return true;
    }
    if (SDL_SetClipboardText(std::string(newText).c_str()) != 0) {
        DevLog::LogWarning(std::string("could not set the clipboard text: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::string Clipboard::GetText() const {
    if (form == ClipboardForm::memory) {
        return text;
    }
    // SDL returns an allocated empty string when there is no text or on error; it must be freed either way.
    char* clipboardText = SDL_GetClipboardText();
    if (clipboardText == nullptr) {
        return {};
    }
    std::string result(clipboardText);
    SDL_free(clipboardText);
    return result;
}

} // namespace floorbound
