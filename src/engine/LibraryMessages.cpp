#include "engine/LibraryMessages.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#define QUOR_LIBRARY_MESSAGE_HANDLERS 1
#endif

namespace engine {

#ifdef QUOR_LIBRARY_MESSAGE_HANDLERS
namespace {

std::atomic<int> probing{0};

// The libraries' own handler types (alsa/error.h, wayland-util.h), declared here so that neither
// library is needed to build the engine.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);

using WaylandLogHandler = void (*)(const char* format, va_list arguments);
using WaylandSetLogHandler = void (*)(WaylandLogHandler);

// SDL lists ALSA's devices on a thread of its own, after the probe has returned, so no probe can
// bracket those messages: ALSA's are dropped whenever they come. What matters of them reaches the
// engine through SDL's own error text.
void AlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void WaylandMessage(const char* format, va_list arguments)
{
    if (probing.load() == 0)
        std::vfprintf(stderr, format, arguments);
}

// The handlers go in once, into the copies of the libraries SDL runs on: dlopen of a library
// already loaded returns that copy. A library that is not installed is left alone.
void InstallHandlers()
{
    static const bool installed = [] {
        if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY))
            if (auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
                set(&AlsaMessage);
        if (void* wayland = dlopen("libwayland-client.so.0", RTLD_LAZY))
            if (auto set = reinterpret_cast<WaylandSetLogHandler>(dlsym(wayland, "wl_log_set_handler_client")))
                set(&WaylandMessage);
        return true;
    }();
    (void)installed;
}

} // namespace

void LibraryMessages::QuietProbe(const std::function<void()>& probe)
{
    InstallHandlers();
    ++probing;
    probe();
    --probing;
}
#else
void LibraryMessages::QuietProbe(const std::function<void()>& probe) { probe(); }
#endif

} // namespace engine
