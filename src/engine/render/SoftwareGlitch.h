#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/PostEffect.h"

struct SDL_Rect;

namespace engine {

// A band of rows of the camera's image drawn again, moved sideways.
struct GlitchSlice {
    int top = 0; // rows from the top of the viewport
    int height = 0;
    int shift = 0; // pixels, to the right when positive
};

// The glitch drawn in the processor's memory for SDL's software renderer, where its colour-modulated
// full-screen copies are the slowest drawing there is (6-12 ms each at 1280x720): the viewports of the
// destination and the source are read back, composed here, and copied to the destination in one plain
// copy, the same pixels as GlitchEffect's copies give. On a GPU those copies cost nothing and reading
// pixels back stalls it, so there the effect draws with the copies.
class SoftwareGlitch {
public:
    // False, having drawn nothing, where this does not apply: another renderer, a device that scales its
    // output (a resized window), or images not in ARGB8888. May overwrite the source's viewport.
    bool Draw(const PostEffectPass& pass, int split, std::span<const GlitchSlice> slices);

    // `destination` and `source`: `height` rows of `width` ARGB8888 pixels. What the glitch's copies do to
    // the destination: the source with no red blended over it, the source's red `split` pixels to the
    // right added to it, then the slices of the source blended over it; nothing outside the rectangle.
    static void Compose(std::span<std::uint32_t> destination, std::span<const std::uint32_t> source, int width,
                        int height, int split, std::span<const GlitchSlice> slices);

private:
    // Writes the composed viewport into the window's own pixels where the renderer draws into them; false
    // elsewhere.
    bool PutInWindow(SDL_Renderer* renderer, const SDL_Rect& viewport) const;

    // Kept from frame to frame, so a frame allocates nothing.
    std::vector<std::uint32_t> _destination;
    std::vector<std::uint32_t> _source;
};

} // namespace engine
