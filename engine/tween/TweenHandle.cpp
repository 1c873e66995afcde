/*
 * Looks the tween up again on every call and forwards to it when it is still there. Setters write
 * straight into the tween's settings, which it reads as it runs. Completing and killing go through
 * the system, which also retires code tweens and raises listeners.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenSystem.h"

namespace floorbound {

// The generation tells this tween from a later one in the same slot.
Tween* TweenHandle::Get() const {
    return system ? system->Find(slot, generation) : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (Tween* tween = Get()) {
        tween->settings.ease = ease;
        // A curve with keys takes precedence over the named ease, so it has to go for `ease` to
        // count.
        tween->settings.easeCurve.keys.clear();
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(const Curve& curve) {
    if (Tween* tween = Get()) {
        // A curve without keys leaves the tween on its named ease.
        tween->settings.easeCurve = curve;
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (Tween* tween = Get()) {
        tween->settings.delay = seconds;
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (Tween* tween = Get()) {
        // Step reads both values on each call, so a change while playing shifts the current pass
        // and the end at once.
        tween->settings.loops = loops;
        tween->settings.loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (Tween* tween = Get()) {
        tween->settings.relative = relative;
    }
    return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
    if (Tween* tween = Get()) {
        tween->settings.ignoreTimeScale = ignore;
    }
    return *this;
}

TweenHandle& TweenHandle::SetId(std::string id) {
    if (Tween* tween = Get()) {
        tween->id = std::move(id);
    }
    return *this;
}

TweenHandle& TweenHandle::SetFrom(const glm::vec3& value) {
    if (Tween* tween = Get()) {
        // Has an effect only before the start values are captured, which for a tween with `from`
        // is its first step or a restart.
        tween->settings.hasFrom = true;
        tween->settings.from = value;
    }
    return *this;
}

TweenHandle& TweenHandle::SetFrom(float alpha) {
    // Fades read only x.
    return SetFrom(glm::vec3(alpha, 0, 0));
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> listener) {
    if (Tween* tween = Get()) {
        tween->onComplete.AddListener(std::move(listener));
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(const Tracked& owner, std::function<void()> listener) {
    if (Tween* tween = Get()) {
        tween->onComplete.AddListener(owner, std::move(listener));
    }
    return *this;
}

void TweenHandle::Restart(bool includeDelay) {
    if (Tween* tween = Get()) {
        tween->Restart(includeDelay);
    }
}

void TweenHandle::Rewind() {
    if (Tween* tween = Get()) {
        tween->Rewind();
    }
}

void TweenHandle::Pause() {
    if (Tween* tween = Get()) {
        tween->Pause();
    }
}

void TweenHandle::Play() {
    if (Tween* tween = Get()) {
        tween->Play();
    }
}

bool TweenHandle::Complete() {
    Tween* tween = Get();
    // Calling the tween's own Complete would move it to its end without raising its listeners or
    // retiring it.
    return tween && system->Complete(*tween);
}

void TweenHandle::Kill() {
    if (Tween* tween = Get()) {
        system->Kill(*tween);
    }
}

bool TweenHandle::IsPlaying() const {
    const Tween* tween = Get();
    return tween && tween->IsPlaying();
}

float TweenHandle::Duration() const {
    const Tween* tween = Get();
    return tween ? tween->Duration() : 0;
}

float TweenHandle::TotalDuration() const {
    const Tween* tween = Get();
    // An inactive handle gives 0, so 0 does not by itself mean a tween of no length.
    return tween ? tween->TotalDuration() : 0;
}

} // namespace floorbound
