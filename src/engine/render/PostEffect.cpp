/*
 * Copies the viewport's rectangle of the camera's image into the render target already set,
 * shifted but never scaled.
 */
#include "engine/render/PostEffect.h"

#include <SDL.h>

namespace engine {

QUOR_REGISTER(PostEffect) {}

void PostEffect::CopyViewport(const PostEffectPass& pass, int dx, int dy)
{
    const SDL_Rect from{pass.x, pass.y, pass.width, pass.height};
    const SDL_Rect to{pass.x + dx, pass.y + dy, pass.width, pass.height};
    SDL_RenderCopy(pass.renderer, pass.source, &from, &to);
}

} // namespace engine
