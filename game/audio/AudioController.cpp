#include "game/audio/AudioController.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneCarryOver.h"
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
// Where the controller leaves its sound for the scene built after a reload.
constexpr std::string_view handOverKey = "AudioController";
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
    StartSlide({lowMusicLevel, maxLevel, musicTransitionTime});
    // The loops run from launch on: the ambient silent and the in-game music soft until a run fades them up.
    SoundAmbient();
}

void AudioController::EndGame() {
    StartSlide({maxLevel, lowMusicLevel, musicTransitionTime});
}

void AudioController::StartSlide(VolumeProgress progress) {
    newestSlide = progress;
    StartRoutine(SlideVolume(Ref<AudioController>(*this), ++slidesStarted, progress));
}

void AudioController::StartFade(int channelNumber, VolumeProgress progress) {
    RoutineHandle& fade = channelNumber == 5 ? ambientFade : musicFade;
    StopRoutine(fade);
    FadeOf(channelNumber) = progress;
    fade = StartRoutine(FadeVolume(Ref<AudioController>(*this), channelNumber, progress));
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
    StartFade(5, {0, 1, AmbientFadeInTime});
    StartFade(8, {MusicSoftVolume, MusicFullVolume, MusicFadeInTime});
}

void AudioController::SoundAmbientEnd() {
    StopRoutine(ambientFade);
    StopRoutine(musicFade);
    StartFade(5, {1, 0, AmbientFadeOutTime});
    StartFade(8, {MusicFullVolume, MusicSoftVolume, MusicFadeOutTime});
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
    ++effectsStartedByClip[clip->Name()];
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
    }
    ListenToScene();
    // A scene built after a reload goes on with the sound of the one before it.
    if (SceneCarryOver* carryOver = GetScene().Services().carryOver) {
        if (const std::optional<AudioHandOver> handOver = carryOver->Take<AudioHandOver>(handOverKey)) {
            CarryOn(*handOver);
            return;
        }
    }
    if (mixer) {
        mixer->GetFloat(musicVolumeParameter, maxLevel);
    }
    SetMusicVolume(lowMusicLevel);
    if (!AudioEnabled()) {
        MuteMusic(true);
        MuteSFX(true);
    }
    StartSlide({lowMusicLevel, maxLevel, musicTransitionTime});
    // The loops run from launch on: the ambient silent and the in-game music soft until a run fades them up.
    SoundAmbient();
}

void AudioController::ListenToScene() {
    GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) { AddToStateDump(dump); });
    // Before the teardown deactivates, and so stops, every channel.
    GetScene().onSceneReload.AddListener(*this, [this] {
        if (SceneCarryOver* carryOver = GetScene().Services().carryOver) {
            carryOver->Put(std::string(handOverKey), HandOver());
            handedOver = true;
        }
    });
    GetScene().onApplicationPause.AddListener(*this, [this](bool paused) {
        if (paused) {
            TemporaryMute();
        } else {
            TemporaryMuteRelease();
        }
    });
}

AudioHandOver AudioController::HandOver() const {
    AudioHandOver handOver;
    for (std::size_t index = 0; index < handOver.channels.size(); ++index) {
        const AudioSource* channel = index == 0 ? musicSource.Get() : sfxSources[index - 1].Get();
        if (!channel) {
            continue;
        }
        handOver.channels[index] = {.clip = channel->clip,
                                    .volume = channel->volume,
                                    .pitch = channel->pitch,
                                    .playing = channel->IsPlaying(),
                                    .position = channel->PlayPosition()};
    }
    handOver.maxLevel = maxLevel;
    handOver.musicMuted = musicMuted;
    handOver.sfxMuted = sfxMuted;
    handOver.temporarilyMuted = temporarilyMuted;
    if (newestSlide.Running()) {
        handOver.slide = newestSlide;
    }
    if (ambientProgress.Running()) {
        handOver.ambientFade = ambientProgress;
    }
    if (musicProgress.Running()) {
        handOver.musicFade = musicProgress;
    }
    return handOver;
}

void AudioController::CarryOn(const AudioHandOver& handOver) {
    maxLevel = handOver.maxLevel;
    musicMuted = handOver.musicMuted;
    sfxMuted = handOver.sfxMuted;
    temporarilyMuted = handOver.temporarilyMuted;
    ApplyMutes();
    for (std::size_t index = 0; index < handOver.channels.size(); ++index) {
        AudioSource* channel = index == 0 ? musicSource.Get() : sfxSources[index - 1].Get();
        const AudioHandOver::Channel& state = handOver.channels[index];
        if (!channel) {
            continue;
        }
        channel->clip = state.clip;
        channel->volume = state.volume;
        channel->pitch = state.pitch;
        if (state.playing && state.clip) {
            channel->SetPlayPosition(state.position);
            channel->Play();
        }
    }
    // The mixer is content that outlives the scene, so "MusicVolume" is still where the slide left it.
    if (handOver.slide) {
        StartSlide(*handOver.slide);
    }
    if (handOver.ambientFade) {
        StartFade(5, *handOver.ambientFade);
    }
    if (handOver.musicFade) {
        StartFade(8, *handOver.musicFade);
    }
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
    if (!setUp) {
        return;
    }
    // The mixer is shared content that outlives the scene: the next scene starts from its authored level,
    // unless this controller's sound goes on in it.
    if (!handedOver) {
        SetMusicVolume(maxLevel);
    }
    if (preferences) {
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
        // Play positions and busy channels follow the device's clock: repeatable only on this one.
        dump["audio"]["musicPosition"] = musicChannel ? musicChannel->PlayPosition() : 0.0f;
        dump["audio"]["effectsStarted"] = effectsStartedByClip;
        dump["audio"]["mixLevel"] = system->LastMixLevel();
    }
}

// Sounds run on real time, so the slides and fades do too: a run loop paused for a fade or an upgrade
// offer must not hold the music at the wrong level.
Routine AudioController::SlideVolume(Ref<AudioController> controller, long long slideNumber,
                                     VolumeProgress progress) {
    while (controller && progress.Running()) {
        progress.elapsed += controller->GetTime().UnscaledDeltaTime();
        controller->SetMusicVolume(progress.from +
                                   (progress.to - progress.from) * progress.elapsed / progress.seconds);
        if (controller->slidesStarted == slideNumber) {
            controller->newestSlide = progress;
        }
        co_await NextFrame();
    }
    if (controller) {
        controller->SetMusicVolume(progress.to);
    }
}

Routine AudioController::FadeVolume(Ref<AudioController> controller, int channelNumber,
                                    VolumeProgress progress) {
    if (!controller || !controller->Channel(channelNumber)) {
        co_return;
    }
    Ref<AudioSource> source = controller->sfxSources[static_cast<std::size_t>(channelNumber - 1)];
    // A fresh fade starts at its first level and moves from the next frame on; one carried over a reload
    // was last moved in the old scene's last frame, so it moves in this one.
    bool moveNow = progress.elapsed > 0;
    if (!moveNow) {
        source->volume = progress.from;
    }
    while (source && progress.Running()) {
        if (!moveNow) {
            co_await NextFrame();
            if (!source || !controller) {
                co_return;
            }
        }
        moveNow = false;
        progress.elapsed += source->GetTime().UnscaledDeltaTime();
        source->volume = progress.Running() ? progress.from + (progress.to - progress.from) *
                                                                  progress.elapsed / progress.seconds
                                            : progress.to;
        controller->FadeOf(channelNumber) = progress;
    }
    if (source) {
        source->volume = progress.to;
    }
}

} // namespace floorbound
