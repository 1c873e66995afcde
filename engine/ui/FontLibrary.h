#pragma once

#include "engine/core/Fields.h"

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

struct _TTF_Font;

namespace floorbound {

enum class FontStyle { normal, bold, italic, boldItalic };
constexpr auto EnumEntries(FontStyle) {
    return std::array{EnumEntry<FontStyle>{FontStyle::normal, "normal"},
                      EnumEntry<FontStyle>{FontStyle::bold, "bold"},
                      EnumEntry<FontStyle>{FontStyle::italic, "italic"},
                      EnumEntry<FontStyle>{FontStyle::boldItalic, "boldItalic"}};
}

// The interface's fonts: the DejaVu Sans family, opened through SDL_ttf at the pixel sizes labels ask
// for. Needs no video system, so text is measured and drawn the same way in headless runs.
class FontLibrary {
public:
    static constexpr const char* defaultFolder = "/usr/share/fonts/truetype/dejavu";

    explicit FontLibrary(std::filesystem::path folder = defaultFolder);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font of that style, `pixelSize` pixels to the em (at least 1), its glyphs grown by an outline
    // of `outline` pixels. Owned by the library and valid for its lifetime; null when the font file
    // cannot be read (logged once a file).
    _TTF_Font* Font(FontStyle style, int pixelSize, int outline = 0);

private:
    struct FontFile {
        std::vector<char> bytes;
        bool failed = false;
    };
    struct FontCloser {
        void operator()(_TTF_Font* font) const;
    };

    const FontFile& File(FontStyle style);

    std::filesystem::path folder;
    bool started = false;
    std::map<FontStyle, FontFile> files;
    std::map<std::tuple<FontStyle, int, int>, std::unique_ptr<_TTF_Font, FontCloser>> fonts;
};

} // namespace floorbound
