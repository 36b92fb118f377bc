#include "engine/render/RenderDriverChoice.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#if defined(__linux__) && !defined(__ANDROID__)
#include <unistd.h>
#define QUOR_GRAPHICS_DEVICE_NODES 1
#endif

namespace engine {
namespace {

bool Named(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

// As Mesa reads its switches.
bool SwitchedOn(const char* variable)
{
    const char* value = std::getenv(variable);
    if (!value)
        return false;
    const std::string_view text(value);
    return text == "1" || text == "true" || text == "yes" || text == "y";
}

bool GraphicsDeviceReachable()
{
#ifdef QUOR_GRAPHICS_DEVICE_NODES
    // Without one Mesa has only its software rasterisers; a node the process may not open (a user
    // outside the video group) counts as none.
    const auto openable = [](const std::string& path) { return ::access(path.c_str(), R_OK | W_OK) == 0; };
    if (openable("/dev/nvidiactl"))
        return true;
    std::error_code error;
    for (const auto& node : std::filesystem::directory_iterator("/dev/dri", error))
        if (openable(node.path().string()))
            return true;
    return false;
#else
    return true;
#endif
}

} // namespace

RenderDriverChoice RenderDriverChoice::For(const Machine& machine)
{
    RenderDriverChoice choice;
    // Only X11 gives SDL a window's pixels of its own; elsewhere SDL's software renderer would draw
    // through a GL texture anyway.
    if (machine.videoDriver != "x11" || machine.playerChoseRenderer)
        return choice;
    choice.software = machine.glForcedToSoftware || !machine.graphicsDeviceReachable;
    return choice;
}

RenderDriverChoice RenderDriverChoice::ForThisMachine(std::string_view videoDriver)
{
    return For({.videoDriver = videoDriver,
                .playerChoseRenderer = Named("SDL_RENDER_DRIVER"),
                .glForcedToSoftware = SwitchedOn("LIBGL_ALWAYS_SOFTWARE"),
                .graphicsDeviceReachable = GraphicsDeviceReachable()});
}

} // namespace engine
