/*
 * Turns an emitter's shape into a random start point and direction. The shape is first sampled
 * unplaced, around the origin with z as the cone's axis, and the result is then scaled, rotated
 * and moved by the shape's own placement. The emitter's transform is not applied here.
 */
#include "engine/particles/ParticleShapeSampling.h"

#include "engine/math/Random.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace floorbound {

namespace {

// The start in the shape's own unit frame, before its placement.
ParticleStart SampleUnplaced(const ParticleShape& shape, Random& random) {
    ParticleStart start;
    switch (shape.shapeType) {
    case ParticleShapeType::point:
        start.direction = random.OnUnitSphere();
        break;
    case ParticleShapeType::sphere: {
        const glm::vec3 inside = random.InsideUnitSphere();
        const float length = glm::length(inside);
        start.position = inside * shape.radius;
        // The exact centre has no outward direction and dividing by its zero length would fail, so
        // a direction is drawn instead.
        start.direction = length > 0 ? inside / length : random.OnUnitSphere();
        break;
    }
    case ParticleShapeType::cone: {
        // The further from the axis a particle starts, the more it leans out, up to `angle` at the rim.
        const glm::vec2 disc = random.InsideUnitCircle();
        const float fromAxis = glm::length(disc);
        start.position = glm::vec3(disc * shape.radius, 0);
        // With an angle of 30, a start halfway to the rim (0.5) leans 15 degrees and one on the
        // axis goes straight along z.
        const float lean = glm::radians(std::clamp(shape.angle, 0.0f, 90.0f)) * fromAxis;
        const glm::vec2 outwards = fromAxis > 0 ? disc / fromAxis : glm::vec2(0);
        start.direction = glm::vec3(outwards * std::sin(lean), std::cos(lean));
        break;
    }
    case ParticleShapeType::circle: {
        const glm::vec2 disc = random.InsideUnitCircle();
        const float fromCentre = glm::length(disc);
        start.position = glm::vec3(disc * shape.radius, 0);
        start.direction = fromCentre > 0 ? glm::vec3(disc / fromCentre, 0) : glm::vec3(1, 0, 0);
        break;
    }
    }
    return start;
}

} // namespace

ParticleStart SampleShape(const ParticleShape& shape, Random& random) {
    ParticleStart start = SampleUnplaced(shape, random);
    const glm::quat rotation = RotationFromEulerDegrees(shape.rotation);
    // Scale comes before rotation, so it acts along the shape's own axes. The direction below is
    // only rotated, which keeps it unit length.
    start.position = shape.position + rotation * (start.position * shape.scale);
    start.direction = rotation * start.direction;
    return start;
}

} // namespace floorbound
