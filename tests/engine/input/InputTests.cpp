#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace floorbound {
namespace {

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& message) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << message;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << message;
}

TEST(Input, TheDirectionKeysSteerAndAddToThePlatformsStick) {
    struct Case {
        std::vector<const char*> keys;
        glm::vec2 platformStick;
        glm::vec2 stick;
    };
    constexpr float diagonal = 0.70710678f;
    const Case cases[] = {
        {{"W"}, {0, 0}, {0, 1}},
        {{"Down"}, {0, 0}, {0, -1}},
        {{"A", "Up"}, {0, 0}, {-diagonal, diagonal}},
        {{"W", "Up"}, {0, 0}, {0, 1}},         // two keys for one direction are not faster
        {{"W", "S"}, {0, 0}, {0, 0}},          // opposite keys cancel
        {{"W", "Up", "Down"}, {0, 0}, {0, 0}}, // however many keys each side has
        {{"D"}, {0, 1}, {diagonal, diagonal}}, // with the platform's stick, no longer than 1
        {{"D"}, {-1, 0}, {0, 0}},
        {{"Q", "Space"}, {0.5f, 2}, {0.5f, 1}}, // other keys leave the platform's stick as it is
    };
    for (const Case& testCase : cases) {
        Input input;
        input.SetStick(testCase.platformStick);
        std::string name;
        for (const char* key : testCase.keys) {
            input.PressKey(key);
            name += std::string(key) + " ";
        }
        ExpectNear(input.Stick(), testCase.stick, name);
    }
}

TEST(Input, TheKeysStopSteeringWhenReleased) {
    Input input;
    input.PressKey("Right");
    input.PressKey("S");
    input.ReleaseKey("S");
    ExpectNear(input.Stick(), {1, 0}, "one key still held");
    input.ReleaseKey("Right");
    ExpectNear(input.Stick(), {0, 0}, "none held");
}

} // namespace
} // namespace floorbound
