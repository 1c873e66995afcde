/*
 * Turns the interface's quads into textured triangles and draws them in list order. Draw first
 * frees textures of released images, then converts quads to vertices while TextureFor finds or
 * uploads their images, and finally sends one buffer and draws it batch by batch. Shape, fill and
 * clip values are repeated in the vertices, so only a change of texture starts a new batch. The
 * image cache is keyed by address and holds weak references, so it never keeps an image alive.
 */
#include "engine/render/InterfacePass.h"

#include "engine/core/EngineLog.h"

#include <cassert>
#include <cstddef>

namespace floorbound {

namespace {

// Maps drawable pixels to clip space: on a screen 800 wide, x = 200 gives 200 / 800 * 2 - 1 =
// -0.5. Both spaces have y growing upwards, so nothing is flipped here.
const char* const vertexSource = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 local;
layout(location = 2) in vec2 halfSize;
layout(location = 3) in vec2 uv;
layout(location = 4) in vec4 colour;
layout(location = 5) in vec4 shape;
layout(location = 6) in vec4 fill;
layout(location = 7) in vec4 clip;
uniform vec2 screenSize;
out vec2 fragmentLocal;
out vec2 fragmentUv;
out vec4 fragmentTint;
flat out vec2 quadHalfSize;
flat out vec4 quadShape;
flat out vec4 quadFill;
flat out vec4 quadClip;
void main() {
    fragmentLocal = local;
    fragmentUv = uv;
    fragmentTint = colour;
    quadHalfSize = halfSize;
    quadShape = shape;
    quadFill = fill;
    quadClip = clip;
    gl_Position = vec4(position / screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes as numbered by InterfaceShape (solid, rounded rectangle, circle, ring) and fills by
// InterfaceFill (none, horizontal, vertical, radial). Distances are in pixels, negative inside.
const char* const fragmentSource = R"(#version 330 core
in vec2 fragmentLocal;
in vec2 fragmentUv;
in vec4 fragmentTint;
flat in vec2 quadHalfSize;
flat in vec4 quadShape;
flat in vec4 quadFill;
flat in vec4 quadClip;
uniform sampler2D image;
out vec4 fragmentColour;
float RoundedBox(vec2 point, vec2 halfSize, float radius) {
    vec2 corner = abs(point) - halfSize + radius;
    return length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - radius;
}
float Ellipse(vec2 point, vec2 halfSize) {
    float scaled = length(point / halfSize);
    float gradient = length(point / (halfSize * halfSize));
    return gradient > 0.0 ? scaled * (scaled - 1.0) / gradient : -min(halfSize.x, halfSize.y);
}
void main() {
    if (gl_FragCoord.x < quadClip.x || gl_FragCoord.y < quadClip.y || gl_FragCoord.x >= quadClip.z ||
        gl_FragCoord.y >= quadClip.w) {
        discard;
    }
    int shape = int(quadShape.x + 0.5);
    float distance = -1.0;
    if (shape == 1) {
        distance = RoundedBox(fragmentLocal, quadHalfSize, min(quadShape.y, min(quadHalfSize.x, quadHalfSize.y)));
    } else if (shape == 2) {
        distance = Ellipse(fragmentLocal, quadHalfSize);
    } else if (shape == 3) {
        float outline = Ellipse(fragmentLocal, quadHalfSize);
        distance = max(outline, -outline - quadShape.z);
    }
    float coverage = clamp(0.5 - distance, 0.0, 1.0);
    int fill = int(quadFill.x + 0.5);
    if (fill != 0) {
        float along;
        if (fill == 1) {
            along = (fragmentLocal.x + quadHalfSize.x) / (2.0 * quadHalfSize.x);
        } else if (fill == 2) {
            along = (fragmentLocal.y + quadHalfSize.y) / (2.0 * quadHalfSize.y);
        } else {
            // Clockwise from the top.
            along = atan(fragmentLocal.x, fragmentLocal.y) / 6.28318531;
            along += along < 0.0 ? 1.0 : 0.0;
        }
        if (quadFill.z > 0.5) {
            along = 1.0 - along;
        }
        if (along > quadFill.y) {
            discard;
        }
    }
    fragmentColour = fragmentTint * texture(image, fragmentUv);
    fragmentColour.a *= coverage;
    if (fragmentColour.a <= 0.0) {
        discard;
    }
}
)";

// Leaves the new texture bound, which both callers rely on for the upload that follows. The linear
// minifying filter matters because the default one expects mipmaps, and without them the texture
// would be incomplete. Clamping stops the opposite edge from bleeding in at uv 0 and 1.
GLuint CreateTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

} // namespace

InterfacePass::InterfacePass()
    : program("interface", vertexSource, fragmentSource), screenSizeLocation(program.Uniform("screenSize")) {
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // Works on the bound vertex array and buffer. The indices passed below must match the layout
    // locations in the vertex shader, and the sizes its vector types.
    const auto attribute = [](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, local));
    attribute(2, 2, offsetof(Vertex, halfSize));
    attribute(3, 2, offsetof(Vertex, uv));
    attribute(4, 4, offsetof(Vertex, colour));
    attribute(5, 4, offsetof(Vertex, shape));
    attribute(6, 4, offsetof(Vertex, fill));
    attribute(7, 4, offsetof(Vertex, clip));
    glBindVertexArray(0);

