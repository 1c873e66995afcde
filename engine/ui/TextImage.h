#pragma once

#include "engine/render/InterfaceDrawList.h"
#include "engine/ui/FontLibrary.h"

#include <string>
#include <vector>

namespace floorbound {

// Draws lines of text into `image` as a white coverage mask (the quad's colour tints it), each line
// placed across the widest one by `horizontalFraction` (0 left, 0.5 centred, 1 right) and
// `lineHeight` pixels below the one before. With `outline` above 0 the glyphs are grown by that many
// pixels (the outline's mask) and the image is 2 × outline larger each way. Bumps the image's version.
// Returns false, leaving an empty image, when the font is missing or there is nothing to draw.
bool DrawTextImage(FontLibrary& fonts, const std::vector<std::string>& lines, FontStyle style, int pixelSize,
                   int outline, float horizontalFraction, InterfaceImage& image);

} // namespace floorbound
