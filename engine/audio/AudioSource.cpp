/*
 * Drives one long-lived voice for the source's own clip and a separate short-lived voice for each
 * one-shot. The public fields are plain data: Play copies them to the main voice at once, and
 * Refresh copies them to all voices once a frame. Awake finds the scene's audio system, which
 * supplies the device for new voices. A voice keeps the device it was made with, so one made while
 * `system` is null stays silent.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineLog.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace floorbound {

void AudioSource::Awake() {
    system = GetScene().GetSystem<AudioSystem>();
    if (system) {
        system->Register(*this);
    }
}

void AudioSource::OnDestroy() {
    if (system) {
        system->Unregister(*this);
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

std::unique_ptr<AudioVoice> AudioSource::MakeVoice() {
    // A null device is allowed and yields a voice on a silent clock.
    return std::make_unique<AudioVoice>(system ? system->SharedDevice() : nullptr);
}

AudioVoice& AudioSource::Voice() {
    if (!voice) {
        voice = MakeVoice();
    }
    return *voice;
}

float AudioSource::EffectiveGain() const {
    if (mute) {
        return 0;
    }
    const float groupGain = outputAudioMixerGroup ? outputAudioMixerGroup.Gain() : 1.0f;
    // Only the source's volume is clamped; a group above 0 dB can still raise the result past 1. A
    // volume of 0.5 through a group at -6 dB gives about 0.25.
    return std::clamp(volume, 0.0f, 1.0f) * groupGain;
}

void AudioSource::Apply(AudioVoice& target, float volumeScale) const {
    target.SetGain(EffectiveGain() * volumeScale);
    target.SetPitch(pitch);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        EngineLog::Write(LogLevel::warning,
                         "AudioSource on \"" + Object().Path() + "\" is not active; Play is ignored");
        return;
    }
    AudioVoice& played = Voice();
    // SetClip stops the voice and resets its position, so it is skipped for an unchanged clip;
    // otherwise a paused source could not resume and a position set beforehand would be lost.
    if (!(played.Clip() == clip)) {
        played.SetClip(clip);
    }
    played.SetLooping(loop);
    Apply(played, 1);
    played.Play();
}

void AudioSource::Stop() {
    if (voice) {
        voice->Stop();
    }
    // Destroying the voices is enough to stop them, as their destructor stops the OpenAL source.
    oneShots.clear();
}

void AudioSource::Pause() {
    if (voice) {
        voice->Pause();
    }
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShotClip, float volumeScale) {
    if (!oneShotClip) {
        return;
    }
    if (!IsActiveAndEnabled()) {
        EngineLog::Write(LogLevel::warning,
                         "AudioSource on \"" + Object().Path() + "\" is not active; PlayOneShot is ignored");
        return;
    }
    // Each one-shot has its own voice, so repeats overlap. Looping is never set on it, so it ends
    // by itself.
    OneShot shot{MakeVoice(), volumeScale};
    shot.voice->SetClip(oneShotClip);
    Apply(*shot.voice, volumeScale);
    shot.voice->Play();
    oneShots.push_back(std::move(shot));
}

bool AudioSource::IsPlaying() const {
    return voice && voice->State() == VoiceState::playing;
}

float AudioSource::PlayPosition() const {
    return voice ? voice->Position() : 0.0f;
}

void AudioSource::SetPlayPosition(float seconds) {
    AudioVoice& target = Voice();
    if (!(target.Clip() == clip)) {
        target.SetClip(clip);
    }
    target.SetPosition(seconds);
}

void AudioSource::Refresh(float realSeconds) {
    if (voice) {
        // A new clip stops the old one, as assigning a clip does.
        if (!(voice->Clip() == clip)) {
            voice->SetClip(clip);
        }
        voice->SetLooping(loop);
        Apply(*voice, 1);
        voice->Advance(realSeconds);
    }
    for (OneShot& shot : oneShots) {
        // The scale given to PlayOneShot is kept and applied again, so later volume, mute and
        // mixer changes reach sounds already playing.
        Apply(*shot.voice, shot.volumeScale);
        shot.voice->Advance(realSeconds);
    }
    // Runs after the clocks have advanced, so a silent one-shot that ends this frame is removed in
    // the same pass.
    std::erase_if(oneShots, [](const OneShot& shot) { return shot.voice->State() == VoiceState::stopped; });
}

} // namespace floorbound
