#pragma once

#include "engine/ui/FontLibrary.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace floorbound {

// Text broken into lines and measured, in pixels of the font size it was laid out at.
struct TextLayout {
    std::vector<std::string> lines;
    std::vector<float> lineWidths;
    float lineHeight = 0;

    // The widest line by the height of all lines; zero for no text.
    glm::vec2 Size() const;
};

// Breaks `text` into lines at its line feeds and, when `wrapWidth` is above 0, between words so that no
// line is wider than `wrapWidth` pixels (a word wider than that is broken between characters). An
// empty layout when the font is missing; no lines (but the font's line height) for empty text.
TextLayout LayOutText(FontLibrary& fonts, std::string_view text, FontStyle style, int pixelSize,
                      float wrapWidth);

// The width in pixels of one line of text in that font; 0 for a missing font.
float MeasureLine(_TTF_Font* font, const std::string& line);

} // namespace floorbound
