#pragma once

#include "engine/audio/AudioClipRef.h"
#include "engine/audio/AudioDevice.h"

#include <memory>

namespace floorbound {

enum class VoiceState { stopped, playing, paused };

// One channel that plays a clip: an OpenAL source on a device, or, when there is no device (or it has no
// source left to give), a silent clock that plays, ends and loops the same way. Plays without position
// (no distance or direction). Owned by the component that plays it.
class AudioVoice {
public:
    // A silent voice when `device` is null or has no context.
    explicit AudioVoice(std::shared_ptr<AudioDevice> device);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Whether it plays on a device (false: silent clock).
    bool OnDevice() const { return source != 0; }

    const AudioClipRef& Clip() const { return clip; }
    // Stops the voice and makes `newClip` the one it plays.
    void SetClip(const AudioClipRef& newClip);
    // Linear gain, 0 or more.
    void SetGain(float gain);
    // Playback speed (and pitch); values at or below 0 play at the slowest speed OpenAL takes.
    void SetPitch(float pitch);
    void SetLooping(bool looping);

    // From the start, or from the position set while stopped; a paused voice resumes. No clip: nothing.
    void Play();
    void Pause();
    // Back to the start.
    void Stop();
    VoiceState State() const;

    // Seconds into the clip.
    float Position() const;
    // Clamped to the clip; kept for the next Play when stopped.
    void SetPosition(float seconds);

    // Runs the silent clock by `realSeconds`; a voice on a device plays by itself.
    void Advance(float realSeconds);

private:
    static constexpr float minimumPitch = 1.0f / 64.0f;

    std::shared_ptr<AudioDevice> device;
    unsigned source = 0;
    AudioClipRef clip;
    float pitch = 1;
    float gain = 1;
    bool looping = false;
    // The position Play starts from; the silent clock's position while it plays.
    float position = 0;
    VoiceState silentState = VoiceState::stopped;
};

} // namespace floorbound
