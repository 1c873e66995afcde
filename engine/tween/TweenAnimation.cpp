/*
 * Awake builds one idle tween from the authored settings, OnEnable restarts it through the stored
 * handle and OnDestroy frees it; when Awake returns early the handle stays inactive and both later
 * hooks do nothing.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/EngineLog.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Fadeable.h"
#include "engine/tween/TweenSystem.h"

namespace floorbound {

void TweenAnimation::Awake() {
    TweenSystem* system = GetScene().GetSystem<TweenSystem>();
    SceneObject& animated = target ? *target : Object();
    if (!system) {
        EngineLog::Write(LogLevel::error,
                         "tween \"" + id + "\" of " + Object().Path() + ": the scene has no tween system");
        return;
    }
    Fadeable* fadeable = nullptr;
    if (settings.type == TweenType::Fade) {
        fadeable = animated.GetComponent<Fadeable>();
        if (!fadeable) {
            EngineLog::Write(LogLevel::error, "tween \"" + id + "\" of " + Object().Path() + ": " +
                                                  animated.Path() + " has nothing to fade");
            return;
        }
    }
    // Add takes the settings by value, so later edits to this component's settings do not reach
    // the tween.
    handle = system->Add(settings, animated, fadeable);
    Tween* tween = handle.Get();
    if (!tween) {
        return; // its target is being destroyed
    }
    tween->id = id;
    // Operations by id look here, even when `target` names another object.
    tween->object = Ref<SceneObject>(&Object());
    tween->persistent = true;
    tween->onComplete.AddListener(*this, [this] {
        onComplete.Invoke();
        onCompleteCalls.Invoke();
    });
}

void TweenAnimation::OnEnable() {
    if (autoPlay) {
        handle.Restart();
    }
}

void TweenAnimation::OnDestroy() {
    if (Tween* tween = handle.Get()) {
        // Passing true releases the tween; a plain kill would leave a persistent one in the
        // system.
        GetScene().GetSystem<TweenSystem>()->Kill(*tween, true);
    }
}

} // namespace floorbound
