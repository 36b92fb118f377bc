#pragma once

#include <cstdint>

struct SDL_Renderer;

namespace engine {

// The pixel format textures and drawing targets are made in on `device`: its first 32-bit format with
// an alpha channel (ARGB8888 on SDL's software, OpenGL and GLES2 renderers), or SDL_PIXELFORMAT_RGBA32
// when it lists none. The software renderer blends with its fast blitters only where the source's
// colour channels sit where the window's do (XRGB8888 on X11 and offscreen); an RGBA32 image goes
// through its generic per-pixel path, several times slower.
std::uint32_t DevicePixelFormat(SDL_Renderer* device);

} // namespace engine
