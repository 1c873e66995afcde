/*
 * Draws lists of meshes with instancing, merging neighbouring entries that share geometry and
 * mirroring into one call. Draw copies the instances into one streamed buffer in list order, then
 * points the instance attributes at the start of each run. Mesh builds geometry on first use and
 * keeps it on the GPU until the pass is destroyed. List order is preserved, so transparent meshes
 * blend as given, and a list grouped by mesh needs fewer calls. Depth and blending belong to the
 * caller, while culling is set here and left off.
 */
#include "engine/render/MeshPass.h"

#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <cstddef>

namespace floorbound {

namespace {

// A scale of (2, 1, 1) shows why normals need the cofactor matrix, here diag(1, 2, 2). The normal
// (1, 1, 0) becomes (1, 2, 0), still perpendicular to the tangent (1, -1, 0), which becomes (2,
// -1, 0). The result is not unit length; the fragment shader normalises it.
const char* const vertexSource = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 modelColumn0;
layout(location = 3) in vec4 modelColumn1;
layout(location = 4) in vec4 modelColumn2;
layout(location = 5) in vec4 modelColumn3;
layout(location = 6) in vec4 baseColour;
layout(location = 7) in vec4 emissiveAndUnlit;
uniform mat4 viewProjection;
out vec3 worldPosition;
out vec3 worldNormal;
flat out vec4 colour;
flat out vec4 emission;
void main() {
    mat4 model = mat4(modelColumn0, modelColumn1, modelColumn2, modelColumn3);
    vec4 world = model * vec4(position, 1.0);
    // The cofactor matrix keeps normals perpendicular under non-uniform scale without an inverse per
    // vertex; the determinant's sign undoes the flip of a mirroring scale.
    mat3 linear = mat3(model);
    mat3 cofactor = mat3(cross(linear[1], linear[2]), cross(linear[2], linear[0]), cross(linear[0], linear[1]));
    float handedness = dot(linear[0], cofactor[0]) < 0.0 ? -1.0 : 1.0;
    worldPosition = world.xyz;
    worldNormal = handedness * (cofactor * normal);
    colour = baseColour;
    emission = emissiveAndUnlit;
    gl_Position = viewProjection * world;
}
)";

// Ambient light is weighted 1 for a normal pointing up, 0.75 sideways and 0.5 down. For two-sided
// meshes the normal is turned towards the camera first, so the back is lit as a face of its own.
// An emission.w of 0.5 or more skips lighting altogether.
const char* const fragmentSource = R"(#version 330 core
in vec3 worldPosition;
in vec3 worldNormal;
flat in vec4 colour;
flat in vec4 emission;
uniform vec3 towardsLight;
uniform vec3 lightColour;
uniform vec3 ambientColour;
uniform vec3 cameraPosition;
uniform bool twoSided;
out vec4 fragmentColour;
void main() {
    vec3 surface = colour.rgb;
    if (emission.w < 0.5) {
        vec3 normal = normalize(worldNormal);
        if (twoSided && dot(normal, cameraPosition - worldPosition) < 0.0) {
            normal = -normal;
        }
        float direct = max(dot(normal, towardsLight), 0.0);
        // More ambient light from the sky than from the floor gives shapes their volume.
        float sky = 0.75 + 0.25 * normal.y;
        surface *= ambientColour * sky + lightColour * direct;
    }
    fragmentColour = vec4(surface + emission.rgb, colour.a);
}
)";

// Locations 2 to 7: four model columns, the base colour, then emissive and unlit. These must stay
// in step with the layout in the vertex shader.
constexpr GLuint firstInstanceAttribute = 2;
constexpr GLuint instanceAttributeCount = 6;

} // namespace

MeshPass::MeshPass()
    : program("mesh", vertexSource, fragmentSource),
      viewProjectionLocation(program.Uniform("viewProjection")),
      towardsLightLocation(program.Uniform("towardsLight")),
      lightColourLocation(program.Uniform("lightColour")),
      ambientColourLocation(program.Uniform("ambientColour")),
      cameraPositionLocation(program.Uniform("cameraPosition")),
      twoSidedLocation(program.Uniform("twoSided")) {
    glGenBuffers(1, &instanceBuffer);
}

MeshPass::~MeshPass() {
    for (auto& [key, mesh] : meshes) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
    glDeleteBuffers(1, &instanceBuffer);
}

