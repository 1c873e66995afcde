/*
 * Plays one clip through an OpenAL source, or imitates that with a clock when `source` is 0. Which
 * of the two applies is settled in the constructor and does not change. For a device voice OpenAL
 * holds the state and the running position, and `position` only stores a start offset while
 * stopped; for a silent voice `position` and `silentState` are the whole truth. Calls on the
 * source first make the device's context current, directly or through State.
 */
#include "engine/audio/AudioVoice.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace floorbound {

AudioVoice::AudioVoice(std::shared_ptr<AudioDevice> audioDevice) : device(std::move(audioDevice)) {
    if (!device || !device->MakeCurrent()) {
        return;
    }
    alGetError();
    ALuint created = 0;
    alGenSources(1, &created);
    // Devices have a limited number of sources; on failure `source` stays 0 and the voice runs on
    // the silent clock.
    if (alGetError() != AL_NO_ERROR) {
        return;
    }
    source = created;
    // Sounds of this game are not placed in the world: no distance attenuation, no panning.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
}

AudioVoice::~AudioVoice() {
    // The source is deleted here, while the `device` member still keeps the context alive.
    if (source != 0 && device->MakeCurrent()) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
}

void AudioVoice::SetClip(const AudioClipRef& newClip) {
    // OpenAL rejects a new buffer on a playing or paused source, so the voice has to stop first.
    Stop();
    clip = newClip;
    if (source != 0 && device->MakeCurrent()) {
        const unsigned buffer = device->Buffer(clip.Shared());
        // A buffer of 0, from a null or unusable clip, detaches the old one.
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    }
}

void AudioVoice::SetGain(float value) {
    value = std::max(value, 0.0f);
    // The cached value starts at OpenAL's own default of 1, so skipping equal values never leaves
    // the source out of step. Pitch and looping work the same way.
    if (value == gain) {
        return;
    }
    gain = value;
    if (source != 0 && device->MakeCurrent()) {
        alSourcef(source, AL_GAIN, gain);
    }
}

void AudioVoice::SetPitch(float value) {
    // OpenAL accepts only pitches above 0, hence the floor of 1/64.
    value = std::max(value, minimumPitch);
    if (value == pitch) {
        return;
    }
    pitch = value;
    if (source != 0 && device->MakeCurrent()) {
        alSourcef(source, AL_PITCH, pitch);
    }
}

void AudioVoice::SetLooping(bool value) {
    if (value == looping) {
        return;
    }
    looping = value;
    if (source != 0 && device->MakeCurrent()) {
        alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    }
}

void AudioVoice::Play() {
    if (!clip) {
        return;
    }
    const VoiceState before = State();
    if (source != 0 && device->MakeCurrent()) {
        // An offset set on a voice that is not playing applies when it starts; a paused one resumes.
        if (before == VoiceState::stopped && position > 0) {
            alSourcef(source, AL_SEC_OFFSET, position);
        }
        alSourcePlay(source);
        // The offset is used up: once the sound ends, Position reports 0 and the next Play starts
        // from the beginning.
        position = 0;
        return;
    }
    // Only a voice already playing restarts from 0; a paused one keeps its place and a stopped one
    // keeps the offset set for it.
    if (before != VoiceState::paused && before != VoiceState::stopped) {
        position = 0;
    }
    silentState = VoiceState::playing;
}

void AudioVoice::Pause() {
    if (source != 0 && device->MakeCurrent()) {
        if (State() == VoiceState::playing) {
            alSourcePause(source);
        }
        return;
    }
    if (silentState == VoiceState::playing) {
        silentState = VoiceState::paused;
    }
}

void AudioVoice::Stop() {
    position = 0;
    if (source != 0 && device->MakeCurrent()) {
        alSourceStop(source);
        // Back to the initial state, so a later offset applies to the next Play.
        alSourceRewind(source);
        return;
    }
    silentState = VoiceState::stopped;
}

VoiceState AudioVoice::State() const {
    if (source == 0) {
        return silentState;
    }
    if (!device->MakeCurrent()) {
        return VoiceState::stopped;
    }
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    switch (state) {
    case AL_PLAYING:
        return VoiceState::playing;
    case AL_PAUSED:
        return VoiceState::paused;
    // Covers both OpenAL's initial state and a sound that has ended.
    default:
        return VoiceState::stopped;
    }
}

float AudioVoice::Position() const {
    // For a device voice the State call also makes the context current, which the query below
    // relies on.
    if (source == 0 || State() == VoiceState::stopped) {
        return position;
    }
    ALfloat seconds = 0;
    alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioVoice::SetPosition(float seconds) {
    // Without a clip the upper bound is 0, so any position becomes 0.
    seconds = std::clamp(seconds, 0.0f, clip ? clip->Length() : 0.0f);
    if (source != 0 && State() != VoiceState::stopped) {
        alSourcef(source, AL_SEC_OFFSET, seconds);
        return;
    }
    position = seconds;
}

void AudioVoice::Advance(float realSeconds) {
    if (source != 0 || silentState != VoiceState::playing || !clip) {
        return;
    }
    const float length = clip->Length();
    // Pitch scales the clock: 0.5 s at pitch 2 moves 1 s through the clip.
    position += realSeconds * pitch;
    if (position < length) {
        return;
    }
    // Keeps the overshoot when looping: 2.3 s in a 2 s clip becomes 0.3 s. A clip of zero length
    // stops instead, since fmod by 0 gives NaN.
    if (looping && length > 0) {
        position = std::fmod(position, length);
    } else {
        position = 0;
        silentState = VoiceState::stopped;
    }
}

} // namespace floorbound
