#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;

namespace engine {

// A translucent fill over the whole of what SDL's software renderer draws on (a fade, a cover), blended
// in the processor's memory: SDL blends such a fill a pixel at a time (about 4 ms over 1280x720), while
// reading the pixels back, blending them in a loop the compiler vectorises and copying them back costs
// about a third of that. The pixels are SDL's own, in the integer steps of its blended fills. Only
// where it applies: the software renderer at scale 1, no clip, a rectangle covering the whole viewport.
class SoftwareFill {
public:
    SoftwareFill() = default;
    ~SoftwareFill();
    SoftwareFill(const SoftwareFill&) = delete;
    SoftwareFill& operator=(const SoftwareFill&) = delete;

    // False, having drawn nothing, where it does not apply; the caller fills with SDL then.
    bool Draw(SDL_Renderer* renderer, const SDL_FRect& rect, std::uint8_t r, std::uint8_t g, std::uint8_t b,
              std::uint8_t a);
    // Forgets the image it copies through, before its device goes.
    void Release();

    // What SDL's blended fill does to `pixels` (ARGB8888): the colour, weighted by `a`, over each.
    static void Blend(std::span<std::uint32_t> pixels, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

private:
    std::vector<std::uint32_t> _pixels;
    SDL_Texture* _through = nullptr;
    int _throughWidth = 0;
    int _throughHeight = 0;
};

} // namespace engine