// Returns the cached geometry for a draw, building it if needed. Building changes the bound array
// buffer and unbinds the vertex array, so callers must bind what they need afterwards.
const MeshPass::GpuMesh& MeshPass::Mesh(const MeshDraw& draw) {
    // The inner radius is rounded to thousandths, so 0.5004 and 0.5 share key 500 and float noise
    // does not create new meshes.
    const MeshKey key{draw.mesh, static_cast<int>(std::lround(draw.ringInnerRadius * 1000))};
    if (const auto found = meshes.find(key); found != meshes.end()) {
        return found->second;
    }
    // Built from the rounded radius, so the geometry does not depend on which of several close
    // values came first.
    const MeshData data = BuildPrimitiveMesh(draw.mesh, static_cast<float>(key.second) / 1000);
    std::vector<float> interleaved;
    interleaved.reserve(data.positions.size() * 6);
    // Six floats per vertex, position then normal, so there must be at least as many normals as
    // positions.
    for (std::size_t index = 0; index < data.positions.size(); ++index) {
        interleaved.insert(interleaved.end(),
                           {data.positions[index].x, data.positions[index].y, data.positions[index].z,
                            data.normals[index].x, data.normals[index].y, data.normals[index].z});
    }
    GpuMesh mesh;
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    mesh.flat = IsFlat(draw.mesh);
    glGenVertexArrays(1, &mesh.vertexArray);
    glBindVertexArray(mesh.vertexArray);
    glGenBuffers(1, &mesh.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glGenBuffers(1, &mesh.indexBuffer);
    // The index buffer binding is stored in the vertex array, so this must happen while that array
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    // Only the enabling and the step of one per instance are fixed here. The pointers are left to
    // Draw, because their offset changes with the run.
    for (GLuint attribute = firstInstanceAttribute;
         attribute < firstInstanceAttribute + instanceAttributeCount; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribDivisor(attribute, 1);
    }
    glBindVertexArray(0);
    // Draw holds this reference while later calls may insert more meshes, so the container must
    // keep its elements in place on insertion.
    return meshes.emplace(key, mesh).first->second;
}

void MeshPass::Draw(const std::vector<MeshDraw>& draws, const RenderFrame& frame) {
    if (draws.empty() || !program.IsValid()) {
        return;
    }
    // Instances keep the order of the draws, so an index into one is valid for the other.
    instances.clear();
    for (const MeshDraw& draw : draws) {
        instances.push_back(draw.instance);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // A fresh store each time, so the driver need not wait for the previous frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                 instances.data(), GL_STREAM_DRAW);

    program.Use();
    glUniformMatrix4fv(viewProjectionLocation, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    glUniform3fv(towardsLightLocation, 1, glm::value_ptr(frame.towardsLight));
    glUniform3fv(lightColourLocation, 1, glm::value_ptr(frame.lightColour));
    glUniform3fv(ambientColourLocation, 1, glm::value_ptr(frame.ambientColour));
    glUniform3fv(cameraPositionLocation, 1, glm::value_ptr(frame.cameraPosition));

    std::size_t first = 0;
    while (first < draws.size()) {
        const GpuMesh& mesh = Mesh(draws[first]);
        const bool mirrored = draws[first].mirrored;
        std::size_t end = first + 1;
        // Equal keys yield the same cached element, so comparing addresses compares geometry.
        // Draws A, A, B and a mirrored B form the runs 0-1, 2 and 3.
        while (end < draws.size() && &Mesh(draws[end]) == &mesh && draws[end].mirrored == mirrored) {
            ++end;
        }
        glBindVertexArray(mesh.vertexArray);
        // Needed for each run: Mesh may have bound another buffer, and the pointers below capture
        // whichever is bound.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // OpenGL 3.3 has no base instance parameter for draw calls, so a run is selected by
        // shifting the attribute pointers to its first instance.
        const std::size_t offset = first * sizeof(MeshInstance);
        for (GLuint column = 0; column < 4; ++column) {
            glVertexAttribPointer(firstInstanceAttribute + column, 4, GL_FLOAT, GL_FALSE,
                                  sizeof(MeshInstance),
                                  reinterpret_cast<const void*>(offset + offsetof(MeshInstance, model) +
                                                                column * sizeof(glm::vec4)));
        }
        glVertexAttribPointer(firstInstanceAttribute + 4, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<const void*>(offset + offsetof(MeshInstance, baseColour)));
        glVertexAttribPointer(
            firstInstanceAttribute + 5, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
            reinterpret_cast<const void*>(offset + offsetof(MeshInstance, emissiveAndUnlit)));
        glUniform1i(twoSidedLocation, mesh.flat ? 1 : 0);
        // The far side of a closed shape is never seen; skipping it halves the triangles drawn. The
        // world is left-handed and the view keeps it so: a face wound anticlockwise about its outward
        // normal turns clockwise on screen.
        if (mesh.flat) {
            // A flat mesh has no far side to hide, so it is drawn from both sides and twoSided
            // corrects its lighting.
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            // A mirroring transform reverses the winding on screen, which is why mirrored draws
            // cannot share a run with unmirrored ones.
            glFrontFace(mirrored ? GL_CCW : GL_CW);
        }
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - first));
        first = end;
    }
    // The effect and interface passes do not touch culling themselves; left on, it could drop
    // their triangles.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

} // namespace floorbound
