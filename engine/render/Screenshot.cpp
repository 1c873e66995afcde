/*
 * Reads the current framebuffer back from OpenGL and writes it as a PNG, so the context must be
 * current. `error` is set only on failure.
 */
#include "engine/render/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace floorbound {

bool WriteScreenshot(const std::filesystem::path& file, glm::ivec2 size, std::string& error) {
    if (size.x <= 0 || size.y <= 0) {
        error = "cannot take a screenshot of a window with no size";
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(size.x) * 3;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(size.y));
    // Rows are packed without padding to match rowBytes. With the default alignment of 4, a 5
    // pixel row would take 16 bytes instead of 15 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL reads rows from the bottom up; the file starts at the top.
    std::vector<std::uint8_t> flipped(pixels.size());
    // With a height of 4, row 0 goes to row 3 and row 3 to row 0.
    for (std::size_t row = 0; row < static_cast<std::size_t>(size.y); ++row) {
        std::copy_n(pixels.data() + row * rowBytes, rowBytes,
                    flipped.data() + (static_cast<std::size_t>(size.y) - 1 - row) * rowBytes);
    }
    if (!stbi_write_png(file.c_str(), size.x, size.y, 3, flipped.data(), static_cast<int>(rowBytes))) {
        error = "cannot write the screenshot " + file.string();
        return false;
    }
    return true;
}

} // namespace floorbound
