/*
 * Generates the vertices, normals and triangle indices of the primitive shapes in memory.
 * BuildPrimitiveMesh picks a shape function, which appends to one MeshWriter whose data is then
 * moved out. Round sides go through Revolve, which sweeps a profile of rings around Y; discs,
 * rings and end caps go through FlatDisc. Triangles are wound to face along their normals, so a
 * profile must run from bottom to top.
 */
#include "engine/render/PrimitiveMesh.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace floorbound {

namespace {

constexpr int roundSegments = 20;
// Discs and rings mark large areas of the floor, where a coarse outline would show; they cost little.
constexpr int flatSegments = 64;
constexpr int sphereRings = 10;
constexpr int capRings = 5;

class MeshWriter {
public:
    // Positions and normals grow together, so the returned index, 0 for the first vertex, is valid
    // in both.
    std::uint32_t Vertex(const glm::vec3& position, const glm::vec3& normal) {
        data.positions.push_back(position);
        data.normals.push_back(normal);
        return static_cast<std::uint32_t>(data.positions.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        data.indices.insert(data.indices.end(), {a, b, c});
    }
    // Corners in order around the quad, wound so that (b - a) x (c - a) points the way it faces.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    MeshData Take() { return std::move(data); }

private:
    MeshData data;
};

// Angle 0 lies on +X and a quarter turn on +Z. Revolve also turns normals with it, passing the
// outward part as the radius and the up part as the height.
glm::vec3 AroundY(float angle, float radius, float height) {
    return {std::cos(angle) * radius, height, std::sin(angle) * radius};
}

// With 20 segments the step is 18 degrees; segment 20 gives the full turn that closes the outline.
float SegmentAngle(int segment, int segments = roundSegments) {
    return glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
}

void Box(MeshWriter& writer) {
    // Each face: its normal and two axes spanning it.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& face : faces) {
        const glm::vec3 centre = face[0] * 0.5f;
        const glm::vec3 u = face[1] * 0.5f;
        const glm::vec3 v = face[2] * 0.5f;
        // In each row v x u is the face's normal, which winds the quad outwards: for +X, (0,1,0) x
        // (0,0,1) = (1,0,0). The Vertex calls may run in any order, but each index still reaches
        // its own corner.
        writer.Quad(writer.Vertex(centre - u - v, face[0]), writer.Vertex(centre - u + v, face[0]),
                    writer.Vertex(centre + u + v, face[0]), writer.Vertex(centre + u - v, face[0]));
    }
}

// A band of rings around Y: each ring a height, a radius and the normal's (outward, up) components.
struct RingProfile {
    float height;
    float radius;
    float normalOutward;
    float normalUp;
};

void Revolve(MeshWriter& writer, const std::vector<RingProfile>& profile) {
    std::vector<std::uint32_t> previous;
    for (const RingProfile& ring : profile) {
        std::vector<std::uint32_t> current;
        // Writes 21 vertices for 20 segments: the last repeats the first one's position, so the
        // quads below can use segment + 1 without wrapping.
        for (int segment = 0; segment <= roundSegments; ++segment) {
            const float angle = SegmentAngle(segment);
            const glm::vec3 normal = glm::normalize(AroundY(angle, ring.normalOutward, ring.normalUp));
            current.push_back(writer.Vertex(AroundY(angle, ring.radius, ring.height), normal));
        }
        if (!previous.empty()) {
            // Up, then around: at angle 0 that is +Y x +Z = +X, facing outwards. A profile listed
            // from the top down would turn the faces inwards.
            for (int segment = 0; segment < roundSegments; ++segment) {
                writer.Quad(previous[segment], current[segment], current[segment + 1], previous[segment + 1]);
            }
        }
        previous = std::move(current);
    }
}

// Rings of a hemisphere of radius 0.5 centred at `centreHeight`, from the equator to the pole.
void AddHemisphere(std::vector<RingProfile>& profile, float centreHeight, float direction, int rings,
                   bool includeEquator) {
    // Ring 1 of 5 with centre 0.5 and direction 1 sits at 18 degrees: radius 0.5 x 0.951 = 0.476,
    // height 0.5 + 0.5 x 0.309 = 0.655.
    for (int ring = includeEquator ? 0 : 1; ring <= rings; ++ring) {
        const float polar = glm::half_pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        const float outward = std::cos(polar);
        const float up = std::sin(polar) * direction;
        profile.push_back({centreHeight + 0.5f * up, 0.5f * outward, outward, up});
    }
}

void Sphere(MeshWriter& writer) {
    std::vector<RingProfile> profile;
    for (int ring = 0; ring <= sphereRings; ++ring) {
        // Runs from -90 degrees at the bottom pole to +90 at the top; ring 5 of 10 is the equator.
        const float polar = glm::pi<float>() * static_cast<float>(ring) / sphereRings - glm::half_pi<float>();
        const float outward = std::cos(polar);
        const float up = std::sin(polar);
        profile.push_back({0.5f * up, 0.5f * outward, outward, up});
    }
    Revolve(writer, profile);
}

void Capsule(MeshWriter& writer) {
    std::vector<RingProfile> profile;
    std::vector<RingProfile> lower;
    AddHemisphere(lower, -0.5f, -1, capRings, true);
    // The lower half comes equator first, so it is reversed to keep the profile rising. The band
    // between the two equators, from -0.5 to 0.5, becomes the straight side.
    profile.assign(lower.rbegin(), lower.rend());
    AddHemisphere(profile, 0.5f, 1, capRings, true);
    Revolve(writer, profile);
}

void FlatDisc(MeshWriter& writer, float height, float normalUp, float outerRadius, float innerRadius,
              int segments = roundSegments) {
    const glm::vec3 normal(0, normalUp, 0);
    std::vector<std::uint32_t> outer;
    std::vector<std::uint32_t> inner;
    for (int segment = 0; segment <= segments; ++segment) {
        const float angle = SegmentAngle(segment, segments);
        outer.push_back(writer.Vertex(AroundY(angle, outerRadius, height), normal));
        inner.push_back(writer.Vertex(AroundY(angle, innerRadius, height), normal));
    }
    for (int segment = 0; segment < segments; ++segment) {
        // The corner order follows the way the face looks. With an inner radius of 0 both inner
        // corners meet at the centre, so one triangle of each quad has no area and the other fills
        // the wedge.
        if (normalUp > 0) {
            writer.Quad(inner[segment], inner[segment + 1], outer[segment + 1], outer[segment]);
        } else {
            writer.Quad(inner[segment], outer[segment], outer[segment + 1], inner[segment + 1]);
        }
    }
}

// The caps have rim vertices of their own, since their normals point along Y and the side's point
// outwards.
void Cylinder(MeshWriter& writer) {
    Revolve(writer, {{-1, 0.5f, 1, 0}, {1, 0.5f, 1, 0}});
    FlatDisc(writer, 1, 1, 0.5f, 0);
    FlatDisc(writer, -1, -1, 0.5f, 0);
}

void Cone(MeshWriter& writer) {
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    Revolve(writer, {{-0.5f, 0.5f, 1, 0.5f}, {0.5f, 0, 1, 0.5f}});
    FlatDisc(writer, -0.5f, -1, 0.5f, 0);
}

void Plane(MeshWriter& writer) {
    const glm::vec3 up(0, 1, 0);
    writer.Quad(writer.Vertex({-0.5f, 0, -0.5f}, up), writer.Vertex({-0.5f, 0, 0.5f}, up),
                writer.Vertex({0.5f, 0, 0.5f}, up), writer.Vertex({0.5f, 0, -0.5f}, up));
}

} // namespace

MeshData BuildPrimitiveMesh(PrimitiveMesh mesh, float ringInnerRadius) {
    MeshWriter writer;
    switch (mesh) {
    case PrimitiveMesh::box:
        Box(writer);
        break;
    case PrimitiveMesh::sphere:
        Sphere(writer);
        break;
    case PrimitiveMesh::capsule:
        Capsule(writer);
        break;
    case PrimitiveMesh::cylinder:
        Cylinder(writer);
        break;
    case PrimitiveMesh::cone:
        Cone(writer);
        break;
    case PrimitiveMesh::plane:
        Plane(writer);
        break;
    case PrimitiveMesh::disc:
        FlatDisc(writer, 0, 1, 0.5f, 0, flatSegments);
        break;
    case PrimitiveMesh::ring:
        // An inner radius beyond the outer one would flip the winding, so 0.7 becomes 0.5, a ring
        // without area.
        FlatDisc(writer, 0, 1, 0.5f, std::clamp(ringInnerRadius, 0.0f, 0.5f), flatSegments);
        break;
    }
    return writer.Take();
}

} // namespace floorbound
