/*
 * Splits text into measured lines for a given font and wrap width. LayOutText cuts the text at
 * line feeds and hands each piece to BreakParagraph, which appends lines and their widths in step.
 * The fitting decisions all go through MeasureLine, on whole candidate strings rather than sums of
 * word widths.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Utf8.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace floorbound {

namespace {

// Appends the lines of one paragraph (no line feeds in it).
void BreakParagraph(TTF_Font* font, std::string_view paragraph, float wrapWidth, TextLayout& layout) {
    auto addLine = [&](std::string line) {
        // The width is taken before the string is moved away, and both vectors grow together, so
        // an index means the same line in each.
        layout.lineWidths.push_back(MeasureLine(font, line));
        layout.lines.push_back(std::move(line));
    };
    if (wrapWidth <= 0 || MeasureLine(font, std::string(paragraph)) <= wrapWidth) {
        addLine(std::string(paragraph));
        return;
    }
    std::string line;
    std::size_t position = 0;
    while (position <= paragraph.size()) {
        const std::size_t space = std::min(paragraph.find(' ', position), paragraph.size());
        std::string_view word = paragraph.substr(position, space - position);
        position = space + 1;
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (MeasureLine(font, candidate) <= wrapWidth) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) {
            addLine(std::move(line));
            line.clear();
        }
        // The word alone is too wide: break it between characters, at least one a line.
        while (!word.empty() && MeasureLine(font, std::string(word)) > wrapWidth) {
            // Starts at one whole character, so even a glyph wider than wrapWidth is taken and the
            // loop always shortens the word.
            std::size_t fits = CharacterLength(word, 0);
            for (std::size_t next = fits; next < word.size(); next += CharacterLength(word, next)) {
                const std::size_t longer = next + CharacterLength(word, next);
                if (MeasureLine(font, std::string(word.substr(0, longer))) > wrapWidth) {
                    break;
                }
                fits = longer;
            }
            addLine(std::string(word.substr(0, fits)));
            word.remove_prefix(fits);
        }
        // What is left of the word opens the next line, where later words may join it. With
        // 10-pixel characters and a width of 30, "abcdefg" adds "abc" and "def" and leaves "g"
        // here.
        line = std::string(word);
    }
    if (!line.empty()) {
        addLine(std::move(line));
    }
}

} // namespace

glm::vec2 TextLayout::Size() const {
    const float width = lineWidths.empty() ? 0 : *std::max_element(lineWidths.begin(), lineWidths.end());
    return {width, lineHeight * static_cast<float>(lines.size())};
}

float MeasureLine(TTF_Font* font, const std::string& line) {
    int width = 0;
    int height = 0;
    if (!font || line.empty() || TTF_SizeUTF8(font, line.c_str(), &width, &height) != 0) {
        return 0;
    }
    return static_cast<float>(width);
}

TextLayout LayOutText(FontLibrary& fonts, std::string_view text, FontStyle style, int pixelSize,
                      float wrapWidth) {
    TextLayout layout;
    TTF_Font* font = fonts.Font(style, pixelSize);
    if (!font) {
        return layout;
    }
    layout.lineHeight = static_cast<float>(TTF_FontLineSkip(font));
    if (text.empty()) {
        return layout;
    }
    std::size_t start = 0;
    // The comparison includes the end so that a final line feed yields an empty last line: for
    // "a\n", start becomes 2, equal to the size, and one more empty paragraph is added.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        BreakParagraph(font, text.substr(start, end - start), wrapWidth, layout);
        start = end + 1;
    }
    return layout;
}

} // namespace floorbound
