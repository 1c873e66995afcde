#pragma once

#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSettings.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>

namespace floorbound {

class Fadeable;
class SceneObject;
class Transform;

// Code-started tweens and the operations on tweens by object and id. Every function works through the
// scene's TweenSystem (AddTweenSystem); without one it logs an error and does nothing. Code tweens
// play from the next tween step and are gone once they end or are killed; durations are seconds.
namespace Tweens {

// Moves to a world position; LocalMove to a position in the parent's space.
TweenHandle Move(Transform& transform, const glm::vec3& position, float duration);
TweenHandle LocalMove(Transform& transform, const glm::vec3& position, float duration);
// Moves to a world position in `jumpCount` hops, each rising `jumpPower` above the straight line.
TweenHandle Jump(Transform& transform, const glm::vec3& position, float jumpPower, int jumpCount,
                 float duration);
TweenHandle Scale(Transform& transform, const glm::vec3& scale, float duration);
// Turns to a world rotation along the shortest way; LocalRotate to a rotation in the parent's space.
TweenHandle Rotate(Transform& transform, const glm::quat& rotation, float duration);
TweenHandle LocalRotate(Transform& transform, const glm::quat& rotation, float duration);
// Fades to `alpha` (0..1). `fadeable` must be a component.
TweenHandle Fade(Fadeable& fadeable, float alpha, float duration);
// Swings out along `punch` (local offset, scale offset or Euler degrees) and settles back.
TweenHandle PunchPosition(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                          float elasticity = 1);
TweenHandle PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                       float elasticity = 1);
TweenHandle PunchRotation(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                          float elasticity = 1);
// Jitters by up to `strength` per axis (local offset, scale offset or Euler degrees), dying down.
TweenHandle ShakePosition(Transform& transform, const glm::vec3& strength, float duration, int vibrato = 10);
TweenHandle ShakeScale(Transform& transform, const glm::vec3& strength, float duration, int vibrato = 10);
TweenHandle ShakeRotation(Transform& transform, const glm::vec3& strength, float duration, int vibrato = 10);
// Any code tween, described in full; the starters above come down to this.
TweenHandle Start(SceneObject& target, TweenSettings settings, Fadeable* fadeable = nullptr);

// Operations on the tweens found on an object by id: the authored tweens of its components and the code
// tweens of it that were given that id. Each returns how many tweens it reached.
int Restart(SceneObject& object, std::string_view id, TweenScope scope = TweenScope::object,
            bool includeDelay = true);
int Complete(SceneObject& object, std::string_view id, TweenScope scope = TweenScope::object);
int Pause(SceneObject& object, std::string_view id, TweenScope scope = TweenScope::object);
int Play(SceneObject& object, std::string_view id, TweenScope scope = TweenScope::object);
int Rewind(SceneObject& object, std::string_view id, TweenScope scope = TweenScope::object);
int Kill(SceneObject& object, std::string_view id, TweenScope scope = TweenScope::object);
// The first tween found on the object with the id; inactive when there is none.
TweenHandle Find(SceneObject& object, std::string_view id, TweenScope scope = TweenScope::object);

// Every tween on the object, whatever its id: finish those in progress at once (completion listeners
// run), or stop them where they are.
int Complete(SceneObject& object);
int Kill(SceneObject& object);

} // namespace Tweens

} // namespace floorbound
