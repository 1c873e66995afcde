/*
 * Draws interface quads into a hidden window and reads single pixels back to see which ones were
 * coloured. The surface is shared by the suite, while each test gets its own scene, render system
 * and draw list. The render system is handed the list's address once, so a test edits the list in
 * place, calls Draw for one frame and then samples pixels. The last test bypasses the scene and
 * drives an InterfacePass directly, relying on the graphics context that the shared surface keeps
 * current.
 */
#include "OffscreenSurface.h"

#include "engine/render/InterfacePass.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace floorbound {
namespace {

using testing::OffscreenSurface;

constexpr glm::ivec2 surfaceSize{90, 160};

class InterfaceDrawing : public ::testing::Test {
protected:
    // Open gives null when no context can be made; SetUp then fails each test before it touches
    // the surface, and deleting null at the end is harmless.
    static void SetUpTestSuite() { surface = OffscreenSurface::Open(surfaceSize).release(); }
    static void TearDownTestSuite() {
        delete surface;
        surface = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(surface, nullptr) << "no offscreen OpenGL context";
        surface->Resize(surfaceSize);
        // No camera: the world is cleared to black and only the interface is drawn.
        render = &scene.AddSystem<RenderSystem>(scene, surface);
        render->SetInterfaceDrawList(&list);
    }
    void Draw() { scene.RunFrame(1.0f / 60.0f); }
    // Red above one half counts as drawn, which works for red or white quads on the black
    // background but not for blue ones.
    bool Drawn(glm::ivec2 pixel) const { return surface->Pixel(pixel).r > 0.5f; }

