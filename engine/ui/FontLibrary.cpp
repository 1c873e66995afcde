/*
 * Opens the interface's fonts on demand and keeps them for as long as the library lives. Font()
 * looks in its cache by style, size and outline; on a miss it asks File() for the bytes of the
 * style's file, which are read from disk once, and opens a font over that memory. Both maps keep
 * their failures as well, so a missing file is not read again for another size.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/core/EngineLog.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace floorbound {

namespace {

const char* FileName(FontStyle style) {
    switch (style) {
    case FontStyle::bold:
        return "DejaVuSans-Bold.ttf";
    case FontStyle::italic:
        return "DejaVuSans-Oblique.ttf";
    case FontStyle::boldItalic:
        return "DejaVuSans-BoldOblique.ttf";
    case FontStyle::normal:
        break;
    }
    return "DejaVuSans.ttf";
}

} // namespace

void FontLibrary::FontCloser::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

FontLibrary::FontLibrary(std::filesystem::path folder) : folder(std::move(folder)) {
    // SDL_ttf counts its initialisations, so several libraries may live side by side.
    started = TTF_Init() == 0;
    if (!started) {
        EngineLog::Write(LogLevel::error, std::string("cannot start the font renderer: ") + TTF_GetError());
    }
}

FontLibrary::~FontLibrary() {
    // Fonts have to be closed while SDL_ttf is still running, so the cache is emptied before
    // TTF_Quit; left to the member destructors, they would close after it.
    fonts.clear();
    if (started) {
        TTF_Quit();
    }
}

const FontLibrary::FontFile& FontLibrary::File(FontStyle style) {
    auto [found, added] = files.try_emplace(style);
    FontFile& file = found->second;
    if (added) {
        const std::filesystem::path path = folder / FileName(style);
        std::ifstream stream(path, std::ios::binary);
        file.bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        if (!stream.good() && !stream.eof()) {
            file.bytes.clear();
        }
        // A file that cannot be opened gives no bytes, so a missing file and an empty one both end
        // up marked as failed.
        if (file.bytes.empty()) {
            file.failed = true;
            EngineLog::Write(LogLevel::error, "cannot read the font " + path.string());
        }
    }
    return file;
}

TTF_Font* FontLibrary::Font(FontStyle style, int pixelSize, int outline) {
    if (!started) {
        return nullptr;
    }
    // Clamping comes before the key is built, so sizes 0 and 1 share one cached font.
    pixelSize = std::max(pixelSize, 1);
    outline = std::max(outline, 0);
    const auto key = std::make_tuple(style, pixelSize, outline);
    if (const auto found = fonts.find(key); found != fonts.end()) {
        return found->second.get();
    }
    const FontFile& file = File(style);
    TTF_Font* font = nullptr;
    if (!file.failed) {
        // The bytes stay with the library, so the font may read them for as long as it is open.
        SDL_RWops* source = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
        font = source ? TTF_OpenFontRW(source, 1, pixelSize) : nullptr;
        if (!font) {
            EngineLog::Write(LogLevel::error, std::string("cannot open a font: ") + TTF_GetError());
        } else if (outline > 0) {
            TTF_SetFontOutline(font, outline);
        }
    }
    // A failed open is remembered too, so it is reported once.
    return fonts.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(font)).first->second.get();
}

} // namespace floorbound
