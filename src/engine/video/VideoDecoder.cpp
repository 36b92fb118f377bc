/*
 * Loads a whole animation through SDL_image and copies each frame into a tightly packed RGBA
 * buffer, adding up the delays to get start times and the clip's length. SDL's surfaces are freed
 * on the way, so the result owns all its memory.
 */
#include "engine/video/VideoDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr int DefaultDelayMs = 100;

} // namespace

bool DecodeVideo(const std::string& path, DecodedVideo& out, std::string& error)
{
    IMG_Animation* animation = IMG_LoadAnimation(path.c_str());
    if (!animation) {
        error = IMG_GetError();
        return false;
    }
    // Cleared only after the load succeeded; a file that cannot be loaded leaves the output
    // untouched.
    out = {};
    out.width = animation->w;
    out.height = animation->h;
    const std::size_t rowBytes = static_cast<std::size_t>(out.width) * 4;
    double start = 0.0;
    for (int i = 0; i < animation->count; ++i) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(animation->frames[i], SDL_PIXELFORMAT_RGBA32, 0);
        if (!converted) {
            error = SDL_GetError();
            IMG_FreeAnimation(animation);
            return false;
        }
        DecodedVideo::Frame frame;
        frame.start = start;
        frame.rgba.assign(rowBytes * static_cast<std::size_t>(out.height), 0);
        // Frames are the whole canvas; a smaller one would leave the rest transparent.
        const int rows = std::min(out.height, converted->h);
        const std::size_t copied = static_cast<std::size_t>(std::min(out.width, converted->w)) * 4;
        const auto* pixels = static_cast<const std::uint8_t*>(converted->pixels);
        // Rows are copied one by one because a surface's pitch may be larger than its width times
        // 4.
        for (int y = 0; y < rows; ++y)
            std::memcpy(frame.rgba.data() + static_cast<std::size_t>(y) * rowBytes,
                        pixels + static_cast<std::ptrdiff_t>(y) * converted->pitch, copied);
        SDL_FreeSurface(converted);
        out.frames.push_back(std::move(frame));
        // Delays of 100, 0 and 50 ms give starts of 0, 0.1 and 0.2 s and a length of 0.25 s.
        const int delay = animation->delays[i] > 0 ? animation->delays[i] : DefaultDelayMs;
        start += delay / 1000.0;
    }
    out.length = start;
    IMG_FreeAnimation(animation);
    if (out.frames.empty() || out.width <= 0 || out.height <= 0) {
        error = "it has no frames";
        return false;
    }
    return true;
}

} // namespace engine
