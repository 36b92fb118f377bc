#pragma once

#include <SDL.h>

#include <cstdint>

namespace engine {

class Texture;

// One copy of an image as the renderer hands it to SDL_RenderCopyExF, blended, unmirrored.
struct SoftwareCopy {
    const Texture* image = nullptr;
    // The image's device copy, whose scaling is the one drawn.
    SDL_Texture* uploaded = nullptr;
    // In texture pixels from the image's top-left.
    SDL_Rect source{};
    SDL_FRect destination{};
    // Degrees clockwise about `centre`, in destination pixels from its top-left.
    double angle = 0.0;
    SDL_FPoint centre{};
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
};

} // namespace engine
