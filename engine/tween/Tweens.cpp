/*
 * Turns short calls into TweenSettings for the TweenSystem of the target's scene, and applies
 * operations by object and id to the tweens already there. The starters fill in the settings, most
 * of them through StartOn, StartSwing or StartRotation, and end in Start, which adds the tween and
 * begins it. The operations and Find go through the system's ForEachOn. No state is kept here: the
 * system is looked up from the object on each call.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/EngineLog.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Fadeable.h"
#include "engine/tween/TweenSystem.h"

namespace floorbound::Tweens {

namespace {

// Logs the failure itself, so callers only test for null and return an empty handle or a count of
// zero.
TweenSystem* SystemOf(const SceneObject& object) {
    TweenSystem* system = object.GetScene().GetSystem<TweenSystem>();
    if (!system) {
        EngineLog::Write(LogLevel::error, "no tween system in scene \"" + object.GetScene().Name() +
                                              "\" for a tween of " + object.Path());
    }
    return system;
}

// Serves the kinds whose target is a plain vector. Settings not assigned here, such as the ease,
// keep their TweenSettings defaults.
TweenHandle StartOn(Transform& transform, TweenType type, const glm::vec3& to, float duration) {
    TweenSettings settings;
    settings.type = type;
    settings.to = to;
    settings.duration = duration;
    return Start(transform.Object(), std::move(settings));
}

// Shared by punches and shakes. For these kinds `to` carries the swing vector or the strength per
// axis, not a destination.
TweenHandle StartSwing(Transform& transform, TweenType type, const glm::vec3& to, float duration, int vibrato,
                       float elasticity) {
    TweenSettings settings;
    settings.type = type;
    settings.to = to;
    settings.duration = duration;
    settings.vibrato = vibrato;
    settings.elasticity = elasticity;
    // A swing follows its own wave; easing its time would bunch the swings up.
    settings.ease = Ease::Linear;
    return Start(transform.Object(), std::move(settings));
}

// The target goes into toRotation as a quaternion, and `to` is left at its default.
TweenHandle StartRotation(Transform& transform, TweenType type, const glm::quat& rotation, float duration) {
    TweenSettings settings;
    settings.type = type;
    settings.toRotation = rotation;
    settings.duration = duration;
    return Start(transform.Object(), std::move(settings));
}

// Passes false for anyId, so a tween must match the id exactly. The result counts the tweens
// visited, not those changed: Complete by id counts a tween even if the system's Complete returns
// false for it. The inner lambda borrows `action` and `system` by reference, which holds because
// ForEachOn calls it before returning.
template <class Action>
int ById(SceneObject& object, std::string_view id, TweenScope scope, Action&& action) {
    TweenSystem* system = SystemOf(object);
    return system ? system->ForEachOn(object, id, false, scope, [&](Tween& tween) { action(*system, tween); })
                  : 0;
}

} // namespace

// The settings are taken by value and moved into the system, so the tween does not depend on the
// caller's copy.
TweenHandle Start(SceneObject& target, TweenSettings settings, Fadeable* fadeable) {
    TweenSystem* system = SystemOf(target);
    if (!system) {
        return {};
    }
    TweenHandle handle = system->Add(std::move(settings), target, fadeable);
    if (Tween* tween = handle.Get()) { // null when the target is being destroyed
        // Add leaves the tween idle; without this call it would stay in the system and never play.
        tween->Begin();
    }
    return handle;
}

TweenHandle Move(Transform& transform, const glm::vec3& position, float duration) {
    return StartOn(transform, TweenType::Move, position, duration);
}
TweenHandle LocalMove(Transform& transform, const glm::vec3& position, float duration) {
    return StartOn(transform, TweenType::LocalMove, position, duration);
}
// Fills in the settings itself because StartOn has no parameters for the jump's power and count.
TweenHandle Jump(Transform& transform, const glm::vec3& position, float jumpPower, int jumpCount,
                 float duration) {
    TweenSettings settings;
    settings.type = TweenType::Jump;
    settings.to = position;
    settings.duration = duration;
    settings.jumpPower = jumpPower;
    settings.jumpCount = jumpCount;
    return Start(transform.Object(), std::move(settings));
}
TweenHandle Scale(Transform& transform, const glm::vec3& scale, float duration) {
    return StartOn(transform, TweenType::Scale, scale, duration);
}
TweenHandle Rotate(Transform& transform, const glm::quat& rotation, float duration) {
    return StartRotation(transform, TweenType::Rotate, rotation, duration);
}
TweenHandle LocalRotate(Transform& transform, const glm::quat& rotation, float duration) {
    return StartRotation(transform, TweenType::LocalRotate, rotation, duration);
}

// Takes no Transform, so the object that owns the tween is found through the component behind
// `fadeable`.
TweenHandle Fade(Fadeable& fadeable, float alpha, float duration) {
    // A class such as CanvasGroup derives from both Component and Fadeable, so this cast crosses
    // from one base to the other. It gives null for a Fadeable that is no component.
    auto* component = dynamic_cast<Component*>(&fadeable);
    if (!component) {
        EngineLog::Write(LogLevel::error, "a fade needs a Fadeable that is a component");
        return {};
    }
    TweenSettings settings;
    settings.type = TweenType::Fade;
    // The alpha travels in x: a fade to 0.5 stores (0.5, 0, 0).
    settings.to = glm::vec3(alpha, 0, 0);
    settings.duration = duration;
    // The Fadeable is passed along with its object, since the object alone does not say which
    // component to fade.
    return Start(component->Object(), std::move(settings), &fadeable);
}

TweenHandle PunchPosition(Transform& transform, const glm::vec3& punch, float duration, int vibrato,
                          float elasticity) {
    return StartSwing(transform, TweenType::PunchPosition, punch, duration, vibrato, elasticity);
}
TweenHandle PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato,
                       float elasticity) {
    return StartSwing(transform, TweenType::PunchScale, punch, duration, vibrato, elasticity);
}
TweenHandle PunchRotation(Transform& transform, const glm::vec3& punch, float duration, int vibrato,
                          float elasticity) {
    return StartSwing(transform, TweenType::PunchRotation, punch, duration, vibrato, elasticity);
}
// Shakes offer no elasticity to the caller; all three pass a fixed 1.
TweenHandle ShakePosition(Transform& transform, const glm::vec3& strength, float duration, int vibrato) {
    return StartSwing(transform, TweenType::ShakePosition, strength, duration, vibrato, 1);
}
TweenHandle ShakeScale(Transform& transform, const glm::vec3& strength, float duration, int vibrato) {
    return StartSwing(transform, TweenType::ShakeScale, strength, duration, vibrato, 1);
}
TweenHandle ShakeRotation(Transform& transform, const glm::vec3& strength, float duration, int vibrato) {
    return StartSwing(transform, TweenType::ShakeRotation, strength, duration, vibrato, 1);
}

int Restart(SceneObject& object, std::string_view id, TweenScope scope, bool includeDelay) {
    return ById(object, id, scope, [&](TweenSystem&, Tween& tween) { tween.Restart(includeDelay); });
}
int Complete(SceneObject& object, std::string_view id, TweenScope scope) {
    return ById(object, id, scope, [](TweenSystem& system, Tween& tween) { system.Complete(tween); });
}
int Pause(SceneObject& object, std::string_view id, TweenScope scope) {
    return ById(object, id, scope, [](TweenSystem&, Tween& tween) { tween.Pause(); });
}
int Play(SceneObject& object, std::string_view id, TweenScope scope) {
    return ById(object, id, scope, [](TweenSystem&, Tween& tween) { tween.Play(); });
}
int Rewind(SceneObject& object, std::string_view id, TweenScope scope) {
    return ById(object, id, scope, [](TweenSystem&, Tween& tween) { tween.Rewind(); });
}
// Leaves `release` at false, so a code tween is freed before the next frame, while an authored one
// is only stopped.
int Kill(SceneObject& object, std::string_view id, TweenScope scope) {
    return ById(object, id, scope, [](TweenSystem& system, Tween& tween) { system.Kill(tween); });
}

// First means the lowest slot in the system, not the nearest object in the hierarchy.
TweenHandle Find(SceneObject& object, std::string_view id, TweenScope scope) {
    TweenSystem* system = SystemOf(object);
    if (!system) {
        return {};
    }
    TweenHandle found;
    system->ForEachOn(object, id, false, scope, [&](Tween& tween) {
        // ForEachOn cannot be stopped early, so later matches are passed over here. With matches
        // in slots 2 and 5, the handle to slot 2 is kept and the linear search in HandleOf is not
        // repeated for slot 5.
        if (!found) {
            found = system->HandleOf(tween);
        }
    });
    return found;
}

// With anyId true the id argument is ignored. The count includes tweens that were not in progress.
int Complete(SceneObject& object) {
    TweenSystem* system = SystemOf(object);
    return system ? system->ForEachOn(object, {}, true, TweenScope::object,
                                      [&](Tween& tween) { system->Complete(tween); })
                  : 0;
}

// Reaches the object alone; tweens on its children carry on.
int Kill(SceneObject& object) {
    TweenSystem* system = SystemOf(object);
    return system ? system->ForEachOn(object, {}, true, TweenScope::object,
                                      [&](Tween& tween) { system->Kill(tween); })
                  : 0;
}

} // namespace floorbound::Tweens
