#pragma once

#include <SDL.h>

namespace engine {

// Draws into `target` in the middle of a frame, until it goes: then the target drawn into before and
// its clip rectangle, which changing targets drops, are put back as they were.
class RenderTargetSwitch {
public:
    RenderTargetSwitch(SDL_Renderer* renderer, SDL_Texture* target)
        : _renderer(renderer), _previous(SDL_GetRenderTarget(renderer)), _clipped(SDL_RenderIsClipEnabled(renderer))
    {
        SDL_RenderGetClipRect(renderer, &_clip);
        SDL_SetRenderTarget(renderer, target);
    }
    ~RenderTargetSwitch()
    {
        SDL_SetRenderTarget(_renderer, _previous);
        SDL_RenderSetClipRect(_renderer, _clipped ? &_clip : nullptr);
    }
    RenderTargetSwitch(const RenderTargetSwitch&) = delete;
    RenderTargetSwitch& operator=(const RenderTargetSwitch&) = delete;

private:
    SDL_Renderer* _renderer;
    SDL_Texture* _previous;
    bool _clipped;
    SDL_Rect _clip{};
};

} // namespace engine
