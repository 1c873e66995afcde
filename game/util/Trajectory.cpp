/*
 * Solves for launch velocities with closed formulas, without stepping a simulation. The
 * gravity-vector operations split the way to the target into a part across gravity and a part
 * along it, then combine a speed in each of the two directions. The forms that also return gravity
 * work on world x, y and z instead and share one solution.
 */
#include "game/util/Trajectory.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace floorbound {

namespace {

// A zero vector stays zero, so a target straight above or absent gravity gives no direction
// instead of NaN.
glm::vec3 UnitOrZero(glm::vec3 vector) {
    const float length = glm::length(vector);
    return length > 0 ? vector / length : glm::vec3(0);
}

// The pieces every gravity-vector operation works with.
struct ArcParts {
    glm::vec3 horizontalUnit{0};
    float horizontal = 0;
    glm::vec3 gravityUnit{0};
    float gravity = 0;
    // Height to climb along -gravity: positive when the target is higher.
    float signedVertical = 0;
};

ArcParts Parts(glm::vec3 start, glm::vec3 target, glm::vec3 gravity) {
    const glm::vec3 toTarget = target - start;
    const glm::vec3 horizontal = Trajectory::GetHorizontalVector(toTarget, gravity);
    const glm::vec3 vertical = Trajectory::GetVerticalVector(toTarget, gravity);
    ArcParts parts;
    parts.horizontalUnit = UnitOrZero(horizontal);
    parts.horizontal = glm::length(horizontal);
    parts.gravityUnit = UnitOrZero(gravity);
    parts.gravity = glm::length(gravity);
    // Target (3, 4, 0) seen from the origin under gravity (0, -10, 0) gives +4; (3, -4, 0) gives
    // -4.
    const float sign = glm::dot(vertical, gravity) <= 0 ? 1.0f : -1.0f;
    parts.signedVertical = glm::length(vertical) * sign;
    return parts;
}

glm::vec3 HitTargetBySpeed(glm::vec3 start, glm::vec3 target, glm::vec3 gravity, float speed, bool highArc) {
    const ArcParts parts = Parts(start, target, gravity);
    const float speedSquared = speed * speed;
    // The discriminant for the tangent of the launch angle. With gravity 10, a level target 10
    // away and a squared speed of 125 it is 15625 - 10000 = 5625, root 75: tangent 50/100 on the
    // flat arc, 200/100 on the high one. Below speed 10 it is negative.
    const float reach =
        speedSquared * speedSquared - parts.gravity * (parts.gravity * parts.horizontal * parts.horizontal +
                                                       2 * speedSquared * parts.signedVertical);
    if (reach < 0) {
        return (parts.horizontalUnit * speed - parts.gravityUnit * speed) * std::sqrt(0.5f);
    }
    const float root = std::sqrt(reach);
    const float angle =
        std::atan((speedSquared + (highArc ? root : -root)) / (parts.gravity * parts.horizontal));
    return parts.horizontalUnit * speed * std::cos(angle) - parts.gravityUnit * speed * std::sin(angle);
}

} // namespace

bool Trajectory::GetVelocityAndGravityToHitTargetWithTime(glm::vec3 start, float timeToTake, glm::vec3 target,
                                                          float maxHeight, glm::vec3& fireVelocity,
                                                          float& gravity) {
    fireVelocity = glm::vec3(0);
    gravity = std::numeric_limits<float>::quiet_NaN();
    const glm::vec2 flat(target.x - start.x, target.z - start.z);
    const float distance = glm::length(flat);
    // A zero time would divide by zero just as a zero distance would.
    if (distance == 0 || !(timeToTake > 0)) {
        return false;
    }
    const glm::vec2 horizontal = flat / distance * (distance / timeToTake);
    fireVelocity.x = horizontal.x;
    fireVelocity.z = horizontal.y;
    // Both lines solve start.y + v*t - g*t*t/2 for target.y at the full time and maxHeight at half
    // of it. With both ends at 0, maxHeight 5 and 2 seconds, gravity is 40/4 = 10 and the upward
    // speed 20/2 = 10. maxHeight is the peak only when the ends are level.
    gravity = -4 * (target.y + start.y - 2 * maxHeight) / (timeToTake * timeToTake);
    fireVelocity.y = -(target.y + 3 * start.y - 4 * maxHeight) / timeToTake;
    return true;
}

