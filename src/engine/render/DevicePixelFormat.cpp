#include "engine/render/DevicePixelFormat.h"

#include <SDL.h>

namespace engine {

std::uint32_t DevicePixelFormat(SDL_Renderer* device)
{
    SDL_RendererInfo info{};
    if (device && SDL_GetRendererInfo(device, &info) == 0)
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            const Uint32 format = info.texture_formats[i];
            if (!SDL_ISPIXELFORMAT_FOURCC(format) && SDL_ISPIXELFORMAT_ALPHA(format) && SDL_BITSPERPIXEL(format) == 32 &&
                SDL_PIXELLAYOUT(format) == SDL_PACKEDLAYOUT_8888)
                return format;
        }
    return SDL_PIXELFORMAT_RGBA32;
}

} // namespace engine
