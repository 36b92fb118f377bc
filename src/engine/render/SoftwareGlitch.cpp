#include "engine/render/SoftwareGlitch.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/RenderTargetSwitch.h"
#include "engine/render/SoftwareBlend.h"
#include "engine/render/WindowPixels.h"

namespace engine {
namespace {

bool Opaque(const std::uint32_t* row, int width)
{
    std::uint32_t alpha = 0xFF000000;
    for (int x = 0; x < width; ++x)
        alpha &= row[x];
    return alpha == 0xFF000000;
}

// Whether `rect` lies inside what the renderer draws on now (the window or a target texture).
bool InsideOutput(SDL_Renderer* renderer, const SDL_Rect& rect)
{
    int width = 0;
    int height = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer))
        SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
    else
        SDL_GetRendererOutputSize(renderer, &width, &height);
    return rect.x >= 0 && rect.y >= 0 && rect.x + rect.w <= width && rect.y + rect.h <= height;
}

bool Applies(const PostEffectPass& pass, const SDL_Rect& viewport)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(pass.renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE))
        return false;
    Uint32 format = 0;
    if (SDL_QueryTexture(pass.source, &format, nullptr, nullptr, nullptr) != 0 || format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    // Read back pixels are the device's own: they are the picture's only where the device does not scale.
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    SDL_RenderGetScale(pass.renderer, &scaleX, &scaleY);
    SDL_Rect deviceViewport{};
    SDL_RenderGetViewport(pass.renderer, &deviceViewport);
    return scaleX == 1.0f && scaleY == 1.0f && deviceViewport.x == 0 && deviceViewport.y == 0 &&
           InsideOutput(pass.renderer, viewport);
}

} // namespace

bool SoftwareGlitch::Draw(const PostEffectPass& pass, int split, std::span<const GlitchSlice> slices)
{
    const SDL_Rect viewport{pass.x, pass.y, pass.width, pass.height};
    if (pass.width <= 0 || pass.height <= 0 || !Applies(pass, viewport))
        return false;
    const std::size_t count = static_cast<std::size_t>(pass.width) * static_cast<std::size_t>(pass.height);
    _destination.resize(count);
    _source.resize(count);
    const int pitch = pass.width * 4;
    SDL_Renderer* renderer = pass.renderer;
    bool read = false;
    {
        const RenderTargetSwitch onSource(renderer, pass.source);
        read = SDL_RenderReadPixels(renderer, &viewport, SDL_PIXELFORMAT_ARGB8888, _source.data(), pitch) == 0;
    }
    // Over rows of an opaque image the glitch covers the destination: where all of them are (a camera that
    // clears to a colour), it is not read back.
    bool opaque = true;
    for (int y = 0; y < pass.height && opaque; ++y)
        opaque = Opaque(_source.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pass.width), pass.width);
    if (read && !opaque)
        read = SDL_RenderReadPixels(renderer, &viewport, SDL_PIXELFORMAT_ARGB8888, _destination.data(), pitch) == 0;
    if (!read)
        return false;
    Compose(_destination, _source, pass.width, pass.height, split, slices);
    if (PutInWindow(renderer, viewport))
        return true;
    // The source has been read; its viewport carries the result to the destination in one plain copy.
    if (SDL_UpdateTexture(pass.source, &viewport, _destination.data(), pitch) != 0)
        return false;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(pass.source, &blend);
    SDL_SetTextureBlendMode(pass.source, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, pass.source, &viewport, &viewport);
    SDL_SetTextureBlendMode(pass.source, blend);
    return true;
}

bool SoftwareGlitch::PutInWindow(SDL_Renderer* renderer, const SDL_Rect& viewport) const
{
    // Drawing into a window, the software renderer draws into the window's own pixels: the result goes
    // there in one copy.
    SDL_Surface* own = WritableWindowPixels(renderer);
    if (!own || viewport.x + viewport.w > own->w || viewport.y + viewport.h > own->h || SDL_RenderFlush(renderer) != 0)
        return false;
    // A window without alpha keeps none, as SDL's copy into it writes none.
    const std::uint32_t kept = own->format->Amask ? 0xFFFFFFFFu : 0x00FFFFFFu;
    for (int y = 0; y < viewport.h; ++y) {
        const std::uint32_t* from = _destination.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(viewport.w);
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(own->pixels) +
                                                    static_cast<std::ptrdiff_t>(viewport.y + y) * own->pitch) + viewport.x;
        for (int x = 0; x < viewport.w; ++x)
            to[x] = from[x] & kept;
    }
    return true;
}

void SoftwareGlitch::Compose(std::span<std::uint32_t> destination, std::span<const std::uint32_t> source, int width,
                             int height, int split, std::span<const GlitchSlice> slices)
{
    const auto row = [width](auto& pixels, int y) { return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); };
    // Where the red comes from: `split` pixels to the left of x, for the x of [begin, end).
    const int begin = std::max(0, split);
    const int end = std::min(width, width + split);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* to = row(destination, y);
        const std::uint32_t* from = row(source, y);
        if (Opaque(from, width)) {
            // Nothing of the destination shows through: the source without red, the red beside it its own.
            for (int x = 0; x < width; ++x)
                to[x] = from[x] & 0xFF00FFFF;
            for (int x = begin; x < end; ++x)
                to[x] |= from[x - split] & 0x00FF0000;
            continue;
        }
        // Without red the source's alpha still blends the destination's red away; then SDL adds the red
        // the alpha of the source `split` pixels to the left lets through, and leaves the alpha.
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = BlendModulated(from[x] & 0xFF00FFFF, to[x]);
            if (x >= begin && x < end) {
                const std::uint32_t red = from[x - split] >> 16 & 0xFF;
                const std::uint32_t a = from[x - split] >> 24;
                const std::uint32_t added = (pixel >> 16 & 0xFF) + (a == 255 ? red : red * a / 255);
                pixel = (pixel & 0xFF00FFFF) | std::min<std::uint32_t>(255, added) << 16;
            }
            to[x] = pixel;
        }
    }
    for (const GlitchSlice& slice : slices) {
        const int sliceBegin = std::max(0, slice.shift);
        const int sliceEnd = std::min(width, width + slice.shift);
        for (int y = std::max(0, slice.top); y < std::min(height, slice.top + slice.height); ++y) {
            std::uint32_t* to = row(destination, y);
            const std::uint32_t* from = row(source, y);
            if (Opaque(from, width)) {
                std::copy(from + sliceBegin - slice.shift, from + sliceEnd - slice.shift, to + sliceBegin);
                continue;
            }
            for (int x = sliceBegin; x < sliceEnd; ++x)
                to[x] = BlendUnmodulated(from[x - slice.shift], to[x]);
        }
    }
}

} // namespace engine
