/*
 * Checks animation curves: evaluating between, at and outside their keys, and sorting the keys
 * when they are loaded or when Sort is called. Evaluation needs keys in time order, so the loading
 * test feeds them shuffled through Fields and then evaluates. Keys that share a time must keep
 * their order, because that is how a curve jumps.
 */
#include "engine/math/Curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace floorbound {
namespace {

struct EvaluationCase {
    const char* name;
    Curve curve;
    float time;
    float expected;
};

TEST(Curve, EvaluatesHermiteBetweenKeysAndHoldsOutside) {
    // Value 1 rising at slope 2, to value 3 arriving at slope -1, over 2 time units. Halfway the Hermite
    // weights are 1/2, 1/8, 1/2, -1/8: 0.5·1 + 0.125·2·2 + 0.5·3 − 0.125·2·(−1) = 2.75.
    const Curve shaped{{Keyframe{0, 1, 0, 2}, Keyframe{2, 3, -1, 0}}};
    // Straight pieces 0 → 10 → 0: checks that the right segment is picked.
    const Curve peak{{Keyframe{0, 0, 0, 10}, Keyframe{1, 10, 10, -5}, Keyframe{3, 0, -5, 0}}};
    // An infinite tangent turns the segment into a step: it stays at 4 until the key at time 1.
    const Curve step{{Keyframe{0, 4, 0, std::numeric_limits<float>::infinity()}, Keyframe{1, 8, 0, 0}}};
    // For the easing row, 0.5 is a quarter of the way from 0 to 2. With flat tangents the share is
    // 3·0.25² − 2·0.25³ = 0.15625, and times 10 that is 1.5625. A line without duration acts as a
    // jump: 0 before time 1, and 5 from time 1 on.
    const EvaluationCase cases[] = {
        {"before the first key", shaped, -1, 1},
        {"at the first key", shaped, 0, 1},
        {"between keys", shaped, 1, 2.75f},
        {"at the last key", shaped, 2, 3},
        {"after the last key", shaped, 5, 3},
        {"first segment", peak, 0.5f, 5},
        {"at a middle key", peak, 1, 10},
        {"second segment", peak, 2, 5},
        {"flat tangents ease", Curve::EaseInOut(0, 0, 2, 10), 0.5f, 1.5625f},
        {"one key", Curve::Constant(4), -10, 4},
        {"one key after it", Curve::Constant(4), 10, 4},
        {"no keys", Curve{}, 0.5f, 0},
        {"linear", Curve::Linear(0, 2, 4, 10), 1, 4},
        {"linear given backwards", Curve::Linear(4, 10, 0, 2), 1, 4},
        {"infinite tangent holds", step, 0.9f, 4},
        {"linear with no duration before", Curve::Linear(1, 0, 1, 5), 0.5f, 0},
        {"linear with no duration after", Curve::Linear(1, 0, 1, 5), 1, 5},
    };
    for (const EvaluationCase& row : cases) {
        EXPECT_NEAR(row.curve.Evaluate(row.time), row.expected, 1e-5f) << row.name;
    }
}

// Reads "keys" in the order a content file lists them and records every field name it is shown.
struct ReverseOrderLoader {
    std::vector<std::string> names;
    void operator()(const char* name, std::vector<Keyframe>& keys) {
        names.emplace_back(name);
        // The times run 2, 0, 1, so the curve is right afterwards only if its Fields sorts once
        // the visitor has returned.
        keys = {Keyframe{2, 20, 0, 0}, Keyframe{0, 0, 0, 0}, Keyframe{1, 10, 0, 0}};
        for (Keyframe& key : keys) {
            key.Fields(*this);
        }
    }
    // Records the name and leaves the value alone, so the keys set above survive the visit.
    void operator()(const char* name, float&) { names.emplace_back(name); }
};

TEST(Curve, LoadingThroughFieldsSortsTheKeys) {
    Curve curve;
    ReverseOrderLoader loader;
    curve.Fields(loader);
    ASSERT_EQ(curve.keys.size(), 3u);
    EXPECT_EQ(curve.keys[0].time, 0);
    EXPECT_EQ(curve.keys[2].time, 2);
    EXPECT_NEAR(curve.Evaluate(1), 10, 1e-5f);
    // The names are the content format.
    EXPECT_EQ(loader.names[0], "keys");
    // Entries 1 to 4 come from the first key visited; the other two keys repeat the same four
    // names.
    EXPECT_EQ(loader.names[1], "time");
    EXPECT_EQ(loader.names[2], "value");
    EXPECT_EQ(loader.names[3], "inTangent");
    EXPECT_EQ(loader.names[4], "outTangent");
}

TEST(Curve, KeysAtTheSameTimeKeepTheirOrderAsAJump) {
    // Two keys lie at time 1, with 5 listed before 7. A sort that is not stable could swap them
    // and reverse the jump.
    Curve curve{{Keyframe{1, 5, 0, 0}, Keyframe{0, 0, 0, 0}, Keyframe{1, 7, 0, 0}, Keyframe{2, 7, 0, 0}}};
    curve.Sort();
    EXPECT_EQ(curve.keys[1].value, 5);
    EXPECT_EQ(curve.keys[2].value, 7);
    EXPECT_NEAR(curve.Evaluate(0.999f), 5, 1e-3f);
    // At the shared time itself the later key counts, so the curve reads 5 just before time 1 and
    // 7 exactly on it.
    EXPECT_EQ(curve.Evaluate(1), 7);
}

} // namespace
} // namespace floorbound
