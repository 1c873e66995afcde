/*
 * Checks the easing functions in three ways: exact ends and clamping for every named ease, known
 * values for a selection, and the symmetry between the In, Out and InOut forms of a family. The
 * first and last walk the list of enum names, so a newly listed ease is tested without changes
 * here.
 */
#include "engine/math/Easing.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

namespace floorbound {
namespace {

constexpr float tolerance = 1e-5f;

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOne) {
    std::set<std::string_view> names;
    for (const auto& entry : EnumEntries(Ease{})) {
        // The second member of insert's result is false when the name was already in the set.
        EXPECT_TRUE(names.insert(entry.name).second) << "duplicate name " << entry.name;
        // Compared exactly, without the tolerance, so that an eased value starts and lands
        // precisely on its ends.
        EXPECT_EQ(Evaluate(entry.value, 0), 0.0f) << entry.name;
        EXPECT_EQ(Evaluate(entry.value, 1), 1.0f) << entry.name;
        EXPECT_EQ(Evaluate(entry.value, -0.5f), 0.0f) << entry.name << " below 0 clamps";
        EXPECT_EQ(Evaluate(entry.value, 3), 1.0f) << entry.name << " above 1 clamps";
        // Comparisons with NaN are false, so a clamp can let it through; the result must still be
        // 0.
        EXPECT_EQ(Evaluate(entry.value, std::numeric_limits<float>::quiet_NaN()), 0.0f) << entry.name;
    }
    // Counts on InOutBounce being the last value of an enum numbered from 0. An ease added after
    // it needs this line changed.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(Ease::InOutBounce) + 1) << "an Ease value has no name";
}

TEST(Easing, MidpointsMatchTheStandardCurves) {
    // InBack goes below 0 and OutElastic above 1, so only the input is clamped, not the result.
    const struct {
        Ease ease;
        float t;
        float expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},           {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},         {Ease::InCubic, 0.5f, 0.125f},
        {Ease::InOutQuint, 0.25f, 0.015625f}, {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::InExpo, 0.5f, 0.03125f},       {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InBack, 0.5f, -0.0876975f},    {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const auto& row : cases) {
        EXPECT_NEAR(Evaluate(row.ease, row.t), row.expected, tolerance)
            << EnumName(row.ease) << " at " << row.t;
    }
}

// In, Out and InOut of one family are the same curve mirrored; a typo in one of the three breaks these.
TEST(Easing, FamiliesAreMirrorImages) {
    for (const auto& entry : EnumEntries(Ease{})) {
        const std::string name(entry.name);
        // Tested before "In", because names such as InOutQuad begin with "In" as well.
        if (name.rfind("InOut", 0) == 0) {
            const std::string family = name.substr(5);
            Ease in{};
            ASSERT_TRUE(EnumFromName("In" + family, in)) << name;
            // Back and Elastic use their own overshoot and period in the in-out form.
            const bool composed = family != "Back" && family != "Elastic";
            for (float t = 0.05f; t < 1; t += 0.05f) {
                // The curve is symmetric about its middle point, so values at equal distances from
                // both ends add up to 1.
                EXPECT_NEAR(Evaluate(entry.value, t) + Evaluate(entry.value, 1 - t), 1, tolerance)
                    << name << " " << t;
                if (composed && t < 0.5f) {
                    // The first half is the In form at double speed and half height. For Quad at
                    // 0.25: 0.5² / 2 = 0.125.
                    EXPECT_NEAR(Evaluate(entry.value, t), Evaluate(in, 2 * t) / 2, tolerance)
                        << name << " " << t;
                }
            }
        } else if (name.rfind("In", 0) == 0) {
            Ease out{};
            ASSERT_TRUE(EnumFromName("Out" + name.substr(2), out)) << name;
            for (float t = 0.05f; t < 1; t += 0.05f) {
                // Out is In turned around: for Quad at 0.5, 0.25 = 1 − 0.75. This also covers the
                // Out eases, which have no branch of their own.
                EXPECT_NEAR(Evaluate(entry.value, t), 1 - Evaluate(out, 1 - t), tolerance)
                    << name << " " << t;
            }
        }
    }
}

} // namespace
} // namespace floorbound
