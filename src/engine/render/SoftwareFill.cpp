#include "engine/render/SoftwareFill.h"

#include <SDL.h>

#include "engine/render/WindowPixels.h"

namespace engine {

SoftwareFill::~SoftwareFill() { Release(); }

void SoftwareFill::Release()
{
    if (_through)
        SDL_DestroyTexture(_through);
    _through = nullptr;
    _throughWidth = 0;
    _throughHeight = 0;
}

void SoftwareFill::Blend(std::span<std::uint32_t> pixels, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                         std::uint8_t a)
{
    // SDL premultiplies the colour, then keeps 255 - a of each channel, alpha included, dividing by 255
    // at each step. Two channels at a time, each in 16 bits of a 32-bit lane: 255 * 255 fits, and for
    // x <= 255 * 255, x / 255 is (x + 1 + (x >> 8)) >> 8, with no carry into the next channel.
    constexpr std::uint32_t Low = 0x00FF00FFu;
    const std::uint32_t rest = 255u - a;
    const auto weighted = [](std::uint32_t channels, std::uint32_t by) {
        const std::uint32_t products = channels * by;
        return (products + 0x00010001u + (products >> 8 & Low)) >> 8 & Low;
    };
    const std::uint32_t colourLow = weighted(std::uint32_t{r} << 16 | b, a);
    const std::uint32_t colourHigh = std::uint32_t{a} << 16 | weighted(g, a);
    for (std::uint32_t& pixel : pixels) {
        const std::uint32_t low = weighted(pixel & Low, rest) + colourLow;
        const std::uint32_t high = weighted(pixel >> 8 & Low, rest) + colourHigh;
        pixel = high << 8 | low;
    }
}

bool SoftwareFill::Draw(SDL_Renderer* renderer, const SDL_FRect& rect, std::uint8_t r, std::uint8_t g,
                        std::uint8_t b, std::uint8_t a)
{
    SDL_RendererInfo info{};
    if (a == 255 || SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE) ||
        SDL_RenderIsClipEnabled(renderer))
        return false;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    // The rectangle SDL would fill, whole pixels as it truncates them, must cover the viewport: then the
    // viewport is what changes.
    const int left = static_cast<int>(rect.x);
    const int top = static_cast<int>(rect.y);
    if (scaleX != 1.0f || scaleY != 1.0f || viewport.w <= 0 || viewport.h <= 0 || left > 0 || top > 0 ||
        left + static_cast<int>(rect.w) < viewport.w || top + static_cast<int>(rect.h) < viewport.h)
        return false;
    // Drawing into a window, the software renderer draws into the window's own pixels: blended there
    // once SDL has drawn what it was given.
    SDL_Surface* own = WritableWindowPixels(renderer);
    if (own && viewport.x >= 0 && viewport.y >= 0 && viewport.x + viewport.w <= own->w && viewport.y + viewport.h <= own->h) {
        if (SDL_RenderFlush(renderer) != 0)
            return false;
        for (int y = viewport.y; y < viewport.y + viewport.h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(own->pixels) + y * own->pitch);
            Blend({row + viewport.x, static_cast<std::size_t>(viewport.w)}, r, g, b, a);
        }
        return true;
    }
    if (!_through || _throughWidth != viewport.w || _throughHeight != viewport.h) {
        Release();
        _through = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, viewport.w,
                                     viewport.h);
        if (!_through)
            return false;
        _throughWidth = viewport.w;
        _throughHeight = viewport.h;
        SDL_SetTextureBlendMode(_through, SDL_BLENDMODE_NONE);
    }
    _pixels.resize(static_cast<std::size_t>(viewport.w) * static_cast<std::size_t>(viewport.h));
    const int pitch = viewport.w * 4;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, _pixels.data(), pitch) != 0)
        return false;
    Blend(_pixels, r, g, b, a);
    return SDL_UpdateTexture(_through, nullptr, _pixels.data(), pitch) == 0 &&
           SDL_RenderCopy(renderer, _through, nullptr, nullptr) == 0;
}

} // namespace engine
