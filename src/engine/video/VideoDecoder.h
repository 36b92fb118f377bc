#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A clip decoded into memory: every frame as 8-bit RGBA, `width * 4` bytes a row, top row first.
struct DecodedVideo {
    struct Frame {
        double start = 0.0; // seconds from the clip's start
        std::vector<std::uint8_t> rgba;
    };
    int width = 0;
    int height = 0;
    double length = 0.0; // seconds: the end of the last frame
    std::vector<Frame> frames;
};

// Decodes an animated image (a GIF, through SDL_image's IMG_LoadAnimation; any other image SDL_image
// reads becomes a clip of one frame). A frame without a delay shows for 0.1 s, as browsers show it.
// False with `error` saying why. Touches nothing but the file, so it runs on a background thread.
bool DecodeVideo(const std::string& path, DecodedVideo& out, std::string& error);

} // namespace engine
