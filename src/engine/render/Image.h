#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// A drawn frame read back from the renderer: 8-bit RGBA, rows stored top-down as SDL reads them.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    // Screen pixels, origin at the bottom-left like every screen position of the engine; transparent
    // black outside the image.
    Color PixelAt(int x, int y) const;
    // Writes a PNG; false with `error` naming the file and the reason.
    bool SavePng(const std::string& path, std::string& error) const;
};

} // namespace engine
