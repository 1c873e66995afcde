#pragma once

#include "engine/render/InterfaceDrawList.h"
#include "engine/render/ShaderProgram.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace floorbound {

// Draws the interface's quads over the frame in drawable pixels, back to front: shapes and fills are
// cut out per pixel, images multiply the colour. An image is uploaded once and again only when its
// version changes; textures of images nobody holds any more are freed.
class InterfacePass {
public:
    InterfacePass();
    ~InterfacePass();
    InterfacePass(const InterfacePass&) = delete;
    InterfacePass& operator=(const InterfacePass&) = delete;

    // Blending and depth state are the caller's.
    void Draw(const InterfaceDrawList& list, glm::ivec2 screenSize);
    // Textures currently held for images; for tests.
    std::size_t CachedImageCount() const { return images.size(); }

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 local; // pixels from the quad's centre
        glm::vec2 halfSize;
        glm::vec2 uv;
        glm::vec4 colour;
        glm::vec4 shape; // shape, corner radius, ring thickness
        glm::vec4 fill;  // direction, amount, from the end
        glm::vec4 clip;  // minimum x, minimum y, maximum x, maximum y
    };
    struct CachedImage {
        std::weak_ptr<const InterfaceImage> image;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        GLuint texture = 0;
    };
    struct Batch {
        GLuint texture;
        GLsizei first;
        GLsizei count;
    };

    // The texture to draw the quad's image with (white without one), or 0 when it cannot be drawn.
    GLuint TextureFor(const InterfaceQuad& quad);
    void ForgetReleasedImages();

    ShaderProgram program;
    GLint screenSizeLocation;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint whiteTexture = 0;
    std::unordered_map<const InterfaceImage*, CachedImage> images;
    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
};

} // namespace floorbound
