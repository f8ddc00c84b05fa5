// Silencing alsa-lib's error handler through the library SDL itself loads.
#include "platform/audio/alsa_quiet.h"

#include <dlfcn.h>

#include <mutex>

namespace {

// alsa-lib's snd_lib_error_handler_t and snd_lib_error_set_handler.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void AudioAlsa_SilenceErrors() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Kept loaded for the whole process: the handler lives in the library.
        void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (library == nullptr) return;
        auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
        if (set != nullptr) set(QuietAlsaError);
    });
}
