#pragma once

#include <string_view>

namespace engine {

// Which of SDL's renderers draws a window. SDL's own choice is OpenGL wherever a GL library is installed,
// even where GL itself draws on the processor (Mesa's llvmpipe, on a machine or in a container with no
// graphics device it may use). Making that context costs more than the rest of the start-up put
// together (loading LLVM, starting a thread per core, compiling shaders), and its frames come out no
// faster than SDL's software renderer draws them into the X window's own pixels. So where GL could only
// draw on the processor, an X11 window gets the software renderer, which headless runs draw with too.
// A renderer the player names in SDL_RENDER_DRIVER is left to SDL.
struct RenderDriverChoice {
    struct Machine {
        // SDL's video driver, once video has started: "x11", "wayland", ...
        std::string_view videoDriver;
        bool playerChoseRenderer = false;
        // LIBGL_ALWAYS_SOFTWARE: Mesa draws on the processor whatever the machine has.
        bool glForcedToSoftware = false;
        // A graphics device this process may open: a DRM node (Mesa's drivers) or NVIDIA's own.
        bool graphicsDeviceReachable = true;
    };

    // SDL's software renderer, instead of SDL's own choice.
    bool software = false;

    static RenderDriverChoice For(const Machine& machine);
    // This machine's facts, for a video driver that has started.
    static RenderDriverChoice ForThisMachine(std::string_view videoDriver);
};

} // namespace engine
