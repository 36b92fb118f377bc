#include "engine/render/SoftwareSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SoftwareBlend.h"
#include "engine/render/SoftwareCopy.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// What the renderer draws on now, by pixel rows: a target texture, read back and updated, or the window's
// own pixels, changed in place.
struct Output {
    int width = 0;
    int height = 0;
    SDL_Texture* target = nullptr;
    SDL_Surface* window = nullptr;
};

bool OutputOf(SDL_Renderer* renderer, Output& output)
{
    output.target = SDL_GetRenderTarget(renderer);
    if (output.target) {
        Uint32 format = 0;
        return SDL_QueryTexture(output.target, &format, nullptr, &output.width, &output.height) == 0 &&
               format == SDL_PIXELFORMAT_ARGB8888;
    }
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    output.window = window ? SDL_GetWindowSurface(window) : nullptr;
    const SDL_Surface* own = output.window;
    if (!own || own->format->BytesPerPixel != 4 || own->format->Rmask != 0x00FF0000u ||
        own->format->Gmask != 0x0000FF00u || own->format->Bmask != 0x000000FFu || SDL_MUSTLOCK(own))
        return false;
    output.width = own->w;
    output.height = own->h;
    return true;
}

// The renderer's clip as SDL's software renderer sets it on what it draws on: the clip rectangle, else the
// viewport, within the output.
SDL_Rect ClipOf(SDL_Renderer* renderer, const Output& output)
{
    SDL_Rect clip{};
    if (SDL_RenderIsClipEnabled(renderer))
        SDL_RenderGetClipRect(renderer, &clip);
    else
        SDL_RenderGetViewport(renderer, &clip);
    const SDL_Rect whole{0, 0, output.width, output.height};
    SDL_Rect inside{};
    return SDL_IntersectRect(&clip, &whole, &inside) ? inside : SDL_Rect{};
}

// An image's 8-bit RGBA pixels, as words: red in the low byte.
struct Picture {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0; // in pixels
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::ptrdiff_t>(y) * pitch + x]; }
};

Picture PictureOf(const SDL_Surface& surface, int x, int y, int width, int height)
{
    const int pitch = surface.pitch / 4;
    return {static_cast<const std::uint32_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * pitch + x, width,
            height, pitch};
}

std::uint32_t ToArgb(std::uint32_t rgba) { return (rgba & 0xFF00FF00u) | (rgba >> 16 & 0xFFu) | (rgba & 0xFFu) << 16; }

// The box SDL turns a picture into and its sine and cosine in 16.16 fixed point, as SDL's
// SDLgfx_rotozoomSurfaceSizeTrig and SDLgfx_rotateSurface work them out: the corners' pixel centres turned
// about the centre, the box from their floor to their ceiling.
struct Turn {
    SDL_Rect box{};
    int sine = 0;
    int cosine = 0;
};

Turn TurnOf(int width, int height, double angle, SDL_FPoint centre)
{
    const double radians = angle * (M_PI / 180.0);
    const double sine = std::sin(radians);
    const double cosine = std::cos(radians);
    double xs[4];
    double ys[4];
    const double corners[4][2] = {{0.5, 0.5}, {width - 0.5, 0.5}, {0.5, height - 0.5}, {width - 0.5, height - 0.5}};
    for (int i = 0; i < 4; ++i) {
        const double x = corners[i][0] - centre.x;
        const double y = corners[i][1] - centre.y;
        xs[i] = cosine * x - sine * y + centre.x;
        ys[i] = sine * x + cosine * y + centre.y;
    }
    const int left = static_cast<int>(std::floor(std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3]))));
    const int right = static_cast<int>(std::ceil(std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3]))));
    const int top = static_cast<int>(std::floor(std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3]))));
    const int bottom = static_cast<int>(std::ceil(std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3]))));
    // SDL turns clockwise: the sine is taken the other way.
    return {{left, top, right - left, bottom - top}, static_cast<int>(-sine * 65536.0), static_cast<int>(cosine * 65536.0)};
}

// SDL's smooth sampling of the turned picture at (sx, sy) in 16.16 fixed point: the four pixels about it,
// interpolated a byte at a time; false outside, where the turned image stays transparent black.
inline bool Sample(const Picture& picture, int sx, int sy, std::uint32_t& rgba)
{
    const int x = sx >> 16;
    const int y = sy >> 16;
    if (x <= -1 || y <= -1 || x >= picture.width - 1 || y >= picture.height - 1)
        return false;
    const std::uint32_t c00 = picture.At(x, y);
    const std::uint32_t c01 = picture.At(x + 1, y);
    const std::uint32_t c10 = picture.At(x, y + 1);
    const std::uint32_t c11 = picture.At(x + 1, y + 1);
    const int ex = sx & 0xFFFF;
    const int ey = sy & 0xFFFF;
    rgba = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int p00 = static_cast<int>(c00 >> shift & 0xFF);
        const int p01 = static_cast<int>(c01 >> shift & 0xFF);
        const int p10 = static_cast<int>(c10 >> shift & 0xFF);
        const int p11 = static_cast<int>(c11 >> shift & 0xFF);
        const int t1 = ((((p01 - p00) * ex) >> 16) + p00) & 0xFF;
        const int t2 = ((((p11 - p10) * ex) >> 16) + p10) & 0xFF;
        rgba |= static_cast<std::uint32_t>(static_cast<std::uint8_t>((((t2 - t1) * ey) >> 16) + t1)) << shift;
    }
    return true;
}

} // namespace

