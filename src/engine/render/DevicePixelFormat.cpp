/*
 * Walks the renderer's own list of texture formats once and settles on a single 32-bit format,
 * with RGBA32 as the answer when the list cannot be read or offers nothing suitable.
 */
#include "engine/render/DevicePixelFormat.h"

#include <SDL.h>

namespace engine {

std::uint32_t DevicePixelFormat(SDL_Renderer* device)
{
    SDL_RendererInfo info{};
    if (!device || SDL_GetRendererInfo(device, &info) != 0)
        return SDL_PIXELFORMAT_RGBA32;
    const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    Uint32 firstWithAlpha = SDL_PIXELFORMAT_UNKNOWN;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        const Uint32 format = info.texture_formats[i];
        // Wins even after an earlier alpha format was noted; the software renderer skips this
        // test.
        if (!software && format == SDL_PIXELFORMAT_RGBA32)
            return format;
        // FOURCC codes lack the bit fields that the depth and layout macros read.
        if (firstWithAlpha == SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_FOURCC(format) &&
            SDL_ISPIXELFORMAT_ALPHA(format) && SDL_BITSPERPIXEL(format) == 32 &&
            SDL_PIXELLAYOUT(format) == SDL_PACKEDLAYOUT_8888)
            firstWithAlpha = format;
    }
    return firstWithAlpha != SDL_PIXELFORMAT_UNKNOWN ? firstWithAlpha : static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32);
}

} // namespace engine