    static OffscreenSurface* surface;
    Scene scene{"interface"};
    RenderSystem* render = nullptr;
    InterfaceDrawList list;
};

OffscreenSurface* InterfaceDrawing::surface = nullptr;

// A red square of 40 by 40 pixels centred on (30, 30); the probes below are worked out from these
// numbers.
InterfaceQuad Square(InterfaceShape shape = InterfaceShape::solid) {
    InterfaceQuad quad;
    quad.minimum = {10, 10};
    quad.maximum = {50, 50};
    quad.colour = {1, 0, 0, 1};
    quad.shape = shape;
    return quad;
}

struct Probe {
    glm::ivec2 pixel;
    bool drawn;
};

struct QuadCase {
    const char* name;
    InterfaceQuad quad;
    std::vector<Probe> probes;
};

std::vector<QuadCase> QuadCases() {
    std::vector<QuadCase> cases;
    // With a top-left origin the square would cover y 110 to 150 and the probe at (20, 140) would
    // be red.
    cases.push_back({"a solid rectangle, placed from the bottom-left",
                     Square(),
                     {{{20, 20}, true}, {{5, 5}, false}, {{20, 160 - 20}, false}, {{49, 49}, true}}});
    // The lower-left corner's arc is centred on (25, 25), so (11, 11), about 19 pixels away, falls
    // outside the radius of 15, while (30, 11) lies on the straight edge.
    InterfaceQuad rounded = Square(InterfaceShape::roundedRectangle);
    rounded.cornerRadius = 15;
    cases.push_back(
        {"a rounded rectangle", rounded, {{{11, 11}, false}, {{30, 11}, true}, {{48, 30}, true}}});
    // The radius is 20: (12, 12) is about 25 pixels from the centre and (30, 12) about 18.
    cases.push_back({"a circle",
                     Square(InterfaceShape::circle),
                     {{{12, 12}, false}, {{30, 30}, true}, {{30, 12}, true}}});
    // The band runs from radius 16 to 20, so (30, 11) hits it and (30, 18), about 12 from the
    // centre, is in the hole.
    InterfaceQuad ring = Square(InterfaceShape::ring);
    ring.ringThickness = 4;
    cases.push_back({"a ring", ring, {{{30, 30}, false}, {{30, 11}, true}, {{30, 18}, false}}});
    InterfaceQuad horizontal = Square();
    horizontal.fill = InterfaceFill::horizontal;
    horizontal.fillAmount = 0.5f;
    cases.push_back({"a horizontal fill from the left", horizontal, {{{20, 30}, true}, {{40, 30}, false}}});
    // The same quad is reused with its half fill, which now covers x 30 to 50 instead of 10 to 30.
    horizontal.fillFromEnd = true;
    cases.push_back({"a horizontal fill from the right", horizontal, {{{20, 30}, false}, {{40, 30}, true}}});
    InterfaceQuad vertical = Square();
    vertical.fill = InterfaceFill::vertical;
    // A quarter of 40 pixels fills y 10 to 20.
    vertical.fillAmount = 0.25f;
    cases.push_back({"a vertical fill from the bottom", vertical, {{{30, 14}, true}, {{30, 30}, false}}});
    InterfaceQuad radial = Square();
    radial.fill = InterfaceFill::radial;
    // A quarter turn from the top covers the upper right quadrant, so one probe of the four is
    // drawn.
    radial.fillAmount = 0.25f;
    cases.push_back({"a radial fill clockwise from the top",
                     radial,
                     {{{40, 40}, true}, {{20, 40}, false}, {{40, 20}, false}, {{20, 20}, false}}});
    InterfaceQuad clipped = Square();
    clipped.clipMinimum = {0, 0};
    clipped.clipMaximum = {30, 160};
    cases.push_back({"a clipped rectangle", clipped, {{{20, 30}, true}, {{40, 30}, false}}});
    InterfaceQuad emptyLabel = Square();
    // The image is set but has no pixels, so the quad must vanish rather than fall back to the
    // solid red it shows without an image.
    emptyLabel.image = std::make_shared<InterfaceImage>();
    cases.push_back({"an empty image (a label without text)", emptyLabel, {{{30, 30}, false}}});
    return cases;
}

TEST_F(InterfaceDrawing, ShapesFillsAndClipsCutOutTheirPixels) {
    for (const QuadCase& quadCase : QuadCases()) {
        SCOPED_TRACE(quadCase.name);
        list.quads = {quadCase.quad};
        Draw();
        for (const Probe& probe : quadCase.probes) {
            EXPECT_EQ(Drawn(probe.pixel), probe.drawn)
                << "at (" << probe.pixel.x << ", " << probe.pixel.y << ")";
        }
    }
}

TEST_F(InterfaceDrawing, LaterQuadsCoverEarlierOnesAndBlendByAlpha) {
    InterfaceQuad below = Square();
    InterfaceQuad above = Square();
    // Half of the blue over red gives (0.5, 0, 0.5); drawn in the opposite order, the opaque red
    // would hide the blue.
    above.colour = {0, 0, 1, 0.5f};
    list.quads = {below, above};
    Draw();
    const glm::vec4 pixel = surface->Pixel({30, 30});
    EXPECT_NEAR(pixel.r, 0.5f, 0.02f);
    EXPECT_NEAR(pixel.b, 0.5f, 0.02f);
}

std::shared_ptr<InterfaceImage> Checkerboard() {
    // Rows from the top: red, green / blue, white.
    auto image = std::make_shared<InterfaceImage>();
    image->width = 2;
    image->height = 2;
    image->pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    image->version = 1;
    return image;
}

TEST_F(InterfaceDrawing, ImagesKeepTheirTopRowAtTheTopAndUploadAgainOnlyForANewVersion) {
    const std::shared_ptr<InterfaceImage> image = Checkerboard();
    InterfaceQuad quad;
    quad.minimum = {0, 0};
    quad.maximum = {40, 40};
    quad.image = image;
    list.quads = {quad};
    Draw();
    // Each image pixel covers 20 by 20 screen pixels, and the probes sit 5 pixels from the quad's
    // edges, away from the seams. Adding 0.5 rounds to the nearest byte instead of cutting off.
    EXPECT_EQ(glm::ivec3(glm::vec3(surface->Pixel({5, 35})) * 255.0f + 0.5f), glm::ivec3(255, 0, 0));
    EXPECT_EQ(glm::ivec3(glm::vec3(surface->Pixel({35, 35})) * 255.0f + 0.5f), glm::ivec3(0, 255, 0));
    EXPECT_EQ(glm::ivec3(glm::vec3(surface->Pixel({5, 5})) * 255.0f + 0.5f), glm::ivec3(0, 0, 255));
    EXPECT_EQ(glm::ivec3(glm::vec3(surface->Pixel({35, 5})) * 255.0f + 0.5f), glm::ivec3(255, 255, 255));

    image->pixels[1] = 255; // the top-left pixel turns yellow...
    Draw();
    EXPECT_LT(surface->Pixel({5, 35}).g, 0.1f) << "...but the drawn copy is kept until the version changes";
    image->version = 2;
    Draw();
    EXPECT_GT(surface->Pixel({5, 35}).g, 0.9f);

    // A different image at another size under the same quad.
    auto wide = std::make_shared<InterfaceImage>();
    wide->width = 4;
    wide->height = 1;
    // Four white pixels of four bytes each. The probe at (5, 5) was blue before, so green there
    // proves that the new image is shown.
    wide->pixels.assign(16, 255);
    list.quads[0].image = wide;
    Draw();
    EXPECT_GT(surface->Pixel({5, 5}).g, 0.9f);
}

TEST_F(InterfaceDrawing, TexturesOfReleasedImagesAreFreed) {
    InterfacePass pass;
    InterfaceDrawList own;
    InterfaceQuad quad = Square();
    quad.image = Checkerboard();
    own.quads = {quad, quad};
    pass.Draw(own, surfaceSize);
    EXPECT_EQ(pass.CachedImageCount(), 1u) << "one texture for an image drawn twice";
    // The local quad and the two copies in the list share ownership of the image, so both the
    // reset and the clear are needed to release it before the next Draw.
    quad.image.reset();
    own.quads.clear();
    pass.Draw(own, surfaceSize);
    EXPECT_EQ(pass.CachedImageCount(), 0u);
}

} // namespace
} // namespace floorbound
