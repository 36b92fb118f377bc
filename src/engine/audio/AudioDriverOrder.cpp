#include "engine/audio/AudioDriverOrder.h"

#include <cstdlib>

#include "engine/LibraryMessages.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#define QUOR_ALSA_PROBE 1
#endif

namespace engine {
namespace {

#ifdef QUOR_ALSA_PROBE
// alsa/pcm.h, declared here so that ALSA is not needed to build the engine.
using AlsaPcmOpen = int (*)(void** pcm, const char* name, int stream, int mode);
using AlsaPcmClose = int (*)(void* pcm);
using AlsaErrorText = const char* (*)(int error);
constexpr int AlsaPlayback = 0;
constexpr int AlsaNonBlocking = 1;

// None when ALSA's default playback device opens, as SDL's ALSA driver opens it; else why not.
std::optional<std::string> AlsaDefaultDeviceProblem()
{
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa)
        return "ALSA's library is not installed";
    const auto open = reinterpret_cast<AlsaPcmOpen>(dlsym(alsa, "snd_pcm_open"));
    const auto close = reinterpret_cast<AlsaPcmClose>(dlsym(alsa, "snd_pcm_close"));
    const auto errorText = reinterpret_cast<AlsaErrorText>(dlsym(alsa, "snd_strerror"));
    if (!open || !close || !errorText)
        return "ALSA's library lacks snd_pcm_open";
    std::optional<std::string> problem;
    LibraryMessages::QuietProbe([&] {
        void* pcm = nullptr;
        if (const int failed = open(&pcm, "default", AlsaPlayback, AlsaNonBlocking); failed < 0)
            problem = std::string("ALSA's default device: ") + errorText(failed);
        else
            close(pcm);
    });
    return problem;
}
#endif

} // namespace

AudioDriverOrder AudioDriverOrder::ForThisMachine()
{
    AudioDriverOrder order;
#ifdef QUOR_ALSA_PROBE
    if (!std::getenv("SDL_AUDIODRIVER") && !std::getenv("AUDIODEV")) {
        order.attempts.push_back("pulseaudio,pipewire");
        order.alsaProblem = AlsaDefaultDeviceProblem();
        if (!order.alsaProblem)
            order.attempts.push_back("alsa");
        // sndio, OpenBSD's sound server, prints its own errors where it has none; a player who has one
        // names it in SDL_AUDIODRIVER.
        order.attempts.push_back("dsp");
        return order;
    }
#endif
    order.attempts.push_back("");
    return order;
}

} // namespace engine
