/*
 * Keeps a list of non-owned sources and passes each frame's unscaled time to them, then to the
 * device, which must not be null.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace floorbound {

AudioSystem::AudioSystem(std::shared_ptr<AudioDevice> outputDevice) : device(std::move(outputDevice)) {}

void AudioSystem::Register(AudioSource& source) {
    sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase(sources, &source);
}

void AudioSystem::AdvanceFrame(float /*deltaTime*/, float unscaledDeltaTime) {
    for (AudioSource* source : sources) {
        source->Refresh(unscaledDeltaTime);
    }
    // Comes after the sources so that a discarded mix uses this frame's gains and clips.
    device->Advance(unscaledDeltaTime);
}

AudioSystem& AddAudioSystem(Scene& scene) {
    return scene.AddSystem<AudioSystem>(AudioDevice::Open(scene.Services().headless));
}

} // namespace floorbound
