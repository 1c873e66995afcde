#include "game/audio/AudioController.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/behaviours/GameContext.h"
#include "game/persistence/ISaveController.h"

#include <nlohmann/json.hpp>

#include <initializer_list>

namespace floorbound {

namespace {
constexpr std::string_view musicVolumeParameter = "MusicVolume";
// The music loop skips the clip's intro when it comes round again.
constexpr float musicLoopStart = 1.084f;
constexpr std::initializer_list<int> effectChannels = {1, 2, 3, 4, 5, 6, 7, 9};
constexpr std::initializer_list<int> freeEffectChannels = {2, 3, 4, 6, 7};
} // namespace

bool AudioController::AudioEnabled() const {
    return !preferences || preferences->GetInt(saveKeyAudioEnabled, 1) == 1;
}

void AudioController::SetAudioEnabled(bool value) {
    if (preferences) {
        preferences->SetInt(saveKeyAudioEnabled, value ? 1 : 0);
    }
    MuteSFX(!value);
    MuteMusic(!value);
}

void AudioController::MuteSFX(bool mute) {
    sfxMuted = mute;
    ApplyMutes();
}

void AudioController::MuteMusic(bool mute) {
    musicMuted = mute;
    ApplyMutes();
}

void AudioController::TemporaryMute() {
    temporarilyMuted = true;
    ApplyMutes();
}

void AudioController::TemporaryMuteRelease() {
    temporarilyMuted = false;
    ApplyMutes();
}

void AudioController::ApplyMutes() {
    for (int number : effectChannels) {
        if (AudioSource* channel = Channel(number)) {
            channel->mute = sfxMuted || temporarilyMuted;
        }
    }
    for (AudioSource* channel : {musicSource.Get(), Channel(8)}) {
        if (channel) {
            channel->mute = musicMuted || temporarilyMuted;
        }
    }
}

void AudioController::StartGame() {
    StartRoutine(SlideVolume(Ref<AudioController>(*this), lowMusicLevel, maxLevel));
    // The loops run from launch on: the ambient silent and the in-game music soft until a run fades them up.
    SoundAmbient();
}

void AudioController::EndGame() {
    StartRoutine(SlideVolume(Ref<AudioController>(*this), maxLevel, lowMusicLevel));
}

void AudioController::SoundAmbient() {
    if (AudioSource* channel = Channel(5)) {
        channel->volume = 0;
        channel->pitch = 1;
        channel->clip = ambient;
        channel->Play();
    }
    if (AudioSource* channel = Channel(8)) {
        channel->volume = MusicSoftVolume;
        channel->pitch = 1;
        channel->clip = music;
        channel->Play();
    }
}

void AudioController::SoundAmbientStart() {
    StopRoutine(ambientFade);
    StopRoutine(musicFade);
    ambientFade = StartRoutine(FadeVolume(sfxSources[4], 0, 1, AmbientFadeInTime));
    musicFade = StartRoutine(FadeVolume(sfxSources[7], MusicSoftVolume, MusicFullVolume, MusicFadeInTime));
}

void AudioController::SoundAmbientEnd() {
    StopRoutine(ambientFade);
    StopRoutine(musicFade);
    ambientFade = StartRoutine(FadeVolume(sfxSources[4], 1, 0, AmbientFadeOutTime));
    musicFade = StartRoutine(FadeVolume(sfxSources[7], MusicFullVolume, MusicSoftVolume, MusicFadeOutTime));
}

void AudioController::SoundDeath() {
    if (AudioSource* channel = Channel(1)) {
        channel->volume = 1;
        channel->pitch = 1;
        channel->clip = characterDeath;
        channel->Play();
    }
}

void AudioController::PlayEffect(const AudioClipRef& clip, float volume) {
    if (!clip) {
        return;
    }
    int sameClip = 0;
    AudioSource* chosen = nullptr;
    int chosenNumber = 0;
    for (int number : freeEffectChannels) {
        AudioSource* channel = Channel(number);
        if (!channel) {
            continue;
        }
        const bool busy = channel->IsPlaying();
        if (busy && channel->clip == clip) {
            ++sameClip;
        }
        const std::size_t slot = static_cast<std::size_t>(number - 1);
        const bool better = !chosen || (!busy && chosen->IsPlaying()) ||
                            (busy == chosen->IsPlaying() &&
                             effectStarted[slot] < effectStarted[static_cast<std::size_t>(chosenNumber - 1)]);
        if (better) {
            chosen = channel;
            chosenNumber = number;
        }
    }
    if (!chosen || sameClip >= maxSameEffect) {
        return;
    }
    effectStarted[static_cast<std::size_t>(chosenNumber - 1)] = ++effectsStarted;
    chosen->Stop();
    chosen->clip = clip;
    chosen->volume = volume;
    chosen->pitch = 1;
    chosen->Play();
}

void AudioController::PlayClipWithPitch(const AudioClipRef& clip, float pitch) {
    if (AudioSource* channel = Channel(9)) {
        channel->pitch = pitch;
        channel->clip = clip;
        channel->Play();
    }
}

float AudioController::MusicVolume() const {
    float decibels = lowMusicLevel;
    if (mixer) {
        mixer->GetFloat(musicVolumeParameter, decibels);
    }
    return decibels;
}

void AudioController::SetMusicVolume(float decibels) {
    if (mixer) {
        mixer->SetFloat(musicVolumeParameter, decibels);
    }
}

void AudioController::OnInitialize() {
    // The setting lives in the preferences store, which exists only once the controller hands itself
    // over; so the start-up set-up runs at the first initialisation, and later restarts keep it.
    if (!preferences && gameContext) {
        preferences = gameContext->preferences;
    }
    if (setUp) {
        return;
    }
    setUp = true;
    if (mixer) {
        const std::vector<AudioMixerGroupRef> groups = mixer->FindMatchingGroups("Music");
        musicGroup = groups.empty() ? AudioMixerGroupRef() : groups.front();
        mixer->GetFloat(musicVolumeParameter, maxLevel);
    }
    SetMusicVolume(lowMusicLevel);
    if (!AudioEnabled()) {
        MuteMusic(true);
        MuteSFX(true);
    }
    GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) { AddToStateDump(dump); });
    GetScene().onApplicationPause.AddListener(*this, [this](bool paused) {
        if (paused) {
            TemporaryMute();
        } else {
            TemporaryMuteRelease();
        }
    });
    StartRoutine(SlideVolume(Ref<AudioController>(*this), lowMusicLevel, maxLevel));
    // The loops run from launch on: the ambient silent and the in-game music soft until a run fades them up.
    SoundAmbient();
}

