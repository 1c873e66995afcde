#include "engine/audio/AudioLibraryLog.h"

#include <dlfcn.h>

#include <cstdlib>

namespace floorbound {

namespace {

// ALSA's error handler: file, line, function, error number, then a printf format and its arguments.
extern "C" void IgnoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                                const char* /*format*/, ...) {}

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

} // namespace

void QuietAudioLibraryLogs() {
    static const bool quietened = [] {
        if (std::getenv("ALSOFT_LOGLEVEL")) {
            return false;
        }
        // Read by OpenAL when it first starts: 0 logs nothing.
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        // ALSA's handler is one per process, so setting it on the library OpenAL will load (the same
        // shared object) quietens OpenAL's use of it. The library stays loaded for that; without it
        // there is nothing to quieten.
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!alsa) {
            return true;
        }
        if (auto setHandler =
                reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
            setHandler(&IgnoreAlsaError);
        }
        return true;
    }();
    static_cast<void>(quietened);
}

} // namespace floorbound
