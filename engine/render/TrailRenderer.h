#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <span>
#include <vector>

namespace floorbound {

struct TrailPoint {
    glm::vec3 position{0, 0, 0};
    double time = 0; // scaled seconds since the scene started
};

// A camera-facing ribbon along the path its object moved over the last `time` seconds, narrowing
// and fading from the object to the tail. Runs on scaled time, so a paused game freezes it.
class TrailRenderer : public Component {
public:
    float time = 0.5f;        // seconds a point of the path is kept
    float startWidth = 0.25f; // world units at the object
    float endWidth = 0;       // world units at the tail
    glm::vec4 startColour{1, 1, 1, 1};
    glm::vec4 endColour{1, 1, 1, 0};
    float minVertexDistance = 0.1f; // world units the object moves before a new point is kept
    bool emitting = true;           // false stops adding points; the existing ones still fade

    template <class Visitor> void Fields(Visitor& visit) {
        visit("time", time);
        visit("startWidth", startWidth);
        visit("endWidth", endWidth);
        visit("startColour", startColour);
        visit("endColour", endColour);
        visit("minVertexDistance", minVertexDistance);
        visit("emitting", emitting);
    }

    // Forgets the whole path, so an object moved (or reused from a pool) draws no streak from where
    // it was.
    void Clear() {
        points.clear();
        firstPoint = 0;
    }
    // The kept path, oldest first. While emitting, the ribbon also runs on to the object itself.
    std::span<const TrailPoint> Points() const { return std::span(points).subspan(firstPoint); }
    // Called by the render system once a frame, after everything has moved: keeps the object's
    // position when it has moved far enough and drops points older than `time`.
    void Sample(double now);

    void OnEnable() override;
    void OnDisable() override;

private:
    // The path is points[firstPoint...]: dropped points are skipped and moved out in batches, so that
    // a trail in steady use keeps one buffer instead of allocating as it goes.
    std::vector<TrailPoint> points;
    std::size_t firstPoint = 0;
};

} // namespace floorbound
