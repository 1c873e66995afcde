/*
 * Checks which quads the interface hands to its draw list, and with what size, colour and order. A
 * bar made of a background and a fill is changed through its public fields, a frame is run, and
 * the resulting quads are read back. Canvas units are half a pixel here, so expected sizes are
 * half the numbers given to MakeImage unless a scale applies.
 */
#include "InterfaceFixture.h"

#include "engine/ui/CanvasGroup.h"

#include <gmock/gmock.h>

namespace floorbound {
namespace {

// The fill is a child of the background and is drawn after it, so with both visible quad 0 is the
// background and quad 1 the fill.
struct BarOnCanvas : testing::InterfaceFixture {
    Canvas& canvas = MakeCanvas();
    Image& background = MakeImage(canvas.Object(), "Background", {0, 0}, {400, 40});
    Image& fill = MakeImage(background.Object(), "Fill", {0, 0}, {400, 40});

    const std::vector<InterfaceQuad>& Quads() { return interface.DrawList().quads; }
};

// One fill setting and its outcome. The count in quads includes the background, so 2 means the
// fill was drawn and 1 that it was left out.
struct FillCase {
    InterfaceFill method;
    float amount;
    bool fromEnd;
    std::size_t quads; // an empty fill draws nothing
    float drawnAmount;
};

class FillAmounts : public BarOnCanvas, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillAmounts, ReachTheDrawListClamped) {
    const FillCase fillCase = GetParam();
    fill.fillMethod = fillCase.method;
    fill.fillAmount = fillCase.amount;
    fill.fillFromEnd = fillCase.fromEnd;
    RunFrame();
    ASSERT_EQ(Quads().size(), fillCase.quads);
    const InterfaceQuad& drawn = Quads().back();
    // With an empty fill the last quad is the background, which says nothing about the fill
    // settings.
    if (fillCase.quads == 2) {
        EXPECT_EQ(drawn.fill, fillCase.method);
        EXPECT_FLOAT_EQ(drawn.fillAmount, fillCase.drawnAmount);
        EXPECT_EQ(drawn.fillFromEnd, fillCase.fromEnd);
        EXPECT_EQ(drawn.minimum, glm::vec2(170, 470)) << "the quad is the whole rectangle; the fill cuts it";
        EXPECT_EQ(drawn.maximum, glm::vec2(370, 490));
    }
}

// Amounts are clamped to 0..1: 1.5 arrives as 1, and -0.5 counts as empty like 0. With the method
// none the amount does not matter, so even 0 draws the whole image.
INSTANTIATE_TEST_SUITE_P(Fills, FillAmounts,
                         ::testing::Values(FillCase{InterfaceFill::horizontal, 0.25f, false, 2, 0.25f},
                                           FillCase{InterfaceFill::vertical, 0.6f, true, 2, 0.6f},
                                           FillCase{InterfaceFill::radial, 1.5f, false, 2, 1},
                                           FillCase{InterfaceFill::horizontal, 0, false, 1, 0},
                                           FillCase{InterfaceFill::horizontal, -0.5f, false, 1, 0},
                                           FillCase{InterfaceFill::none, 0, false, 2, 0}));

TEST_F(BarOnCanvas, ShapesAreSizedInScreenPixels) {
    fill.shape = InterfaceShape::roundedRectangle;
    fill.cornerRadius = 20;
    background.shape = InterfaceShape::ring;
    background.ringThickness = 8;
    // Doubles what half a pixel per unit gives: the radius is 20 · 0.5 · 2 = 20 pixels and the
    // width 400 · 0.5 · 2 = 400.
    fill.GetTransform().SetLocalScale({2, 2, 1});
    RunFrame();
    ASSERT_EQ(Quads().size(), 2u);
    EXPECT_EQ(Quads()[0].shape, InterfaceShape::ring);
    EXPECT_FLOAT_EQ(Quads()[0].ringThickness, 4) << "8 units at half a pixel each";
    EXPECT_EQ(Quads()[1].shape, InterfaceShape::roundedRectangle);
    EXPECT_FLOAT_EQ(Quads()[1].cornerRadius, 20) << "the element's own scale counts too";
    EXPECT_EQ(Quads()[1].maximum - Quads()[1].minimum, glm::vec2(400, 40));
}

TEST_F(BarOnCanvas, CanvasGroupsMultiplyTheAlphaOfTheirSubtree) {
    background.color = {1, 0, 0, 0.8f};
    fill.color = {0, 1, 0, 1};
    canvas.Object().AddComponent<CanvasGroup>().alpha = 0.5f;
    background.Object().AddComponent<CanvasGroup>().alpha = 0.5f;
    fill.tint = {0.5f, 0.5f, 0.5f, 1};
    RunFrame();
    ASSERT_EQ(Quads().size(), 2u);
    // The fill sits under both groups, as does the background: 0.8 · 0.5 · 0.5 = 0.2 and 1 · 0.5 ·
    // 0.5 = 0.25. Its green is halved by the tint, not by the groups. Halving is exact in floating
    // point, so plain equality works.
    EXPECT_EQ(Quads()[0].colour, glm::vec4(1, 0, 0, 0.2f));
    EXPECT_EQ(Quads()[1].colour, glm::vec4(0, 0.5f, 0, 0.25f));

    background.GetComponent<CanvasGroup>()->SetAlpha(0);
    RunFrame();
    EXPECT_TRUE(Quads().empty()) << "an invisible group draws nothing below it";
}

TEST_F(BarOnCanvas, CanvasesAreDrawnBySortingOrderThenHierarchy) {
    Canvas& overlay = MakeCanvas("Overlay", 5);
    Image& top = MakeImage(overlay.Object(), "Top", {0, 0}, {10, 10});
    top.color = {0, 0, 1, 1};
    Canvas& underlay = MakeCanvas("Underlay", -5);
    Image& bottom = MakeImage(underlay.Object(), "Bottom", {0, 0}, {10, 10});
    bottom.color = {0, 0, 0, 1};
    // Leaves one quad per canvas. The canvases were not created in drawing order, so creation
    // order alone would fail the checks below.
    fill.Object().SetActive(false);
    RunFrame();
    ASSERT_EQ(Quads().size(), 3u);
    EXPECT_EQ(Quads()[0].colour, bottom.color);
    EXPECT_EQ(Quads()[1].colour, background.color);
    EXPECT_EQ(Quads()[2].colour, top.color);
}

} // namespace
} // namespace floorbound
