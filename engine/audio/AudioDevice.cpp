/*
 * Opens an OpenAL output, uploads clips to it and, for loopback devices, pulls the mix out by
 * hand. Opening starts from a silent object and upgrades its output kind only once Attach has made
 * a context, so a failure at any step leaves a usable device without sound. Later calls go through
 * MakeCurrent, which tracks the one context OpenAL calls apply to. Advance and Render share
 * RenderFrames but answer to different output kinds: the first discards the mix on the frame
 * clock, the second returns it.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioLibraryLog.h"
#include "engine/core/EngineLog.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace floorbound {

namespace {

struct LoopbackFunctions {
    LPALCLOOPBACKOPENDEVICESOFT openDevice = nullptr;
    LPALCISRENDERFORMATSUPPORTEDSOFT isFormatSupported = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
};

// Looked up once per process. The pointers stay null when the extension is absent, so callers must
// test them before use.
const LoopbackFunctions& Loopback() {
    static const LoopbackFunctions functions = [] {
        LoopbackFunctions found;
        if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
            found.openDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
                alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
            found.isFormatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
                alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
            found.renderSamples =
                reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        }
        return found;
    }();
    return functions;
}

// OpenAL has one current context per process; remembered so that switching costs nothing when several
// calls in a row go to the same device.
ALCcontext*& CurrentContext() {
    static ALCcontext* current = nullptr;
    return current;
}

ALenum BufferFormat(const AudioClip& clip) {
    if (clip.Channels() == 1) {
        return clip.BitsPerSample() == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    }
    return clip.BitsPerSample() == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

// The flag is shared by all messages: only the first one in a process is written.
void LogNoSoundDevice(const char* what) {
    static bool logged = false;
    if (!logged) {
        logged = true;
        EngineLog::Write(LogLevel::warning, what);
    }
}

} // namespace

std::shared_ptr<AudioDevice> AudioDevice::Open(bool headless) {
    QuietAudioLibraryLogs();
    std::shared_ptr<AudioDevice> opened = Silent();
    if (headless) {
        // Read by OpenAL when it first starts; a run that is headless from the start gets the null output.
        setenv("ALSOFT_DRIVERS", "null", 1);
    }
    // Attach accepts a null device and reports failure, so the result of opening needs no check of
    // its own.
    if (opened->Attach(alcOpenDevice(nullptr), nullptr)) {
        opened->output = headless ? AudioOutput::nullOutput : AudioOutput::device;
        return opened;
    }
    // OpenAL chooses its drivers once per process, so the null output cannot be asked for after the
    // default device failed; a loopback device mixed on the frame clock behaves the same.
    std::shared_ptr<AudioDevice> discarded = OpenLoopback();
    // Any other output here is `none`, which falls through to the last message and is returned as
    // a silent device.
    if (discarded->output == AudioOutput::loopback) {
        discarded->output = AudioOutput::discardedMix;
        LogNoSoundDevice("audio: no sound device could be opened; sound is mixed but not heard");
        return discarded;
    }
    LogNoSoundDevice("audio: OpenAL could not open any device; sound is off");
    return discarded;
}

std::shared_ptr<AudioDevice> AudioDevice::Silent() {
    return std::shared_ptr<AudioDevice>(new AudioDevice());
}

std::shared_ptr<AudioDevice> AudioDevice::OpenLoopback(int frequency) {
    QuietAudioLibraryLogs();
    std::shared_ptr<AudioDevice> opened = Silent();
    const LoopbackFunctions& loopback = Loopback();
    if (!loopback.openDevice || !loopback.isFormatSupported || !loopback.renderSamples) {
        return opened;
    }
    ALCdevice* device = loopback.openDevice(nullptr);
    if (!device) {
        return opened;
    }
    // Asked before the context is created, because RenderFrames writes into float buffers sized
    // for two channels.
    if (!loopback.isFormatSupported(device, frequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        return opened;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 frequency,
                                 0};
    if (opened->Attach(device, attributes)) {
        opened->output = AudioOutput::loopback;
        opened->frequency = frequency;
    }
    return opened;
}

// Takes over the device: it is closed here if no context can be made, otherwise the destructor
// closes it. The members are set only on success, so a null `context` reliably means no output.
bool AudioDevice::Attach(void* openedDevice, const int* attributes) {
    auto* opened = static_cast<ALCdevice*>(openedDevice);
    if (!opened) {
        return false;
    }
    ALCcontext* created = alcCreateContext(opened, attributes);
    if (!created) {
        alcCloseDevice(opened);
        return false;
    }
    device = opened;
    context = created;
    // Without attributes the device picks its own rate, so it is read back; a result that is not
    // positive keeps the default. With attributes the caller records the rate it asked for.
    if (!attributes) {
        ALCint deviceFrequency = 0;
        alcGetIntegerv(opened, ALC_FREQUENCY, 1, &deviceFrequency);
        frequency = deviceFrequency > 0 ? deviceFrequency : frequency;
    }
    return true;
}

AudioDevice::~AudioDevice() {
    if (!context) {
        return;
    }
    // Buffers are deleted through the current context, so this one must be current first. It is
    // then released before being destroyed, and the device is closed last.
    MakeCurrent();
    for (auto& [clip, entry] : buffers) {
        alDeleteBuffers(1, &entry.buffer);
    }
    alcMakeContextCurrent(nullptr);
    // Forgetting the pointer matters: a later context could get the same address and be mistaken
    // for the current one.
    CurrentContext() = nullptr;
    alcDestroyContext(static_cast<ALCcontext*>(context));
    alcCloseDevice(static_cast<ALCdevice*>(device));
}

bool AudioDevice::MakeCurrent() {
    if (!context) {
        return false;
    }
    if (CurrentContext() != context) {
        alcMakeContextCurrent(static_cast<ALCcontext*>(context));
        CurrentContext() = static_cast<ALCcontext*>(context);
    }
    return true;
}

unsigned AudioDevice::Buffer(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || !MakeCurrent()) {
        return 0;
    }
    // The key is a raw address, which stays unique because the entry also holds the clip and keeps
    // it from being freed.
    if (const auto found = buffers.find(clip.get()); found != buffers.end()) {
        return found->second.buffer;
    }
    // OpenAL takes the byte count as a signed ALsizei, so a larger clip would not survive the
    // cast.
    if (clip->Data().size() > static_cast<std::size_t>(std::numeric_limits<ALsizei>::max())) {
        return 0;
    }
    // Clears an error left by an earlier call, so that the check after the upload reports only
    // this one.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, BufferFormat(*clip), clip->Data().data(), static_cast<ALsizei>(clip->Data().size()),
                 clip->Frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        // Drops any error the clean-up raised, leaving none for the next caller.
        alGetError();
        return 0;
    }
    buffers.emplace(clip.get(), ClipBuffer{clip, buffer});
    return buffer;
}

void AudioDevice::Advance(float realSeconds) {
    if (output != AudioOutput::discardedMix || realSeconds <= 0) {
        return;
    }
    // Fractions of a frame carry over so the mix does not drift behind the clock: 0.0125 s at
    // 44100 is 551.25 frames, of which 551 are mixed now and 0.25 waits.
    pendingFrames += static_cast<double>(realSeconds) * frequency;
    const auto frames = static_cast<int>(pendingFrames);
    pendingFrames -= frames;
    if (frames > 0) {
        scratch.resize(static_cast<std::size_t>(frames) * 2);
        RenderFrames(scratch.data(), frames);
    }
}

std::vector<float> AudioDevice::Render(int frames) {
    std::vector<float> mixed;
    if (output != AudioOutput::loopback || frames <= 0) {
        return mixed;
    }
    mixed.resize(static_cast<std::size_t>(frames) * 2);
    RenderFrames(mixed.data(), frames);
    return mixed;
}

// `into` must hold two floats per frame, and the device must be a loopback one; both callers check
// the output kind first.
void AudioDevice::RenderFrames(float* into, int frames) {
    Loopback().renderSamples(static_cast<ALCdevice*>(device), into, frames);
}

} // namespace floorbound
