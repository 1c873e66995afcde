/*
 * Turns a label's text into quads in two cached stages. LaidOut breaks the text into lines in
 * canvas units, and AppendQuads draws those lines at the screen's pixel size into images that its
 * quads share. The stages are tied by the layout cache's version, which AppendQuads compares to
 * decide whether its images are stale. The measuring methods use the layout stage alone, so they
 * need fonts but no drawn images.
 */
#include "engine/ui/Label.h"

#include "engine/scene/Scene.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextImage.h"

#include <algorithm>
#include <cmath>

namespace floorbound {

namespace {

// Rounds to the nearest whole pixel but never below 1, so 17.6 gives 18 and 0.2 gives 1.
int WholePixels(float size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}

} // namespace

FontLibrary* Label::Fonts() const {
    auto* system = GetScene().GetSystem<InterfaceSystem>();
    return system ? &system->Fonts() : nullptr;
}

// Two caches use this, one per wrap width, so that measuring the unwrapped text does not evict the
// lines broken in the rectangle.
const TextLayout& Label::LaidOut(LayoutCache& cache, float wrapWidth) const {
    if (cache.text == text && cache.fontSize == fontSize && cache.style == fontStyle &&
        cache.wrapWidth == wrapWidth) {
        return cache.layout;
    }
    FontLibrary* fonts = Fonts();
    // The keys stay unset here, so a later call tries again once there are fonts.
    if (!fonts) {
        return cache.layout;
    }
    cache.text = text;
    cache.fontSize = fontSize;
    cache.style = fontStyle;
    cache.wrapWidth = wrapWidth;
    cache.layout = LayOutText(*fonts, text, fontStyle, WholePixels(fontSize), wrapWidth);
    // Tells AppendQuads that its images are stale. The first fill makes this 1, which differs from
    // the 0 the image cache starts with.
    ++cache.version;
    return cache.layout;
}

const TextLayout& Label::Layout() const {
    const auto* rect = GetComponent<RectTransform>();
    // Width 0 stands for no wrapping, so a rectangle of zero width leaves the text unwrapped too.
    return LaidOut(inRect, wrap && rect ? rect->Size().x : 0);
}

glm::vec2 Label::PreferredSize() const {
    return {LaidOut(unwrapped, 0).Size().x, Layout().Size().y};
}

glm::vec2 Label::BlockScreenOrigin(const RectTransform& rect, glm::vec2 blockScreenSize) const {
    const InterfaceRect screen = rect.ScreenRect();
    // Shares out the free space by the alignment's fraction: a 120 pixel block in a 200 pixel
    // rectangle starts 40 in at 0.5. A 260 pixel block starts at -30 and spills over both sides
    // equally.
    return screen.minimum + (screen.Size() - blockScreenSize) * AlignmentFraction(alignment);
}

InterfaceRect Label::TextEndScreenRect(float width) const {
    const auto* rect = GetComponent<RectTransform>();
    if (!rect) {
        return {};
    }
    const TextLayout& layout = Layout();
    const glm::vec2 scale = glm::abs(rect->ScreenScale());
    const float lineHeight = layout.lineHeight * scale.y;
    const float lineCount = static_cast<float>(std::max<std::size_t>(layout.lines.size(), 1));
    const glm::vec2 block(layout.Size().x * scale.x, lineHeight * lineCount);
    const glm::vec2 origin = BlockScreenOrigin(*rect, block);
    const float lastWidth = layout.lineWidths.empty() ? 0 : layout.lineWidths.back() * scale.x;
    // Finds where the last line ends within the block. With a block 100 wide, a last line of 60
    // and a fraction of 0.5, that is 20 + 60 = 80 from the block's left.
    const float x = origin.x + (block.x - lastWidth) * AlignmentFraction(alignment).x + lastWidth;
    return {{x, origin.y}, {x + width, origin.y + lineHeight}};
}

void Label::AppendQuads(const RectTransform& rect, const GraphicDrawContext& context,
                        InterfaceDrawList& list) {
    const TextLayout& layout = Layout();
    FontLibrary* fonts = Fonts();
    if (layout.lines.empty() || !fonts) {
        return;
    }
    const int pixelSize = WholePixels(fontSize * context.scaleFactor);
    const int outlinePixels = outlineWidth > 0 ? WholePixels(outlineWidth * context.scaleFactor) : 0;
    const float horizontalFraction = AlignmentFraction(alignment).x;
    // Layout has to run before this test, since it may raise inRect.version.
    if (images.layoutVersion != inRect.version || images.pixelSize != pixelSize ||
        images.outlinePixels != outlinePixels || images.horizontalFraction != horizontalFraction) {
        DrawTextImage(*fonts, layout.lines, fontStyle, pixelSize, 0, horizontalFraction, *images.fill);
        if (outlinePixels > 0) {
            DrawTextImage(*fonts, layout.lines, fontStyle, pixelSize, outlinePixels, horizontalFraction,
                          *images.outline);
        }
        images.layoutVersion = inRect.version;
        images.pixelSize = pixelSize;
        images.outlinePixels = outlinePixels;
        images.horizontalFraction = horizontalFraction;
    }
    if (images.fill->width == 0) {
        return;
    }

    // Transform scales (bumps, pops) stretch the drawn text rather than drawing it again.
    const glm::vec2 pixelScale = glm::abs(rect.ScreenScale()) / context.scaleFactor;
    const glm::vec2 blockSize = glm::vec2(images.fill->width, images.fill->height) * pixelScale;
    glm::vec2 origin = BlockScreenOrigin(rect, blockSize);
    if (pixelScale == glm::vec2(1)) {
        origin = glm::round(origin); // whole pixels keep unscaled text sharp
    }

    const glm::vec4 colour = DrawColour(context);
    if (outlinePixels > 0 && images.outline->width > 0) {
        // The outline takes its alpha from the label's colour and group as well, so it fades
        // together with the text.
        glm::vec4 outline = outlineColor * tint;
        outline.a *= color.a * context.groupAlpha;
        InterfaceQuad quad;
        // The outline image starts outlinePixels further out than the fill, stretched alike: 3
        // pixels at a scale of 2 shift it by 6. It is pushed first because the list is drawn back
        // to front.
        quad.minimum = origin - static_cast<float>(outlinePixels) * pixelScale;
        quad.maximum = quad.minimum + glm::vec2(images.outline->width, images.outline->height) * pixelScale;
        quad.colour = glm::clamp(outline, glm::vec4(0), glm::vec4(1));
        quad.image = images.outline;
        if (quad.colour.a > 0) {
            list.quads.push_back(std::move(quad));
        }
    }
    if (colour.a > 0) {
        InterfaceQuad quad;
        quad.minimum = origin;
        quad.maximum = origin + blockSize;
        quad.colour = colour;
        quad.image = images.fill;
        list.quads.push_back(std::move(quad));
    }
}

} // namespace floorbound
