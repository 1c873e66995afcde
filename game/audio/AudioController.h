#pragma once

#include "engine/audio/AudioClipRef.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentReferences.h"
#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"
#include "game/audio/AudioHandOver.h"
#include "game/behaviours/GameBehaviour.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <map>
#include <string>

namespace floorbound {

class ISaveController;

// Plays the music, the ambient loop and the effects on its channels, fades them, slides the mixer's
// "MusicVolume" when a game starts or ends, and keeps the player's audio on/off setting in the
// preferences store. The channel numbers are fixed: 1 the death sound, 5 the ambient loop, 8 the in-game
// music, 9 a clip at a given pitch; 2, 3, 4, 6 and 7 play effects. Its sound survives a scene reload:
// the controller of the scene built next carries on where this one was (channels, positions, levels and
// the slides and fades under way).
class AudioController : public GameBehaviour {
public:
    std::string saveKeyAudioEnabled = "audioEnabled";
    // Declared for the stored layout's sake; the one setting above mutes both.
    std::string saveKeyMusicMuted = "musicMutedSaveKey";
    std::string saveKeysfxMuted = "sfxMutedSaveKey";
    Ref<AudioSource> musicSource;
    std::array<Ref<AudioSource>, 9> sfxSources;
    SettingsRef<AudioMixer> mixer;
    // Decibels while no game is played.
    float lowMusicLevel = -40;
    // Seconds of a "MusicVolume" slide.
    float musicTransitionTime = 1;
    AudioClipRef ambient;
    AudioClipRef music;
    AudioClipRef characterDeath;
    float AmbientFadeInTime = 0.5f;
    float AmbientFadeOutTime = 0.5f;
    float MusicFadeInTime = 0.5f;
    float MusicFadeOutTime = 0.5f;
    // In-game music volume (0..1) outside play and during it.
    float MusicSoftVolume = 0.4f;
    float MusicFullVolume = 1;
    // How many effect channels may play the same clip at once; more requests of it are dropped.
    int maxSameEffect = 2;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("saveKeyAudioEnabled", saveKeyAudioEnabled);
        visit("saveKeyMusicMuted", saveKeyMusicMuted);
        visit("saveKeysfxMuted", saveKeysfxMuted);
        visit("musicSource", musicSource);
        visit("sfxSource1", sfxSources[0]);
        visit("sfxSource2", sfxSources[1]);
        visit("sfxSource3", sfxSources[2]);
        visit("sfxSource4", sfxSources[3]);
        visit("sfxSource5", sfxSources[4]);
        visit("sfxSource6", sfxSources[5]);
        visit("sfxSource7", sfxSources[6]);
        visit("sfxSource8", sfxSources[7]);
        visit("sfxSource9", sfxSources[8]);
        visit("mixer", mixer);
        visit("lowMusicLevel", lowMusicLevel);
        visit("musicTransitionTime", musicTransitionTime);
        visit("ambient", ambient);
        visit("music", music);
        visit("characterDeath", characterDeath);
        visit("AmbientFadeInTime", AmbientFadeInTime);
        visit("AmbientFadeOutTime", AmbientFadeOutTime);
        visit("MusicFadeInTime", MusicFadeInTime);
        visit("MusicFadeOutTime", MusicFadeOutTime);
        visit("MusicSoftVolume", MusicSoftVolume);
        visit("MusicFullVolume", MusicFullVolume);
        visit("maxSameEffect", maxSameEffect);
    }

    // Where the setting is kept; handed by the game controller before the interface asks for it.
    Ref<ISaveController> preferences;

    // Run-time state.
    AudioMixerGroupRef musicGroup;
    // The mixer's "MusicVolume" as authored: the full music level, decibels.
    float maxLevel = 0;
    bool musicMuted = false;
    bool sfxMuted = false;

    // The stored setting (on when absent); setting it stores it and mutes or unmutes every channel.
    bool AudioEnabled() const;
    void SetAudioEnabled(bool value);
    void MuteSFX(bool mute);
    void MuteMusic(bool mute);
    bool SFXIsMute() const { return sfxMuted; }
    bool MusicIsMute() const { return musicMuted; }
    // Silences every channel for a while (the application in the background) without touching the
    // setting or the mute states; the release gives each channel its mute state back.
    void TemporaryMute();
    void TemporaryMuteRelease();
    bool IsTemporarilyMuted() const { return temporarilyMuted; }

    // Slides "MusicVolume" up to the full level, or down to the low one, over musicTransitionTime.
    void StartGame();
    void EndGame();
    // Starts the ambient loop silent and the in-game music soft.
    void SoundAmbient();
    // Fades the ambient in and the music up; SoundAmbientEnd fades them out and down.
    void SoundAmbientStart();
    void SoundAmbientEnd();
    void SoundDeath();
    void SoundMenu() {}
    // Plays `clip` once on a free effect channel at `volume` (0..1); dropped when maxSameEffect channels
    // already play it, and the oldest effect gives way when every channel is busy.
    void PlayEffect(const AudioClipRef& clip, float volume = 1);
    // Plays `clip` on channel 9 at `pitch`.
    void PlayClipWithPitch(const AudioClipRef& clip, float pitch);

    // The mixer's "MusicVolume" now, decibels (lowMusicLevel without a mixer).
    float MusicVolume() const;
    // What a copy of this controller needs to go on where it is.
    AudioHandOver HandOver() const;
    // Takes up `handOver` in place of the start-up set-up: the first initialisation after a reload.
    void CarryOn(const AudioHandOver& handOver);

    void OnInitialize() override;
    void Update() override;
    void OnDestroy() override;

private:
    AudioSource* Channel(int number) const { return sfxSources[static_cast<std::size_t>(number - 1)].Get(); }
    void SetMusicVolume(float decibels);
    // Each channel muted by its group's state or the temporary mute.
    void ApplyMutes();
    void AddToStateDump(nlohmann::json& dump) const;
    // The set-up both a fresh start and a carried-on one need.
    void ListenToScene();
    void StartSlide(VolumeProgress progress);
    // Fades channel 5 (the ambient) or 8 (the in-game music), stopping the fade it had.
    void StartFade(int channelNumber, VolumeProgress progress);
    VolumeProgress& FadeOf(int channelNumber) { return channelNumber == 5 ? ambientProgress : musicProgress; }
    static Routine SlideVolume(Ref<AudioController> controller, long long slideNumber,
                               VolumeProgress progress);
    static Routine FadeVolume(Ref<AudioController> controller, int channelNumber, VolumeProgress progress);

    bool setUp = false;
    // The scene is being built again, and the next controller carries on this one's sound.
    bool handedOver = false;
    bool temporarilyMuted = false;
    RoutineHandle ambientFade;
    RoutineHandle musicFade;
    VolumeProgress ambientProgress;
    VolumeProgress musicProgress;
    // The newest slide sets the final level: slides are not stopped by later ones, which end later.
    VolumeProgress newestSlide;
    long long slidesStarted = 0;
    // Order in which effect channels last started, to pick the oldest when all are busy.
    std::array<long long, 9> effectStarted{};
    long long effectsStarted = 0;
    // How often each clip started on an effect channel, by clip name: effects are too short to be
    // caught playing by a state taken now and then.
    std::map<std::string, int> effectsStartedByClip;
};

} // namespace floorbound