    // One white pixel: multiplying by it leaves the tint unchanged, so quads without an image go
    // through the same shader and can batch together.
    whiteTexture = CreateTexture();
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

InterfacePass::~InterfacePass() {
    for (auto& [key, cached] : images) {
        glDeleteTextures(1, &cached.texture);
    }
    glDeleteTextures(1, &whiteTexture);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &vertexBuffer);
}

// Looks the image up by address, then confirms through the weak reference that it is still the
// same object. Uploads only when the object, its version or its size calls for it; a result of 0
// tells Draw to skip the quad.
GLuint InterfacePass::TextureFor(const InterfaceQuad& quad) {
    const InterfaceImage* image = quad.image.get();
    if (!image) {
        return whiteTexture;
    }
    if (image->width <= 0 || image->height <= 0) {
        return 0; // an empty label draws nothing
    }
    // Widened before multiplying, so large dimensions do not overflow int.
    const std::size_t needed =
        static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4;
    // Where asserts are compiled out, the quad is skipped instead; uploading would read past the
    // end of the vector.
    if (image->pixels.size() < needed) {
        assert(false && "an interface image has fewer pixels than its size");
        return 0;
    }
    // A first lookup inserts an empty entry: its weak reference counts as expired and its texture
    // is 0, so it falls through to a full upload.
    CachedImage& cached = images[image];
    // The same address may hold a new image once the old one is gone.
    const bool sameImage = !cached.image.expired() && cached.image.lock() == quad.image;
    if (sameImage && cached.version == image->version && cached.texture) {
        return cached.texture;
    }
    if (!cached.texture) {
        cached.texture = CreateTexture();
    }
    glBindTexture(GL_TEXTURE_2D, cached.texture);
    // RGBA rows are a multiple of 4 bytes long, 12 for a width of 3, so this alignment expects no
    // padding between rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // With the same image at the same size the existing storage is overwritten; otherwise new
    // storage is allocated under the same texture name.
    if (sameImage && cached.width == image->width && cached.height == image->height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image->width, image->height, GL_RGBA, GL_UNSIGNED_BYTE,
                        image->pixels.data());
    } else {
        // Rows from the top go in first, so v = 0 samples the image's top row as the list says.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image->pixels.data());
    }
    cached.image = quad.image;
    cached.version = image->version;
    cached.width = image->width;
    cached.height = image->height;
    return cached.texture;
}

