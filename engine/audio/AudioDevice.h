#pragma once

#include "engine/audio/AudioClip.h"

#include <map>
#include <memory>
#include <vector>

namespace floorbound {

// Where the mixed sound goes.
enum class AudioOutput {
    // The machine's default sound device.
    device,
    // OpenAL's "No Output" device: mixes in real time and discards (headless runs).
    nullOutput,
    // Mixed only when Render is called (tests that listen to the result).
    loopback,
    // No device would open: mixed by Advance with the frame's real time and discarded, so sources still
    // play, end and loop as they would on a device.
    discardedMix,
    // OpenAL itself is unusable: there is no context; voices keep their state on a silent clock.
    none,
};

// One OpenAL device and its context, and the buffers of the clips played on it. Shared by the voices
// that play on it, so it outlives all of them. Main thread only.
class AudioDevice {
public:
    // The output of a run: the null output when `headless`, otherwise the default device; a machine
    // without a sound device gets a discarded mix, and without OpenAL no output at all (logged once).
    static std::shared_ptr<AudioDevice> Open(bool headless);
    // A loopback device mixing stereo float frames at `frequency` when Render is called; an output of
    // `none` when loopback devices are not available.
    static std::shared_ptr<AudioDevice> OpenLoopback(int frequency = 44100);
    // No output at all, as on a machine where OpenAL cannot open anything: voices run on silent clocks.
    static std::shared_ptr<AudioDevice> Silent();

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    AudioOutput Output() const { return output; }
    // Makes this device's context the one OpenAL calls go to; false when it has none.
    bool MakeCurrent();
    // The OpenAL buffer holding `clip`, made on first use and kept while the device lives; 0 when there
    // is no context or the clip does not fit a buffer.
    unsigned Buffer(const std::shared_ptr<const AudioClip>& clip);

    // Mixes `realSeconds` of sound and drops it; only a discarded mix does anything.
    void Advance(float realSeconds);
    // Loopback only: mixes the next `frames` frames, returned as interleaved stereo floats.
    std::vector<float> Render(int frames);
    int Frequency() const { return frequency; }

private:
    AudioDevice() = default;
    // Creates the context on `openedDevice` (an ALCdevice); false (device closed) when that fails.
    bool Attach(void* openedDevice, const int* attributes);
    void RenderFrames(float* into, int frames);

    AudioOutput output = AudioOutput::none;
    // ALCdevice and ALCcontext, kept opaque so that OpenAL's headers stay inside the audio folder.
    void* device = nullptr;
    void* context = nullptr;
    int frequency = 44100;
    double pendingFrames = 0;
    std::vector<float> scratch;
    struct ClipBuffer {
        std::shared_ptr<const AudioClip> clip;
        unsigned buffer = 0;
    };
    std::map<const AudioClip*, ClipBuffer> buffers;
};

} // namespace floorbound
