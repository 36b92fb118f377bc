/*
 * Hands out the window's surface for direct pixel writes only when the render target, pixel layout
 * and locking checks all pass.
 */
#include "engine/render/WindowPixels.h"

#include <SDL.h>

namespace engine {

SDL_Surface* WritableWindowPixels(SDL_Renderer* renderer)
{
    SDL_Window* window = SDL_GetRenderTarget(renderer) ? nullptr : SDL_RenderGetWindow(renderer);
    SDL_Surface* own = window ? SDL_GetWindowSurface(window) : nullptr;
    // The alpha mask is not compared, which is why both XRGB8888 and ARGB8888 get through.
    if (!own || own->format->BytesPerPixel != 4 || own->format->Rmask != 0x00FF0000u ||
        own->format->Gmask != 0x0000FF00u || own->format->Bmask != 0x000000FFu || SDL_MUSTLOCK(own))
        return nullptr;
    return own;
}

} // namespace engine
