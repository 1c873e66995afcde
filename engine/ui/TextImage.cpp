#include "engine/ui/TextImage.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace floorbound {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The alpha of an ARGB8888 surface, as blended text rendering returns it.
std::uint8_t AlphaAt(const SDL_Surface& surface, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + x * 4, sizeof pixel);
    return static_cast<std::uint8_t>((pixel & surface.format->Amask) >> surface.format->Ashift);
}

} // namespace

bool DrawTextImage(FontLibrary& fonts, const std::vector<std::string>& lines, FontStyle style, int pixelSize,
                   int outline, float horizontalFraction, InterfaceImage& image) {
    image.width = 0;
    image.height = 0;
    image.pixels.clear();
    ++image.version;
    TTF_Font* font = fonts.Font(style, pixelSize, outline);
    if (!font || lines.empty()) {
        return false;
    }
    const SDL_Color white{255, 255, 255, 255};
    std::vector<Surface> rendered;
    rendered.reserve(lines.size());
    int width = 0;
    // An outline grows every glyph by `outline` on each side; the font's own height does not say so.
    int rowHeight = TTF_FontHeight(fonts.Font(style, pixelSize)) + 2 * outline;
    for (const std::string& line : lines) {
        // Empty lines keep their place but have nothing to draw (the renderer refuses zero width).
        Surface surface(line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), white));
        if (surface && surface->format->BytesPerPixel != 4) {
            surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        }
        if (surface) {
            width = std::max(width, surface->w);
            rowHeight = std::max(rowHeight, surface->h);
        }
        rendered.push_back(std::move(surface));
    }
    if (width == 0) {
        return false;
    }
    // Every line steps by the unoutlined line skip, so the outline mask lines up with the fill mask.
    const int lineHeight = TTF_FontLineSkip(fonts.Font(style, pixelSize));
    const int height = lineHeight * static_cast<int>(lines.size() - 1) + rowHeight;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    for (std::size_t index = 0; index < rendered.size(); ++index) {
        const SDL_Surface* surface = rendered[index].get();
        if (!surface) {
            continue;
        }
        const int left =
            static_cast<int>(std::lround(static_cast<float>(width - surface->w) * horizontalFraction));
        const int top = static_cast<int>(index) * lineHeight;
        for (int y = 0; y < surface->h && top + y < height; ++y) {
            std::uint8_t* row = image.pixels.data() + (static_cast<std::size_t>(top + y) * width + left) * 4;
            for (int x = 0; x < surface->w; ++x) {
                std::uint8_t* pixel = row + static_cast<std::size_t>(x) * 4;
                pixel[0] = pixel[1] = pixel[2] = 255;
                pixel[3] = std::max(pixel[3], AlphaAt(*surface, x, y));
            }
        }
    }
    return true;
}

} // namespace floorbound
