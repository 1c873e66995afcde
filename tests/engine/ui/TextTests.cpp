/*
 * Checks text from measuring to drawing. The first group lays out strings with a font library
 * alone and compares line breaks and sizes. The second puts a label on a canvas, runs frames and
 * inspects the quads in the interface's draw list. Layout is in canvas units, whereas the text
 * image is made in screen pixels, so a new screen size must keep the line breaks but redraw the
 * glyphs.
 */
#include "InterfaceFixture.h"

#include "engine/core/EngineLog.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextLayout.h"

#include <gmock/gmock.h>

namespace floorbound {
namespace {

using ::testing::ElementsAre;

struct Fonts : ::testing::Test {
    FontLibrary fonts;
    float Width(const std::string& text, int size = 40) {
        // A wrap width of 0 means no limit, so this is the width of the unbroken text.
        return LayOutText(fonts, text, FontStyle::normal, size, 0).Size().x;
    }
};

TEST_F(Fonts, TextIsMeasuredWithoutAVideoSystem) {
    const TextLayout layout = LayOutText(fonts, "Floor 12", FontStyle::normal, 40, 0);
    ASSERT_THAT(layout.lines, ElementsAre("Floor 12"));
    EXPECT_GT(layout.Size().x, 100);
    EXPECT_LT(layout.Size().x, 250);
    EXPECT_NEAR(layout.lineHeight, 47, 3) << "DejaVu Sans's line skip is about 1.16 em";
    EXPECT_NEAR(Width("Floor 12", 80), 2 * layout.Size().x, 4) << "widths grow with the size";
    EXPECT_GT(LayOutText(fonts, "Floor 12", FontStyle::bold, 40, 0).Size().x, layout.Size().x);
}

TEST_F(Fonts, WrappingBreaksBetweenWordsThenInsideWordsTooLongForALine) {
    // The limits one unit above and below this width pin down the break: with the extra unit
    // "alpha beta" just fits, and without it "beta" moves to a line of its own.
    const float width = Width("alpha beta");
    EXPECT_THAT(LayOutText(fonts, "alpha beta gamma", FontStyle::normal, 40, width + 1).lines,
                ElementsAre("alpha beta", "gamma"));
    EXPECT_THAT(LayOutText(fonts, "alpha beta gamma", FontStyle::normal, 40, width - 1).lines,
                ElementsAre("alpha", "beta", "gamma"));
    EXPECT_THAT(LayOutText(fonts, "one\n\ntwo", FontStyle::normal, 40, 0).lines,
                ElementsAre("one", "", "two"))
        << "line feeds always break, and blank lines keep their place";

    // The word has no space to break at, so it is cut where the next letter would exceed the
    // limit. The cuts depend on glyph widths, so another font or size could move them.
    const TextLayout broken = LayOutText(fonts, "abcdefghij", FontStyle::normal, 40, Width("abcd") + 1);
    EXPECT_THAT(broken.lines, ElementsAre("abcd", "efgh", "ij"));
    for (float lineWidth : broken.lineWidths) {
        EXPECT_LE(lineWidth, Width("abcd") + 1);
    }
}

TEST_F(Fonts, AMissingFontFolderGivesEmptyLayoutsAndOneError) {
    ScopedLogCapture captured;
    FontLibrary missing("/nonexistent/fonts");
    EXPECT_TRUE(LayOutText(missing, "text", FontStyle::normal, 40, 0).lines.empty());
    // A second size asks for the same missing font, yet the log must still hold a single entry.
    EXPECT_TRUE(LayOutText(missing, "text", FontStyle::normal, 20, 0).lines.empty());
    EXPECT_EQ(captured.Entries().size(), 1u);
    EXPECT_TRUE(captured.Contains("/nonexistent/fonts/DejaVuSans.ttf"));
}

// A label 400 × 200 canvas units in the middle of the canvas.
struct LabelOnCanvas : testing::InterfaceFixture {
    Canvas& canvas = MakeCanvas();
    // Initialised after the canvas and before the label, which is added to this element's object.
    RectTransform& rect =
        MakeElement(canvas.Object(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    Label& label = rect.Object().AddComponent<Label>();

    LabelOnCanvas() {
        label.text = "Room cleared";
        label.fontSize = 40;
    }
    const InterfaceQuad& OnlyQuad() {
        EXPECT_EQ(interface.DrawList().quads.size(), 1u);
        return interface.DrawList().quads.front();
    }
};

TEST_F(LabelOnCanvas, BreaksTheSameWayOnEveryScreen) {
    label.text = "Tap anywhere to start the next run";
    // Copied before the screen changes, to compare with the layout made afterwards at a scale of
    // 1440 / 1080. The 400-unit limit is the same on both screens.
    const std::vector<std::string> lines = label.Layout().lines;
    const glm::vec2 preferred = label.PreferredSize();
    EXPECT_GT(lines.size(), 1u);
    EXPECT_LE(label.Layout().Size().x, 400);
    EXPECT_GT(preferred.x, 400) << "the preferred width is the unwrapped text's";
    // The preferred height belongs to the wrapped lines, unlike the preferred width.
    EXPECT_NEAR(preferred.y, label.Layout().lineHeight * static_cast<float>(lines.size()), 1e-3f);

    interface.SetHeadlessScreenSize({1440, 2560});
    RunFrame();
    EXPECT_EQ(label.Layout().lines, lines);
}

TEST_F(LabelOnCanvas, TheTextImageIsDrawnAtScreenPixelsAndKeptUntilTheTextChanges) {
    RunFrame();
    // A copy, because OnlyQuad returns a reference into the draw list and more frames follow.
    const InterfaceQuad first = OnlyQuad();
    ASSERT_TRUE(first.image);
    const std::uint64_t version = first.image->version;
    EXPECT_NEAR(static_cast<float>(first.image->height), 47.0f / 2, 3) << "40 units are 20 pixels here";
    // The quad is exactly as large as the image, so one image pixel covers one screen pixel.
    EXPECT_EQ(first.maximum - first.minimum, glm::vec2(first.image->width, first.image->height));

    RunFrame();
    EXPECT_EQ(OnlyQuad().image->version, version);

    label.text = "Room cleared!";
    RunFrame();
    EXPECT_GT(OnlyQuad().image->version, version);

    const std::uint64_t changed = OnlyQuad().image->version;
    // The scale goes from 0.5 to 1, so the font grows from 20 to 40 pixels and the line height
    // from about 23.5 to 47.
    interface.SetHeadlessScreenSize({1080, 1920});
    RunFrame();
    EXPECT_GT(OnlyQuad().image->version, changed) << "a new scale draws the glyphs again";
    EXPECT_NEAR(static_cast<float>(OnlyQuad().image->height), 47, 3);
}

TEST_F(LabelOnCanvas, AlignmentPlacesTheTextInItsRectangle) {
    const InterfaceRect screen = rect.ScreenRect(); // 170..370 × 430..530
    // The two opposite corners test both ends of both axes; y grows upwards, so upper means the
    // maximum. One pixel of difference is allowed.
    label.alignment = InterfaceAlignment::upperRight;
    RunFrame();
    EXPECT_NEAR(OnlyQuad().maximum.x, screen.maximum.x, 1);
    EXPECT_NEAR(OnlyQuad().maximum.y, screen.maximum.y, 1);
    label.alignment = InterfaceAlignment::lowerLeft;
    RunFrame();
    EXPECT_NEAR(OnlyQuad().minimum.x, screen.minimum.x, 1);
    EXPECT_NEAR(OnlyQuad().minimum.y, screen.minimum.y, 1);
}

TEST_F(LabelOnCanvas, AnOutlineIsDrawnUnderTheTextAndFadesWithIt) {
    label.outlineWidth = 4; // 2 pixels
    label.outlineColor = {0, 0, 0, 1};
    label.color = {1, 0.5f, 0, 0.5f};
    RunFrame();
    const auto& quads = interface.DrawList().quads;
    ASSERT_EQ(quads.size(), 2u);
    const InterfaceQuad& outline = quads[0];
    const InterfaceQuad& fill = quads[1];
    // The outline's image reaches 2 pixels beyond the text on each side, so it starts 2 lower on
    // both axes and is 4 larger in total. It comes first in the list and is therefore drawn
    // beneath.
    EXPECT_EQ(outline.minimum, fill.minimum - glm::vec2(2));
    EXPECT_EQ(outline.maximum - outline.minimum, fill.maximum - fill.minimum + glm::vec2(4));
    // The outline's own alpha of 1 is multiplied by the label's 0.5, so both fade together.
    EXPECT_EQ(outline.colour, glm::vec4(0, 0, 0, 0.5f));
    EXPECT_EQ(fill.colour, label.color);
    EXPECT_NE(outline.image, fill.image);
}

TEST_F(LabelOnCanvas, AFadeDrivesTheLabelsAlpha) {
    // The label is found through its Fadeable base, so code that fades need not know the concrete
    // type.
    Fadeable* fadeable = rect.Object().GetComponent<Fadeable>();
    ASSERT_EQ(fadeable, &label);
    fadeable->SetAlpha(0.25f);
    RunFrame();
    EXPECT_FLOAT_EQ(OnlyQuad().colour.a, 0.25f);
    fadeable->SetAlpha(1.2f); // an overshooting ease
    RunFrame();
    EXPECT_FLOAT_EQ(OnlyQuad().colour.a, 1) << "clamped when drawn";
    EXPECT_FLOAT_EQ(fadeable->Alpha(), 1.2f) << "not when set";
}

} // namespace
} // namespace floorbound