bool SoftwareSprite::Draw(SDL_Renderer* renderer, const SoftwareCopy& copy)
{
    if (!copy.image || !copy.uploaded)
        return false;
    SDL_ScaleMode scaling = SDL_ScaleModeNearest;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    Output output;
    if (SDL_GetTextureScaleMode(copy.uploaded, &scaling) != 0 || scaling == SDL_ScaleModeNearest || scaleX != 1.0f ||
        scaleY != 1.0f || viewport.x != 0 || viewport.y != 0 || !OutputOf(renderer, output))
        return false;
    // SDL copies a turn by a multiple of 90 degrees pixel for pixel, and one by a multiple of 360 unturned.
    const bool turned = static_cast<int>(copy.angle / 360) != copy.angle / 360;
    if (turned && static_cast<int>(copy.angle / 90) == copy.angle / 90)
        return false;
    // The whole pixels SDL draws to: it drops the fractions.
    const SDL_Rect drawn{static_cast<int>(copy.destination.x), static_cast<int>(copy.destination.y),
                         static_cast<int>(copy.destination.w), static_cast<int>(copy.destination.h)};
    const SDL_Rect& source = copy.source;
    if (drawn.w <= 0 || drawn.h <= 0 || source.w <= 0 || source.h <= 0 || source.x < 0 || source.y < 0 ||
        source.x + source.w > copy.image->Width() || source.y + source.h > copy.image->Height())
        return false;
    const SDL_Rect clip = ClipOf(renderer, output);
    const bool stretched = drawn.w != source.w || drawn.h != source.h;
    // An unturned stretch that stays inside the output but crosses the clip is clipped by SDL before it
    // stretches, which samples differently.
    if (!turned && stretched) {
        const bool insideOutput = drawn.x >= 0 && drawn.y >= 0 && drawn.x + drawn.w <= output.width &&
                                  drawn.y + drawn.h <= output.height;
        const bool insideClip = drawn.x >= clip.x && drawn.y >= clip.y && drawn.x + drawn.w <= clip.x + clip.w &&
                                drawn.y + drawn.h <= clip.y + clip.h;
        if (insideOutput && !insideClip)
            return false;
    }
    Picture picture;
    if (stretched) {
        const SDL_Surface* surface =
            copy.image->StretchedSurface(source.x, source.y, source.w, source.h, drawn.w, drawn.h);
        if (!surface)
            return false;
        picture = PictureOf(*surface, 0, 0, drawn.w, drawn.h);
    } else {
        picture = PictureOf(*copy.image->Surface(), source.x, source.y, source.w, source.h);
    }

    const Turn turn = turned ? TurnOf(drawn.w, drawn.h, copy.angle, copy.centre) : Turn{{0, 0, drawn.w, drawn.h}, 0, 65536};
    const SDL_Rect box{drawn.x + turn.box.x, drawn.y + turn.box.y, turn.box.w, turn.box.h};
    SDL_Rect region{};
    if (!SDL_IntersectRect(&box, &clip, &region))
        return true;

    // The rows of the region, in the window or in what was read back from the target.
    std::uint32_t* rows = nullptr;
    int pitch = 0;
    if (output.target) {
        _under.resize(static_cast<std::size_t>(region.w) * static_cast<std::size_t>(region.h));
        if (SDL_RenderReadPixels(renderer, &region, SDL_PIXELFORMAT_ARGB8888, _under.data(), region.w * 4) != 0)
            return false;
        rows = _under.data();
        pitch = region.w;
    } else {
        if (SDL_RenderFlush(renderer) != 0)
            return false;
        pitch = output.window->pitch / 4;
        rows = static_cast<std::uint32_t*>(output.window->pixels) + static_cast<std::ptrdiff_t>(region.y) * pitch + region.x;
    }

    // SDL picks its blitter by the copy: the modulating one unless colour and alpha are left as they are.
    const bool modulated = (copy.r & copy.g & copy.b & copy.a) != 255;
    const auto put = [&](std::uint32_t rgba, std::uint32_t& to) {
        const std::uint32_t argb = ToArgb(rgba);
        to = modulated ? BlendModulated(Modulate(argb, copy.r, copy.g, copy.b, copy.a), to) : BlendUnmodulated(argb, to);
    };
    const int firstColumn = region.x - box.x;
    if (turned) {
        // SDL steps through each row of the box in 16.16 fixed point from where its first pixel's centre
        // falls in the picture.
        constexpr int half = 1 << 15;
        const int centreX = static_cast<int>(copy.centre.x * 65536.0);
        const int centreY = static_cast<int>(copy.centre.y * 65536.0);
        const double fromX = static_cast<double>(turn.box.x) + 0.5 - copy.centre.x;
        for (int row = 0; row < region.h; ++row) {
            const double fromY = static_cast<double>(turn.box.y + region.y - box.y + row) + 0.5 - copy.centre.y;
            int sx = static_cast<int>((turn.cosine * fromX - turn.sine * fromY) + centreX - half);
            int sy = static_cast<int>((turn.sine * fromX + turn.cosine * fromY) + centreY - half);
            sx += firstColumn * turn.cosine;
            sy += firstColumn * turn.sine;
            std::uint32_t* to = rows + static_cast<std::ptrdiff_t>(row) * pitch;
            for (int x = 0; x < region.w; ++x, sx += turn.cosine, sy += turn.sine) {
                std::uint32_t rgba = 0;
                if (Sample(picture, sx, sy, rgba))
                    put(rgba, to[x]);
            }
        }
    } else {
        const int firstRow = region.y - box.y;
        for (int row = 0; row < region.h; ++row) {
            std::uint32_t* to = rows + static_cast<std::ptrdiff_t>(row) * pitch;
            for (int x = 0; x < region.w; ++x)
                put(picture.At(firstColumn + x, firstRow + row), to[x]);
        }
    }
    return !output.target || SDL_UpdateTexture(output.target, &region, _under.data(), region.w * 4) == 0;
}

} // namespace engine
