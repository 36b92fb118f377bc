#pragma once

#include <cstdint>

struct SDL_Renderer;

namespace engine {

// The pixel format textures and drawing targets are made in on `device`. SDL's software renderer gets
// its first 32-bit format with an alpha channel (ARGB8888): it blends and stretches with its fast
// blitters only where the source's colour channels sit where the window's do (XRGB8888 on X11 and
// offscreen). Other renderers keep the decoded images' SDL_PIXELFORMAT_RGBA32, which GL and GLES2 take
// as it is (no conversion at upload); a device that lists neither gets its first format with alpha.
std::uint32_t DevicePixelFormat(SDL_Renderer* device);

// A pixel of SDL_PIXELFORMAT_RGBA32 (red in the low byte) as ARGB8888: red and blue change places.
inline std::uint32_t RgbaToArgb(std::uint32_t rgba) { return (rgba & 0xFF00FF00u) | (rgba >> 16 & 0xFFu) | (rgba & 0xFFu) << 16; }

} // namespace engine