// Compares no addresses and never follows the key, which may dangle by now. A texture therefore
// outlives its image until the next Draw.
void InterfacePass::ForgetReleasedImages() {
    for (auto entry = images.begin(); entry != images.end();) {
        if (entry->second.image.expired()) {
            glDeleteTextures(1, &entry->second.texture);
            // erase returns the following entry, so the loop steps forward only in the other
            // branch.
            entry = images.erase(entry);
        } else {
            ++entry;
        }
    }
}

void InterfacePass::Draw(const InterfaceDrawList& list, glm::ivec2 screenSize) {
    // Runs before the early return, so textures are freed even while the interface is empty.
    ForgetReleasedImages();
    if (list.quads.empty() || !program.IsValid()) {
        return;
    }
    vertices.clear();
    batches.clear();
    for (const InterfaceQuad& quad : list.quads) {
        // Besides skipping invisible quads, this keeps halfSize above zero, and the fragment
        // shader divides by it.
        if (quad.maximum.x <= quad.minimum.x || quad.maximum.y <= quad.minimum.y) {
            continue;
        }
        const GLuint texture = TextureFor(quad);
        if (!texture) {
            continue;
        }
        const glm::vec2 centre = (quad.minimum + quad.maximum) * 0.5f;
        const glm::vec2 halfSize = (quad.maximum - quad.minimum) * 0.5f;
        const bool clipped =
            quad.clipMaximum.x > quad.clipMinimum.x && quad.clipMaximum.y > quad.clipMinimum.y;
        // Without a clip the bounds lie far beyond any screen, so the shader's test needs no
        // special case.
        const glm::vec4 clip =
            clipped ? glm::vec4(quad.clipMinimum, quad.clipMaximum) : glm::vec4(-1e9f, -1e9f, 1e9f, 1e9f);
        // The ring thickness is measured inwards from the outline. With thickness 4, a pixel 1
        // inside gets max(-1, 1 - 4) = -1 and is covered; one 6 inside gets max(-6, 6 - 4) = 2 and
        // is cut away.
        const glm::vec4 shape(static_cast<float>(quad.shape), quad.cornerRadius, quad.ringThickness, 0);
        // For a horizontal fill of 0.25 on a quad 100 pixels wide, a pixel 80 from the left has
        // 0.8 along and is dropped. Filled from the end it becomes 0.2 and stays.
        const glm::vec4 fill(static_cast<float>(quad.fill), quad.fillAmount, quad.fillFromEnd ? 1 : 0, 0);
        const auto corner = [&](float x, float y) {
            const glm::vec2 position(x ? quad.maximum.x : quad.minimum.x,
                                     y ? quad.maximum.y : quad.minimum.y);
            // v grows downwards in the image: the top edge takes the minimum v.
            const glm::vec2 uv(x ? quad.uvMaximum.x : quad.uvMinimum.x,
                               y ? quad.uvMinimum.y : quad.uvMaximum.y);
            return Vertex{position, position - centre, halfSize, uv, quad.colour, shape, fill, clip};
        };
        const Vertex bottomLeft = corner(0, 0);
        const Vertex bottomRight = corner(1, 0);
        const Vertex topRight = corner(1, 1);
        const Vertex topLeft = corner(0, 1);
        // Only neighbours are merged, since regrouping by texture would break the back-to-front
        // order. Quads with textures A, A, B, A give three batches starting at vertices 0, 12 and
        // 18.
        if (batches.empty() || batches.back().texture != texture) {
            batches.push_back({texture, static_cast<GLsizei>(vertices.size()), 0});
        }
        vertices.insert(vertices.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
        batches.back().count += 6;
    }
    if (vertices.empty()) {
        return;
    }
    program.Use();
    glUniform2f(screenSizeLocation, static_cast<float>(screenSize.x), static_cast<float>(screenSize.y));
    // This class never sets the image sampler, whose initial value is unit 0, so the batch
    // textures must be bound there.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    for (const Batch& batch : batches) {
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
    }
    glBindVertexArray(0);
}

} // namespace floorbound
