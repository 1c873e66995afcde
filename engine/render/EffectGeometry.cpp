/*
 * Turns shadows, billboards and trails into triangles appended to the caller's list, three
 * vertices each and without indices. Shadows and billboards share one quad builder, while a trail
 * becomes a chain of quads joined at its points. Vertices already in the list stay, so many
 * effects can gather in one list.
 */
#include "engine/render/EffectGeometry.h"

#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace floorbound {

namespace {

// Two triangles spanning centre ± halfAxisX ± halfAxisY; the outline is cut out when drawn.
void AppendQuad(std::vector<EffectVertex>& vertices, const glm::vec3& centre, const glm::vec3& halfAxisX,
                const glm::vec3& halfAxisY, const glm::vec4& colour, float outline) {
    // Corner coordinates run from -1 to 1 whatever the quad's size, so an outline can be cut from
    // them alone; the third value selects which.
    const auto corner = [&](float x, float y) {
        return EffectVertex{centre + halfAxisX * x + halfAxisY * y, colour, {x, y, outline}};
    };
    const EffectVertex bottomLeft = corner(-1, -1);
    const EffectVertex bottomRight = corner(1, -1);
    const EffectVertex topRight = corner(1, 1);
    const EffectVertex topLeft = corner(-1, 1);
    vertices.insert(vertices.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
}

} // namespace

void AppendShadow(std::vector<EffectVertex>& vertices, const glm::vec3& centre, float radius, float opacity) {
    // The half axes follow world x and z, so the quad lies flat instead of facing the camera.
    AppendQuad(vertices, centre, {radius, 0, 0}, {0, 0, radius}, {0, 0, 0, opacity}, shadowOutline);
}

void AppendBillboard(std::vector<EffectVertex>& vertices, const Billboard& billboard,
                     const glm::vec3& cameraRight, const glm::vec3& cameraUp) {
    const float cosine = std::cos(billboard.rotation);
    const float sine = std::sin(billboard.rotation);
    // Turns the camera's axes within the screen plane: at a quarter turn, across becomes cameraUp
    // and along becomes minus cameraRight, which is anticlockwise.
    const glm::vec3 across = cameraRight * cosine + cameraUp * sine;
    const glm::vec3 along = cameraUp * cosine - cameraRight * sine;
    AppendQuad(vertices, billboard.position, across * (billboard.size.x * 0.5f),
               along * (billboard.size.y * 0.5f), billboard.colour, static_cast<float>(billboard.shape));
}

void AppendTrail(std::vector<EffectVertex>& vertices, const TrailRenderer& trail, double now,
                 const glm::vec3& cameraForward, const glm::vec3& cameraRight) {
    struct RibbonPoint {
        glm::vec3 position;
        float age; // 0 at the object, 1 at the end of the trail's time
    };
    std::vector<RibbonPoint> ribbon;
    const auto ageOf = [&](double time) {
        // With a trail time of 2, a point laid 1 second ago has age 0.5. A time of 0 would divide
        // by zero, so every point then counts as fully aged.
        return trail.time > 0 ? std::clamp(static_cast<float>((now - time) / trail.time), 0.0f, 1.0f) : 1.0f;
    };
    for (const TrailPoint& point : trail.Points()) {
        ribbon.push_back({point.position, ageOf(point.time)});
    }
    const glm::vec3 head = trail.GetTransform().Position();
    // Joins the ribbon to the object's present position, ahead of the last recorded point. The
    // comparison avoids a segment of no length when the object has not moved on.
    if (trail.emitting && !ribbon.empty() && ribbon.back().position != head) {
        ribbon.push_back({head, 0});
    }
    if (ribbon.size() < 2) {
        return;
    }

    std::vector<EffectVertex> edges; // two a point: left, right
    for (std::size_t index = 0; index < ribbon.size(); ++index) {
        // Inner points take their direction from both neighbours, so the quads on either side of a
        // bend share one edge; the end points use their single neighbour.
        const glm::vec3 previous = ribbon[index > 0 ? index - 1 : index].position;
        const glm::vec3 next = ribbon[std::min(index + 1, ribbon.size() - 1)].position;
        // The cross product is perpendicular to both path and view, which turns the ribbon's width
        // towards the camera.
        glm::vec3 side = glm::cross(next - previous, cameraForward);
        // A path straight towards the camera has no visible width direction of its own.
        side = glm::dot(side, side) > 1e-12f ? glm::normalize(side) : cameraRight;
        const float age = ribbon[index].age;
        // Widths 1 to 0 at age 0.5 give a width of 0.5, so each edge lies 0.25 from the path.
        const float halfWidth = 0.5f * (trail.startWidth + (trail.endWidth - trail.startWidth) * age);
        const glm::vec4 colour = trail.startColour + (trail.endColour - trail.startColour) * age;
        const glm::vec3 shape(0, 0, static_cast<float>(BillboardShape::square));
        edges.push_back({ribbon[index].position - side * halfWidth, colour, shape});
        edges.push_back({ribbon[index].position + side * halfWidth, colour, shape});
    }
    // Each pair of neighbouring points makes one quad: 3 points have 6 edge vertices and add 12 to
    // the list.
    for (std::size_t index = 0; index + 1 < ribbon.size(); ++index) {
        const EffectVertex& left = edges[index * 2];
        const EffectVertex& right = edges[index * 2 + 1];
        const EffectVertex& nextLeft = edges[index * 2 + 2];
        const EffectVertex& nextRight = edges[index * 2 + 3];
        vertices.insert(vertices.end(), {left, right, nextRight, left, nextRight, nextLeft});
    }
}

} // namespace floorbound
