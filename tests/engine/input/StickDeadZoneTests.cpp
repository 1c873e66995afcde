#include "engine/input/StickDeadZone.h"

#include <gtest/gtest.h>

namespace floorbound {
namespace {

struct DeadZoneCase {
    glm::vec2 raw;
    glm::vec2 expected;
};

class StickDeadZone : public ::testing::TestWithParam<DeadZoneCase> {};

TEST_P(StickDeadZone, IsRadialAndRescalesTheRest) {
    const glm::vec2 result = ApplyStickDeadZone(GetParam().raw, 0.2f);
    EXPECT_NEAR(result.x, GetParam().expected.x, 1e-5f);
    EXPECT_NEAR(result.y, GetParam().expected.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StickDeadZone,
    ::testing::Values(DeadZoneCase{{0.1f, 0.1f}, {0, 0}}, // resting drift reads as zero
                      DeadZoneCase{{0.2f, 0}, {0, 0}},    // the edge of the dead zone is still zero
                      DeadZoneCase{{0.6f, 0}, {0.5f, 0}}, // halfway out of it is half deflection
                      DeadZoneCase{{0, -1}, {0, -1}},     // full deflection stays full
                      DeadZoneCase{{1, 1},
                                   {0.70710678f, 0.70710678f}})); // a square corner is cut to the circle

TEST(CombinedSticks, AddAndNeverExceedFullDeflection) {
    EXPECT_EQ(CombineSticks({0.5f, 0}, {0, 0.25f}), glm::vec2(0.5f, 0.25f));
    EXPECT_EQ(CombineSticks({1, 0}, {1, 0}), glm::vec2(1, 0));
    EXPECT_EQ(CombineSticks({1, 0}, {-1, 0}), glm::vec2(0, 0)) << "opposite directions cancel";
}

} // namespace
} // namespace floorbound
