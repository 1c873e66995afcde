#pragma once

#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InterfaceAlignment.h"
#include "engine/ui/InterfaceRect.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>

namespace floorbound {

// A text label drawn in its element's rectangle: DejaVu Sans at `fontSize` canvas units, placed by
// `alignment`, wrapped between words at the rectangle's width when `wrap` is set (text that does not
// fit runs over the rectangle's edges rather than being cut). Line breaks are worked out in canvas
// units, so a label breaks the same way on every screen; the glyphs are drawn at the screen's pixel
// size into images that are kept until the text, its size or the screen's scale changes.
//
// Labels let the pointer through by default: text rarely is a target of its own, and one that caught
// presses would keep the joystick from starting under every number floating over the arena.
class Label : public Graphic {
public:
    std::string text;
    float fontSize = 36;
    FontStyle fontStyle = FontStyle::normal;
    InterfaceAlignment alignment = InterfaceAlignment::middleCenter;
    bool wrap = true;
    // Canvas units the outline grows the glyphs by; 0 draws none.
    float outlineWidth = 0;
    glm::vec4 outlineColor{0, 0, 0, 1};

    Label() { raycastTarget = false; }

    template <class Visitor> void Fields(Visitor& visit) {
        Graphic::Fields(visit);
        visit("text", text);
        visit("fontSize", fontSize);
        visit("fontStyle", fontStyle);
        visit("alignment", alignment);
        visit("wrap", wrap);
        visit("outlineWidth", outlineWidth);
        visit("outlineColor", outlineColor);
    }

    // In canvas units: the width of the text unwrapped (its widest line) by the height of its lines as
    // they are broken in the rectangle. Zero without text or without fonts (no interface system).
    glm::vec2 PreferredSize() const;
    float PreferredWidth() const { return PreferredSize().x; }
    float PreferredHeight() const { return PreferredSize().y; }
    // The lines as broken in the rectangle, measured in canvas units.
    const TextLayout& Layout() const;
    // A rectangle `width` pixels wide and one line high just after the last character, on the screen
    // (where an input field's caret goes).
    InterfaceRect TextEndScreenRect(float width) const;

    void AppendQuads(const RectTransform& rect, const GraphicDrawContext& context,
                     InterfaceDrawList& list) override;

private:
    struct LayoutCache {
        std::string text;
        float fontSize = -1;
        FontStyle style = FontStyle::normal;
        float wrapWidth = -1;
        TextLayout layout;
        std::uint64_t version = 0;
    };
    struct ImageCache {
        std::uint64_t layoutVersion = 0;
        int pixelSize = 0;
        int outlinePixels = 0;
        float horizontalFraction = -1;
        std::shared_ptr<InterfaceImage> fill = std::make_shared<InterfaceImage>();
        std::shared_ptr<InterfaceImage> outline = std::make_shared<InterfaceImage>();
    };

    FontLibrary* Fonts() const;
    const TextLayout& LaidOut(LayoutCache& cache, float wrapWidth) const;
    // Where the text block starts on the screen (bottom-left) and its pixel scale, for `blockSize` in
    // canvas units.
    glm::vec2 BlockScreenOrigin(const RectTransform& rect, glm::vec2 blockScreenSize) const;

    mutable LayoutCache unwrapped;
    mutable LayoutCache inRect;
    ImageCache images;
};

} // namespace floorbound