void AudioController::Update() {
    AudioSource* source = musicSource.Get();
    if (!source || !source->clip) {
        return;
    }
    if (!source->IsPlaying() || source->PlayPosition() >= source->clip->Length()) {
        source->SetPlayPosition(musicLoopStart);
        source->Play();
    }
}

void AudioController::OnDestroy() {
    // The mixer is shared content that outlives the scene: the next scene starts from its authored level.
    if (setUp) {
        SetMusicVolume(maxLevel);
    }
    if (preferences && setUp) {
        preferences->SetInt(saveKeyAudioEnabled, sfxMuted ? 0 : 1);
    }
}

void AudioController::AddToStateDump(nlohmann::json& dump) const {
    const AudioSource* musicChannel = Channel(8);
    const AudioSource* ambientChannel = Channel(5);
    dump["audio"] = {{"enabled", AudioEnabled()},
                     {"music", musicChannel ? musicChannel->volume : 0.0f},
                     {"ambient", ambientChannel ? ambientChannel->volume : 0.0f},
                     {"musicVolumeDb", MusicVolume()},
                     {"musicMuted", musicMuted},
                     {"sfxMuted", sfxMuted},
                     {"temporarilyMuted", temporarilyMuted}};
    // Only a loopback device mixes what the channels play where the game can hear it.
    if (const AudioSystem* system = GetScene().GetSystem<AudioSystem>(); system && system->mixEachFrame) {
        dump["audio"]["mixLevel"] = system->LastMixLevel();
    }
}

// Sounds run on real time, so the slides and fades do too: a run loop paused for a fade or an upgrade
// offer must not hold the music at the wrong level.
Routine AudioController::SlideVolume(Ref<AudioController> controller, float from, float to) {
    float elapsed = 0;
    while (controller && elapsed < controller->musicTransitionTime) {
        elapsed += controller->GetTime().UnscaledDeltaTime();
        controller->SetMusicVolume(from + (to - from) * elapsed / controller->musicTransitionTime);
        co_await NextFrame();
    }
    if (controller) {
        controller->SetMusicVolume(to);
    }
}

Routine AudioController::FadeVolume(Ref<AudioSource> source, float from, float to, float seconds) {
    if (!source) {
        co_return;
    }
    source->volume = from;
    float elapsed = 0;
    while (source && elapsed < seconds) {
        co_await NextFrame();
        if (!source) {
            co_return;
        }
        elapsed += source->GetTime().UnscaledDeltaTime();
        source->volume = elapsed < seconds ? from + (to - from) * elapsed / seconds : to;
    }
    if (source) {
        source->volume = to;
    }
}

} // namespace floorbound
