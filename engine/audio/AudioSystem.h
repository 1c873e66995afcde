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

private:
    std::shared_ptr<AudioDevice> device;
    std::vector<AudioSource*> sources;
};

// Adds the audio system to `scene`, on the null output when the scene's services say the run is headless
// and on the default sound device otherwise.
AudioSystem& AddAudioSystem(Scene& scene);

} // namespace floorbound
