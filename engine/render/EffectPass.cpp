/*
 * Draws a list of effect vertices as blended triangles, using one shader program, one vertex array
 * and one buffer. The constructor records the vertex layout once; after that Draw refills the
 * buffer and issues a single call, so triangles blend in the order of the vector. Colour, outline
 * coordinate and shape number travel with the vertices, which lets different outlines share that
 * call. Outlines are cut by lowering alpha in the fragment shader, so soft rims show only if the
 * caller has turned blending on.
 */
#include "engine/render/EffectPass.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

namespace floorbound {

namespace {

// Shape is passed flat, so one vertex decides it for the whole triangle and the three must agree.
// Adding 0.5 before the cast rounds to the nearest number: 1.9999 still becomes 2.
const char* const vertexSource = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec3 shapeCoordinate;
uniform mat4 viewProjection;
out vec4 vertexColour;
out vec2 outlineCoordinate;
flat out int shape;
void main() {
    vertexColour = colour;
    outlineCoordinate = shapeCoordinate.xy;
    shape = int(shapeCoordinate.z + 0.5);
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// Outlines as numbered by BillboardShape (0 square, 1 circle, 2 soft circle) and 3, a floor shadow.
const char* const fragmentSource = R"(#version 330 core
in vec4 vertexColour;
in vec2 outlineCoordinate;
flat in int shape;
out vec4 fragmentColour;
void main() {
    float alpha = vertexColour.a;
    float radius = length(outlineCoordinate);
    if (shape == 1) {
        float edge = max(fwidth(radius), 1e-4);
        alpha *= clamp((1.0 - radius) / edge + 0.5, 0.0, 1.0);
    } else if (shape == 2) {
        float falloff = clamp(1.0 - radius * radius, 0.0, 1.0);
        alpha *= falloff * falloff;
    } else if (shape == 3) {
        alpha *= 1.0 - smoothstep(0.35, 1.0, radius);
    }
    if (alpha <= 0.0) {
        discard;
    }
    fragmentColour = vec4(vertexColour.rgb, alpha);
}
)";

} // namespace

EffectPass::EffectPass()
    : program("effect", vertexSource, fragmentSource),
      viewProjectionLocation(program.Uniform("viewProjection")) {
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    // glVertexAttribPointer captures the buffer bound at that moment, so this bind has to come
    // before the attribute setup below.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    constexpr GLsizei stride = sizeof(EffectVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, colour)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, shapeCoordinate)));
    glBindVertexArray(0);
}

EffectPass::~EffectPass() {
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &vertexBuffer);
}

void EffectPass::Draw(const std::vector<EffectVertex>& vertices, const glm::mat4& viewProjection) {
    if (vertices.empty() || !program.IsValid()) {
        return;
    }
    program.Use();
    glUniformMatrix4fv(viewProjectionLocation, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // Replaces the whole store; the vertex array refers to the buffer by name, so its attribute
    // pointers stay valid whatever the new size.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(EffectVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
}

} // namespace floorbound
