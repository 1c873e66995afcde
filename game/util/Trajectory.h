#pragma once

#include <glm/glm.hpp>

namespace floorbound {

// Launch velocities for ballistic arcs. Operations taking a gravity vector work for any direction of
// gravity; the two "…ToHitTarget…" forms assume gravity straight down and compute the gravity that
// makes the arc pass `maxHeight`.
class Trajectory {
public:
    Trajectory() = delete;

    // Velocity and downward acceleration that bring a body from `start` to `target` in `timeToTake`
    // seconds, at world height `maxHeight` at half that time. False (velocity zero, gravity NaN) when
    // start and target share x and z, or the time is not above 0.
    static bool GetVelocityAndGravityToHitTargetWithTime(glm::vec3 start, float timeToTake, glm::vec3 target,
                                                         float maxHeight, glm::vec3& fireVelocity,
                                                         float& gravity);
    // The same with the flight time that gives a horizontal speed of `speed`.
    static bool GetVelocityAndGravityToHitTargetWithSpeed(glm::vec3 start, float speed, glm::vec3 target,
                                                          float maxHeight, glm::vec3& fireVelocity,
                                                          float& gravity);

    // Velocity that reaches `target` after `time` seconds under `gravity`.
    static glm::vec3 HitTargetAtTime(glm::vec3 start, glm::vec3 target, glm::vec3 gravity, float time);
    // Velocity launched at `angleDegrees` above the horizontal that reaches `target`; zero when no such
    // arc exists.
    static glm::vec3 HitTargetByAngle(glm::vec3 start, glm::vec3 target, glm::vec3 gravity,
                                      float angleDegrees);
    // Velocity of length `speed` on the flat (Min) or high (Max) arc to `target`; 45 degrees at full speed
    // when the target is out of reach.
    static glm::vec3 HitTargetBySpeedMin(glm::vec3 start, glm::vec3 target, glm::vec3 gravity, float speed);
    static glm::vec3 HitTargetBySpeedMax(glm::vec3 start, glm::vec3 target, glm::vec3 gravity, float speed);

    // The part of `fromAToB` perpendicular to `gravity`, and the part along it.
    static glm::vec3 GetHorizontalVector(glm::vec3 fromAToB, glm::vec3 gravity);
    static glm::vec3 GetVerticalVector(glm::vec3 fromAToB, glm::vec3 gravity);
};

} // namespace floorbound
