#pragma once

#include <cstdint>
#include <vector>

struct SDL_Renderer;

namespace engine {

struct SoftwareCopy;

// A turned or colour-modulated copy of an image drawn in the processor's memory for SDL's software renderer,
// the same pixels as its own: SDL stretches the image to the drawn size, then for a turned one allocates and
// clears two images, turns the picture into the second and blends that whole box; a modulated copy goes
// through its slowest blitter (about 13 ns a pixel). Here the stretch is kept by the image
// (Texture::StretchedSurface), and the pixels under the copy are read back, each sampled, turned and
// blended in one pass in SDL's integer steps, and put back. Only where that holds: SDL's software
// renderer at scale 1 with its viewport at the origin, an ARGB8888 picture, smooth scaling, an angle that is
// not a multiple of 90 degrees (SDL copies those without sampling).
class SoftwareSprite {
public:
    // False, having drawn nothing, where it does not apply; the caller draws with SDL then.
    bool Draw(SDL_Renderer* renderer, const SoftwareCopy& copy);

private:
    // The pixels under the copy, read back from a drawing target; kept, so a frame allocates nothing.
    std::vector<std::uint32_t> _under;
    // One row of the copy's own pixels, turned and sampled, before it is blended.
    std::vector<std::uint32_t> _row;
};

} // namespace engine
