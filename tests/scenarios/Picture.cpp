/*
 * Decodes an image file with stb_image, asking for three channels whatever the file holds, and
 * copies the pixels before freeing them; failure leaves the vector empty.
 */
#include "Picture.h"

#include <stb_image.h>

namespace floorbound::testing {

Picture ReadPicture(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3);
    if (pixels) {
        picture.rgb.assign(pixels, pixels + static_cast<std::size_t>(picture.width) * picture.height * 3);
        stbi_image_free(pixels);
    }
    return picture;
}

} // namespace floorbound::testing
