#pragma once

#include "engine/audio/AudioClipRef.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVoice.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace floorbound {

class AudioSystem;

// A channel that plays clips. Changes to the authored fields take effect at the end of the frame, or at
// once with the next Play. Plays on the scene's audio system; in a scene without one it is silent and
// keeps its state, but its play position stands still. Inactive sources make no sound: disabling one
// stops it.
class AudioSource : public Component {
public:
    AudioClipRef clip;
    // Null sends the sound straight to the output.
    AudioMixerGroupRef outputAudioMixerGroup;
    bool mute = false;
    // Plays `clip` each time the source becomes active and enabled.
    bool playOnAwake = true;
    bool loop = false;
    // 0..1.
    float volume = 1;
    // Playback speed: 2 plays an octave higher in half the time.
    float pitch = 1;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("clip", clip);
        visit("outputAudioMixerGroup", outputAudioMixerGroup);
        visit("mute", mute);
        visit("playOnAwake", playOnAwake);
        visit("loop", loop);
        visit("volume", volume);
        visit("pitch", pitch);
    }

    // Plays `clip` from the start (or from the position set while stopped); resumes a paused source.
    // Ignored, with a warning, while the source is not active and enabled.
    void Play();
    // Stops the clip and every one-shot, back to the start.
    void Stop();
    void Pause();
    // Plays `oneShotClip` once on top of whatever plays, at `volumeScale` × the source's volume; stopped
    // by Stop, silenced by mute; not counted by IsPlaying.
    void PlayOneShot(const AudioClipRef& oneShotClip, float volumeScale = 1);

    // Whether `clip` is playing (a paused or finished source is not).
    bool IsPlaying() const;
    // Seconds into `clip`.
    float PlayPosition() const;
    // Moves the play position (clamped to the clip); while stopped, the next Play starts there.
    void SetPlayPosition(float seconds);
    // The linear gain the fields and the mixer give now (0 when muted).
    float EffectiveGain() const;

    // Brings the voices up to date with the fields and runs silent clocks; the audio system calls it
    // once a frame with the frame's real seconds.
    void Refresh(float realSeconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        std::unique_ptr<AudioVoice> voice;
        float volumeScale = 1;
    };

    // The voice of `clip`, made on first use on the scene's device.
    AudioVoice& Voice();
    std::unique_ptr<AudioVoice> MakeVoice();
    void Apply(AudioVoice& target, float volumeScale) const;

    AudioSystem* system = nullptr;
    std::unique_ptr<AudioVoice> voice;
    std::vector<OneShot> oneShots;
};

} // namespace floorbound
