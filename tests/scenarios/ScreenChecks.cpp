/*
 * Judges a screenshot by the share of pixels of an expected colour inside small rectangles. Each
 * screen check first calls ExpectNotBlank, then hands ShareIn two canvas points, a colour test and
 * compares the result with a minimum share; ShareIn turns the points into pixels through
 * FromCanvas and counts the matches. Nothing is kept between calls, and the checks use EXPECT, so
 * one wrong element does not hide the others.
 */
#include "ScreenChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace floorbound::testing {

namespace {
constexpr float canvasWidth = 1080;

// Pixels from the top or the bottom edge to the safe area's.
float SafeInset(const Picture& picture, float share) {
    // The 0.5 % slack keeps a 16:9 picture out of the tall case despite rounding: at 540 x 960 the
    // limit is 964.8, so the inset is 0. At 1080 x 2400 the limit is 1929.6, which gives insets of
    // 108 pixels at the top and 60 at the bottom.
    const bool tall =
        static_cast<float>(picture.height) > static_cast<float>(picture.width) * 16.0f / 9.0f * 1.005f;
    return tall ? static_cast<float>(picture.height) * share : 0.0f;
}
} // namespace

glm::ivec2 FromCanvas(const Picture& picture, ScreenEdge edge, glm::vec2 units) {
    const float scale = static_cast<float>(picture.width) / canvasWidth;
    const float height = static_cast<float>(picture.height);
    const float edgeLine = [&] {
        switch (edge) {
        case ScreenEdge::top:
            return 0.0f;
        case ScreenEdge::safeTop:
            return SafeInset(picture, 0.045f);
        case ScreenEdge::middle:
            return height * 0.5f;
        case ScreenEdge::safeBottom:
            return height - SafeInset(picture, 0.025f);
        case ScreenEdge::bottom:
            break;
        }
        return height;
    }();
    // At 540 x 960 the scale is 0.5, so {310, -176} from safeBottom becomes pixel (155, 872);
    // negative y values lie above the edge.
    return {static_cast<int>(std::lround(units.x * scale)),
            static_cast<int>(std::lround(edgeLine + units.y * scale))};
}

double ShareIn(const Picture& picture, ScreenEdge edge, glm::vec2 minimum, glm::vec2 maximum,
               const std::function<bool(const glm::ivec3&)>& test) {
    const glm::ivec2 from = glm::clamp(FromCanvas(picture, edge, minimum), glm::ivec2(0),
                                       glm::ivec2(picture.width, picture.height));
    const glm::ivec2 to = glm::clamp(FromCanvas(picture, edge, maximum), glm::ivec2(0),
                                     glm::ivec2(picture.width, picture.height));
    const int area = (to.x - from.x) * (to.y - from.y);
    // An empty rectangle, such as one clamped from wholly outside the picture, yields 0, which
    // avoids a division by zero and fails the minimums below.
    return area > 0 ? static_cast<double>(picture.CountIn(from, to, test)) / area : 0.0;
}

bool Gold(const glm::ivec3& colour) {
    return colour.r > 200 && colour.g > 140 && colour.b < 90;
}
bool White(const glm::ivec3& colour) {
    return colour.r > 220 && colour.g > 220 && colour.b > 220;
}
// Looser than White: a colour that passes White passes here too.
bool Light(const glm::ivec3& colour) {
    return colour.r > 180 && colour.g > 180 && colour.b > 200;
}
bool Red(const glm::ivec3& colour) {
    return colour.r > 170 && colour.g < 110 && colour.b < 110;
}
bool Green(const glm::ivec3& colour) {
    return colour.g > 140 && colour.g > colour.r + 60 && colour.g > colour.b + 40;
}

void ExpectNotBlank(const Picture& picture) {
    std::set<int> colours;
    // Takes every 97th pixel, about 5,300 at 540 x 960; as 540 is no multiple of 97, the samples
    // shift columns from row to row.
    for (std::size_t offset = 0; offset + 2 < picture.rgb.size(); offset += 3 * 97) {
        colours.insert(picture.rgb[offset] << 16 | picture.rgb[offset + 1] << 8 | picture.rgb[offset + 2]);
    }
    EXPECT_GT(colours.size(), 10u) << "the picture is not blank";
}

void ExpectTheMainMenu(const Picture& picture) {
    ExpectNotBlank(picture);
    EXPECT_GT(ShareIn(picture, ScreenEdge::safeBottom, {310, -176}, {330, -156}, Green), 0.9)
        << "the Play button";
    // Two canvas units high, this strip is a single row of 160 pixels at 540 x 960, so 7 white
    // pixels are enough.
    EXPECT_GT(ShareIn(picture, ScreenEdge::safeBottom, {380, -167}, {700, -165}, White), 0.04)
        << "the Play label";
    EXPECT_GT(ShareIn(picture, ScreenEdge::safeTop, {64, 116}, {76, 132}, Gold), 0.9) << "the purse's coin";
}

void ExpectTheInGameScreen(const Picture& picture) {
    ExpectNotBlank(picture);
    EXPECT_GT(ShareIn(picture, ScreenEdge::safeTop, {760, 72}, {820, 128}, Gold), 0.1)
        << "the coin of the counter, top right";
    EXPECT_GT(ShareIn(picture, ScreenEdge::safeTop, {60, 80}, {120, 160}, White), 0.2)
        << "the pause button's bars, top left";
    EXPECT_GT(ShareIn(picture, ScreenEdge::safeTop, {160, 230}, {250, 320}, Gold), 0.05)
        << "the player's floor, first on the strip";
    EXPECT_GT(ShareIn(picture, ScreenEdge::safeBottom, {500, -370}, {580, -290}, Light), 0.5)
        << "the stick's knob, bottom centre";
}

void ExpectTheGameOverScreen(const Picture& picture) {
    ExpectNotBlank(picture);
    EXPECT_GT(ShareIn(picture, ScreenEdge::middle, {300, -480}, {780, -380}, Red), 0.015)
        << "the GAME OVER title";
    EXPECT_GT(ShareIn(picture, ScreenEdge::middle, {300, 300}, {780, 400}, Green), 0.04)
        << "the green Continue button";
}

std::vector<std::string> OffscreenEnvironment(const std::filesystem::path& runtimeFolder) {
    return {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0", "ALSOFT_DRIVERS=null",
            "XDG_RUNTIME_DIR=" + runtimeFolder.string()};
}

} // namespace floorbound::testing
