/*
 * Runs a scene's audio frame by frame: the registered sources are refreshed first, then the shared
 * device advances. On a loopback device with mixing switched on, it also renders the elapsed sound
 * and measures its level. AddAudioSystem picks the device and hands it over shared, so it can
 * outlive the scene.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneCarryOver.h"

#include <algorithm>
#include <cmath>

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
    device->Advance(unscaledDeltaTime);
    if (!mixEachFrame || device->Output() != AudioOutput::loopback || unscaledDeltaTime <= 0) {
        return;
    }
    // The fraction left over is carried on, so no sound time is lost to rounding. At 48000 Hz and
    // 1/144 s a frame is due 333.33 sample frames: it renders 333, 333, then about 334.
    pendingFrames += static_cast<double>(unscaledDeltaTime) * device->Frequency();
    const auto frames = static_cast<int>(pendingFrames);
    pendingFrames -= frames;
    const std::vector<float> mixed = device->Render(frames);
    double squares = 0;
    for (float sample : mixed) {
        squares += static_cast<double>(sample) * sample;
    }
    lastMixLevel =
        mixed.empty() ? 0.0f : static_cast<float>(std::sqrt(squares / static_cast<double>(mixed.size())));
}

AudioSystem& AddAudioSystem(Scene& scene) {
    const EngineServices& services = scene.Services();
    const auto open = [&services] {
        return services.audioLoopback ? AudioDevice::OpenLoopback() : AudioDevice::Open(services.headless);
    };
    // One device for the whole run: sounds that carry over a scene reload go on without a gap.
    std::shared_ptr<AudioDevice> device =
        services.carryOver ? services.carryOver->Keep<std::shared_ptr<AudioDevice>>("audio device", open)
                           : open();
    // The device was moved into the system, so the local pointer is empty from here on.
    AudioSystem& system = scene.AddSystem<AudioSystem>(std::move(device));
    system.mixEachFrame = services.audioLoopback;
    return system;
}

} // namespace floorbound
