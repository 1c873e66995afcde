#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/scene/SceneSystem.h"

#include <memory>
#include <vector>

namespace floorbound {

class AudioSource;
class Scene;

// The audio of one scene: its output device and the sources that play on it, brought up to date once a
// frame after the late hooks. Sounds run on real time: the time scale does not slow or pause them.
class AudioSystem : public SceneSystem {
public:
    explicit AudioSystem(std::shared_ptr<AudioDevice> device);

    AudioDevice& Device() { return *device; }
    const std::shared_ptr<AudioDevice>& SharedDevice() const { return device; }

    // Sources register while they are awake (from Awake to OnDestroy).
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

    void AdvanceFrame(float deltaTime, float unscaledDeltaTime) override;

    // On a loopback device, AdvanceFrame also mixes the frame's real time of sound; off, the device is
    // only mixed when its owner renders it.
    bool mixEachFrame = false;
    // The root mean square of the samples the last frame mixed (0 when nothing was mixed).
    float LastMixLevel() const { return lastMixLevel; }

private:
    std::shared_ptr<AudioDevice> device;
    double pendingFrames = 0;
    float lastMixLevel = 0;
    std::vector<AudioSource*> sources;
};

// Adds the audio system to `scene`: on a loopback device mixed each frame when the scene's services ask
// for it, else on the null output when the run is headless and on the default sound device otherwise.
AudioSystem& AddAudioSystem(Scene& scene);

} // namespace floorbound
