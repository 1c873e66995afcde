/*
 * Turns the running time of one tween into values written to its target. Step advances the clock,
 * works out the pass and the progress within it, and hands that progress to ApplyProgress, which
 * eases it, blends the stored start and end values and writes to the transform or the fadeable.
 * Restart, Rewind and Complete write through the same path. CaptureStart must come before
 * ApplyProgress, since the blend reads what it stores; `captured` keeps that order and lets later
 * runs reuse the first start values. Both leave a target that is gone untouched.
 */
#include "engine/tween/Tween.h"

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Fadeable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace floorbound {

namespace {

// A hop of height 1 for each of `count` equal parts of the way, landing between hops.
float Hop(float progress, int count) {
    // Overshooting eases can pass values outside 0..1; clamping keeps the hop from going below the
    // line.
    const float clamped = std::clamp(progress, 0.0f, 1.0f);
    const float along = clamped * static_cast<float>(std::max(count, 1));
    const float withinHop = along - std::floor(along);
    // A parabola, 0 at both ends of a hop and 1 in its middle. With `count` 2, progress 0.25 gives
    // along 0.5 and height 1; progress 0.5 gives along 1, a fraction of 0, and a landing.
    return clamped >= 1 ? 0 : 4 * withinHop * (1 - withinHop);
}

// Swings of shrinking size: `vibrato` half-swings, the backward ones scaled by `elasticity`; 0 at both ends.
float PunchWave(float progress, int vibrato, float elasticity) {
    // The negated test also turns a NaN progress into 0.
    if (!(progress > 0) || progress >= 1) {
        return 0;
    }
    const float swing =
        std::sin(std::numbers::pi_v<float> * static_cast<float>(std::max(vibrato, 1)) * progress);
    // With `vibrato` 2 and `elasticity` 0.5, progress 0.25 gives sin = 1, scaled to 0.75; progress
    // 0.75 gives sin = -1, scaled to -0.5 and then to -0.125.
    return (swing < 0 ? swing * elasticity : swing) * (1 - progress);
}

// Mixes the bits so that neighbouring inputs give unrelated results. Overflow simply wraps, as the
// type is unsigned, so the result is the same on every platform.
std::uint32_t Hash(std::uint32_t value) {
    value ^= value >> 16;
    value *= 0x7feb352dU;
    value ^= value >> 15;
    value *= 0x846ca68bU;
    value ^= value >> 16;
    return value;
}

// Keeps the top 24 bits, which a float holds exactly: 0 maps to -1, 8388608 to 0, and the largest,
// 16777215, to just under 1.
float SignedUnit(std::uint32_t hashed) {
    return static_cast<float>(hashed >> 8) * (2.0f / 16777216.0f) - 1;
}

// A repeatable point of the cube [-1, 1]^3 for shake step `step`: no shared random source, so a headless
// run stays the same however many shakes play.
glm::vec3 ShakePoint(std::uint32_t seed, int step) {
    // Seed and step alone decide the point; each further axis hashes the previous hash again, so
    // the three axes differ.
    std::uint32_t hashed = Hash(seed * 0x9e3779b9U + static_cast<std::uint32_t>(step));
    const float x = SignedUnit(hashed);
    hashed = Hash(hashed);
    const float y = SignedUnit(hashed);
    hashed = Hash(hashed);
    return {x, y, SignedUnit(hashed)};
}

// Straight lines between `vibrato` jitter points, starting and ending at rest, dying down linearly.
glm::vec3 ShakeOffset(float progress, int vibrato, std::uint32_t seed) {
    const float clamped = std::clamp(progress, 0.0f, 1.0f);
    const int steps = std::max(vibrato, 1);
    const float along = clamped * static_cast<float>(steps);
    // At progress 1 `along` equals `steps`; the limit keeps it on the last line. With 4 steps that
    // is step 3, with `within` 1, instead of a step 4 that does not exist.
    const int step = std::min(static_cast<int>(along), steps - 1);
    const float within = along - static_cast<float>(step);
    // Four steps run rest, point 1, point 2, point 3, rest. With a single step both ends are rest,
    // so nothing moves.
    const glm::vec3 from = step == 0 ? glm::vec3(0) : ShakePoint(seed, step);
    const glm::vec3 to = step + 1 >= steps ? glm::vec3(0) : ShakePoint(seed, step + 1);
    return glm::mix(from, to, within) * (1 - clamped);
}

} // namespace

// The cast goes sideways from the fade interface to the component that also implements it, and
// gives null for a null `fadeable`. The raw `fadeable` pointer says nothing about lifetime;
// `fadeComponent` is what tells whether it may still be used.
Tween::Tween(TweenSettings settings, SceneObject& target, Fadeable* fadeable, std::uint32_t seed)
    : settings(std::move(settings)), object(&target), target(&target),
      fadeComponent(dynamic_cast<Component*>(fadeable)), fadeable(fadeable), seed(seed) {}

bool Tween::TargetAlive() const {
    // A destroyed object is inactive at once, though freed only at the end of the frame: let go of it now.
    const SceneObject* animated = target.Get();
    if (!animated || animated->IsDestroying()) {
        return false;
    }
    const Component* faded = fadeComponent.Get();
    // Only fades depend on the component; other kinds need just the object.
    return settings.type != TweenType::Fade || (faded && !faded->IsDestroying());
}

// Uses the same limits as Step: negative times count as 0, and loop counts below 1 other than -1
// as one pass. Delay 0.5, duration 2 and 3 loops give 6.5.
float Tween::TotalDuration() const {
    if (settings.loops == -1) {
        return std::numeric_limits<float>::infinity();
    }
    return std::max(settings.delay, 0.0f) + std::max(settings.duration, 0.0f) * std::max(settings.loops, 1);
}

bool Tween::Step(float seconds) {
    if (state != TweenState::playing) {
        return false;
    }
    // A negative time step never turns the clock back.
    elapsed += std::max(seconds, 0.0f);
    if (!captured && settings.hasFrom) {
        // Shown at its start value while the delay runs.
        CaptureStart();
        ApplyProgress(0);
    }
    const double delay = std::max(settings.delay, 0.0f);
    if (elapsed < delay) {
        return false;
    }
    // Without a `from` value the start is read only now, so whatever moved the target during the
    // delay is taken into account.
    if (!captured) {
        CaptureStart();
    }
    const bool forever = settings.loops == -1;
    const int loops = std::max(settings.loops, 1);
    const bool yoyo = settings.loopType == LoopType::Yoyo;
    // A yoyo that plays an even number of passes ends where it began.
    const float endProgress = yoyo && !forever && loops % 2 == 0 ? 0.0f : 1.0f;
    const double passTime = elapsed - delay;
    const double duration = settings.duration;
    // Testing for a zero duration first keeps the divisions below from dividing by 0. A step that
    // overshoots the end still lands exactly on the end value. An endless tween of zero duration
    // is held at its end value and never finishes.
    if (duration <= 0 || (!forever && passTime >= duration * loops)) {
        ApplyProgress(endProgress);
        if (forever) {
            return false;
        }
        state = TweenState::finished;
        return true;
    }
    // With duration 2 and 2.5 seconds since the delay, `pass` is 1 and `progress` 0.25; a yoyo
    // plays odd passes backwards, which makes it 0.75.
    const double pass = std::floor(passTime / duration);
    float progress = static_cast<float>((passTime - pass * duration) / duration);
    if (yoyo && std::fmod(pass, 2.0) == 1.0) {
        progress = 1 - progress;
    }
    ApplyProgress(progress);
    return false;
}

void Tween::Restart(bool includeDelay) {
    // Skipping the delay means starting the clock where the delay ends, so the next Step goes
    // straight into the first pass.
    elapsed = includeDelay ? 0.0 : static_cast<double>(std::max(settings.delay, 0.0f));
    if (!captured && settings.hasFrom) {
        CaptureStart();
    }
    // A tween that has captured nothing yet has no start value to return to; Step will capture it.
    if (captured) {
        ApplyProgress(0);
    }
    state = TweenState::playing;
}

void Tween::Rewind() {
    elapsed = 0;
    if (captured) {
        ApplyProgress(0);
    }
    // An idle tween stays idle, so a later Play still goes through Restart. A finished one becomes
    // paused and can be played again.
    if (state != TweenState::idle) {
        state = TweenState::paused;
    }
}

void Tween::Pause() {
    if (state == TweenState::playing) {
        state = TweenState::paused;
    }
}

void Tween::Play() {
    if (state == TweenState::idle) {
        Restart(true);
    } else if (state == TweenState::paused) {
        state = TweenState::playing;
    }
}

bool Tween::Complete() {
    if (!IsInProgress() || settings.loops == -1) {
        return false;
    }
    // Completing during the delay comes before Step has captured anything, and a relative end
    // value needs the current one.
    if (!captured) {
        CaptureStart();
    }
    // Must agree with the end chosen in Step, so that jumping to the end and playing there leave
    // the target alike.
    const bool evenYoyo = settings.loopType == LoopType::Yoyo && std::max(settings.loops, 1) % 2 == 0;
    ApplyProgress(evenYoyo ? 0.0f : 1.0f);
    state = TweenState::finished;
    return true;
}

// Does not check the target: callers must have seen TargetAlive return true, as CaptureStart and
// ApplyProgress do.
Transform& Tween::TargetTransform() const {
    return target->GetTransform();
}

// Each kind must be read in the same space, world or local, that ApplyProgress writes it in;
// otherwise the target would jump on the first step.
glm::vec3 Tween::ReadValue() const {
    const Transform& transform = TargetTransform();
    switch (settings.type) {
    case TweenType::Move:
    case TweenType::Jump:
        return transform.Position();
    case TweenType::LocalMove:
    case TweenType::PunchPosition:
    case TweenType::ShakePosition:
        return transform.LocalPosition();
    case TweenType::Scale:
    case TweenType::PunchScale:
    case TweenType::ShakeScale:
        return transform.LocalScale();
    case TweenType::Fade:
        return {fadeComponent ? fadeable->Alpha() : 0.0f, 0, 0};
    default:
        return glm::vec3(0);
    }
}

glm::quat Tween::ReadRotation() const {
    const Transform& transform = TargetTransform();
    return settings.type == TweenType::Rotate ? transform.Rotation() : transform.LocalRotation();
}

void Tween::CaptureStart() {
    // `captured` stays false here, so nothing is blended from values that were never read.
    if (!TargetAlive()) {
        return;
    }
    captured = true;
    switch (settings.type) {
    case TweenType::Rotate:
    case TweenType::LocalRotate:
        startRotation = ReadRotation();
        if (settings.relative) {
            // Turned by Euler degrees about its own axes, so turns of 360 degrees and more work.
            startValue = settings.hasFrom ? settings.from : glm::vec3(0);
            endValue = settings.to;
        } else {
            if (settings.hasFrom) {
                startRotation = RotationFromEulerDegrees(settings.from);
            }
            // A rotation given directly wins over the Euler degrees in `to`.
            endRotation = settings.toRotation ? *settings.toRotation : RotationFromEulerDegrees(settings.to);
        }
        return;
    case TweenType::PunchRotation:
    case TweenType::ShakeRotation:
        startRotation = ReadRotation();
        return;
    case TweenType::PunchPosition:
    case TweenType::PunchScale:
    case TweenType::ShakePosition:
    case TweenType::ShakeScale:
        // Punches and shakes end where they start; `to` is their strength, added in ApplyProgress,
        // and `from` plays no part.
        startValue = endValue = ReadValue();
        return;
    default: {
        const glm::vec3 base = ReadValue();
        // With a current value of 5, `from` 1 and `to` 3, a relative tween runs from 6 to 8 and an
        // absolute one from 1 to 3.
        startValue = settings.hasFrom ? (settings.relative ? base + settings.from : settings.from) : base;
        endValue = settings.relative ? base + settings.to : settings.to;
        return;
    }
    }
}

float Tween::Eased(float progress) const {
    return settings.easeCurve.keys.empty() ? Evaluate(settings.ease, progress)
                                           : settings.easeCurve.Evaluate(progress);
}

void Tween::ApplyProgress(float progress) {
    if (!TargetAlive()) {
        return;
    }
    const float eased = Eased(progress);
    Transform& transform = TargetTransform();
    // The blend is not limited to 0..1: from 0 to 10, an eased value of 1.1 gives 11, which is how
    // overshooting eases show.
    const glm::vec3 value = glm::mix(startValue, endValue, eased);
    auto punch = [&] { return settings.to * PunchWave(eased, settings.vibrato, settings.elasticity); };
    auto shake = [&] { return settings.to * ShakeOffset(eased, settings.vibrato, seed); };
    switch (settings.type) {
    case TweenType::Move:
        transform.SetPosition(value);
        break;
    case TweenType::LocalMove:
        transform.SetLocalPosition(value);
        break;
    case TweenType::Jump:
        transform.SetPosition(value + glm::vec3(0, settings.jumpPower * Hop(eased, settings.jumpCount), 0));
        break;
    case TweenType::Scale:
        transform.SetLocalScale(value);
        break;
    case TweenType::Rotate:
    case TweenType::LocalRotate: {
        // Relative turns blend the degrees themselves, so 0 to 720 passes 180 at a quarter of the
        // way; slerp knows only the two orientations and would lose the full turns.
        const glm::quat rotation = settings.relative ? startRotation * RotationFromEulerDegrees(value)
                                                     : glm::slerp(startRotation, endRotation, eased);
        if (settings.type == TweenType::Rotate) {
            transform.SetRotation(rotation);
        } else {
            transform.SetLocalRotation(rotation);
        }
        break;
    }
    case TweenType::Fade:
        // TargetAlive above has already vouched for the component behind this pointer.
        fadeable->SetAlpha(value.x);
        break;
    case TweenType::PunchPosition:
        transform.SetLocalPosition(startValue + punch());
        break;
    case TweenType::PunchScale:
        transform.SetLocalScale(startValue + punch());
        break;
    case TweenType::PunchRotation:
        transform.SetLocalRotation(startRotation * RotationFromEulerDegrees(punch()));
        break;
    case TweenType::ShakePosition:
        transform.SetLocalPosition(startValue + shake());
        break;
    case TweenType::ShakeScale:
        transform.SetLocalScale(startValue + shake());
        break;
    case TweenType::ShakeRotation:
        transform.SetLocalRotation(startRotation * RotationFromEulerDegrees(shake()));
        break;
    }
}

} // namespace floorbound
