#pragma once

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// The window's own pixels, where SDL's software renderer draws straight into them and they can be
// changed in place as 32-bit XRGB8888 or ARGB8888 words without a lock; null where the renderer draws
// into a target texture or the window's pixels are laid out otherwise. Call SDL_RenderFlush before
// changing them, so what SDL was given is drawn first.
SDL_Surface* WritableWindowPixels(SDL_Renderer* renderer);

} // namespace engine
