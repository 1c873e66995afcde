#pragma once

#include "engine/content/ListenerList.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSettings.h"

#include <string>

namespace floorbound {

class SceneObject;

// A tween authored on an object, addressed by its id through the operations of Tweens (Restart,
// Complete, Pause, Play, Rewind, Kill on the object). It lives as long as the component: reaching the
// end or being killed leaves it ready to be restarted. It runs on while its object is inactive. The tween
// is made when the component wakes, so operations by id reach it once its object has been active.
//
// Content: {"type": "TweenAnimation", "id": "Coin_Bump", "animationType": "PunchScale",
//           "to": [0.3, 0.3, 0], "duration": 0.3, "vibrato": 4, ...}
class TweenAnimation : public Component {
public:
    std::string id;
    // The object animated (and, for fades, the one whose Fadeable is driven); this object when empty.
    Ref<SceneObject> target;
    TweenSettings settings;
    // Restarts (with its delay) every time the component is enabled.
    bool autoPlay = true;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("id", id);
        visit("animationType", settings.type);
        visit("target", target);
        visit("delay", settings.delay);
        visit("duration", settings.duration);
        visit("ease", settings.ease);
        visit("easeCurve", settings.easeCurve);
        visit("loops", settings.loops);
        visit("loopType", settings.loopType);
        visit("relative", settings.relative);
        visit("useFrom", settings.hasFrom);
        visit("from", settings.from);
        visit("to", settings.to);
        visit("fromAlpha", settings.from.x);
        visit("toAlpha", settings.to.x);
        visit("jumpPower", settings.jumpPower);
        visit("jumpCount", settings.jumpCount);
        visit("vibrato", settings.vibrato);
        visit("elasticity", settings.elasticity);
        visit("ignoreTimeScale", settings.ignoreTimeScale);
        visit("autoPlay", autoPlay);
        visit("onComplete", onCompleteCalls);
    }

    // Raised each time the tween reaches its end, by playing there or by Complete; the authored calls
    // follow the listeners.
    Event<> onComplete;
    ListenerList onCompleteCalls;

    // The tween itself, inactive before Awake or when it could not be made (no tween system, or a fade
    // whose target has no Fadeable; both are logged).
    TweenHandle Handle() const { return handle; }
    void Restart(bool includeDelay = true) { handle.Restart(includeDelay); }
    bool Complete() { return handle.Complete(); }
    void Pause() { handle.Pause(); }
    void Play() { handle.Play(); }
    void Rewind() { handle.Rewind(); }
    void Kill() { handle.Kill(); }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    TweenHandle handle;
};

} // namespace floorbound
