#pragma once

#include <glm/glm.hpp>

#include <filesystem>
#include <vector>

namespace floorbound::testing {

// A PNG the game wrote, as RGB pixels with rows from the top (as the file stores them).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    glm::ivec3 At(int x, int y) const {
        const std::size_t offset = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 3;
        return {rgb[offset], rgb[offset + 1], rgb[offset + 2]};
    }
    // How many pixels of the rectangle [minimum, maximum) pass the test.
    template <class Test> int CountIn(glm::ivec2 minimum, glm::ivec2 maximum, Test&& test) const {
        int count = 0;
        for (int y = minimum.y; y < maximum.y; ++y) {
            for (int x = minimum.x; x < maximum.x; ++x) {
                count += test(At(x, y)) ? 1 : 0;
            }
        }
        return count;
    }
};

// The picture in the file; an empty one (width 0) when it cannot be read.
Picture ReadPicture(const std::filesystem::path& file);

} // namespace floorbound::testing
