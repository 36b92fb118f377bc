#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

Color Image::PixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {0.0f, 0.0f, 0.0f, 0.0f};
    const std::size_t at = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + x) * 4;
    return {rgba[at] / 255.0f, rgba[at + 1] / 255.0f, rgba[at + 2] / 255.0f, rgba[at + 3] / 255.0f};
}

bool Image::SavePng(const std::string& path, std::string& error) const
{
    if (Empty()) {
        error = path + ": no frame was drawn to save";
        return false;
    }
    // SDL only reads from the buffer, but its surface type has no const.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = path + ": cannot be written (" + SDL_GetError() + ")";
        return false;
    }
    // The file is closed here, not by SDL_image, which drops the result of the close: a write that
    // fails when the buffered bytes go out (a full disk) shows only there.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
    bool saved = file && IMG_SavePNG_RW(surface, file, 0) == 0;
    if (file && SDL_RWclose(file) != 0 && saved) {
        saved = false;
        IMG_SetError("the file could not be written to its end");
    }
    SDL_FreeSurface(surface);
    if (!saved)
        error = path + ": cannot be written (" + IMG_GetError() + ")";
    return saved;
}

} // namespace engine