bool Trajectory::GetVelocityAndGravityToHitTargetWithSpeed(glm::vec3 start, float speed, glm::vec3 target,
                                                           float maxHeight, glm::vec3& fireVelocity,
                                                           float& gravity) {
    const float distance = glm::length(glm::vec2(target.x - start.x, target.z - start.z));
    // A speed of 0 or less becomes time 0, which the time form rejects.
    const float time = speed > 0 ? distance / speed : 0;
    return GetVelocityAndGravityToHitTargetWithTime(start, time, target, maxHeight, fireVelocity, gravity);
}

glm::vec3 Trajectory::HitTargetAtTime(glm::vec3 start, glm::vec3 target, glm::vec3 gravity, float time) {
    const ArcParts parts = Parts(start, target, gravity);
    // The upward speed covers the climb plus the fall during the flight: 5 up in 1 second under
    // gravity 10 needs 5 + 5 = 10. `time` is a divisor and must not be 0.
    return parts.horizontalUnit * parts.horizontal / time -
           parts.gravityUnit * (parts.signedVertical + time * time * parts.gravity * 0.5f) / time;
}

glm::vec3 Trajectory::HitTargetByAngle(glm::vec3 start, glm::vec3 target, glm::vec3 gravity,
                                       float angleDegrees) {
    if (std::abs(angleDegrees) == 90) {
        return glm::vec3(0);
    }
    const ArcParts parts = Parts(start, target, gravity);
    const float angle = angleDegrees * std::numbers::pi_v<float> / 180;
    // Gravity only bends the path down, so a target above the launch line is out of reach; the
    // root below would be taken of a negative number.
    if (parts.signedVertical / parts.horizontal > std::tan(angle)) {
        return glm::vec3(0);
    }
    // At 45 degrees, to a level target 10 away under gravity 10, this is the root of 500/10, about
    // 7.07; dividing by the cosine makes the launch speed 10.
    const float horizontalSpeed = std::sqrt(parts.horizontal * (parts.horizontal * parts.gravity * 0.5f) /
                                            (parts.horizontal * std::tan(angle) - parts.signedVertical));
    return (parts.horizontalUnit * std::cos(angle) - parts.gravityUnit * std::sin(angle)) * horizontalSpeed /
           std::cos(angle);
}

glm::vec3 Trajectory::HitTargetBySpeedMin(glm::vec3 start, glm::vec3 target, glm::vec3 gravity, float speed) {
    return HitTargetBySpeed(start, target, gravity, speed, false);
}

glm::vec3 Trajectory::HitTargetBySpeedMax(glm::vec3 start, glm::vec3 target, glm::vec3 gravity, float speed) {
    return HitTargetBySpeed(start, target, gravity, speed, true);
}

glm::vec3 Trajectory::GetHorizontalVector(glm::vec3 fromAToB, glm::vec3 gravity) {
    // The double cross product is the wanted part times gravity's squared length; the projection
    // below removes that scale.
    const glm::vec3 perpendicular = glm::cross(gravity, glm::cross(fromAToB, gravity));
    const float lengthSquared = glm::dot(perpendicular, perpendicular);
    return lengthSquared > 0 ? perpendicular * (glm::dot(fromAToB, perpendicular) / lengthSquared)
                             : glm::vec3(0);
}

glm::vec3 Trajectory::GetVerticalVector(glm::vec3 fromAToB, glm::vec3 gravity) {
    const float lengthSquared = glm::dot(gravity, gravity);
    return lengthSquared > 0 ? gravity * (glm::dot(fromAToB, gravity) / lengthSquared) : glm::vec3(0);
}

} // namespace floorbound
