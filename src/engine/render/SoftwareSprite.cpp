#include "engine/render/SoftwareSprite.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/DevicePixelFormat.h"
#include "engine/render/SoftwareBlend.h"
#include "engine/render/SoftwareCopy.h"
#include "engine/render/Texture.h"
#include "engine/render/WindowPixels.h"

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
    output.window = WritableWindowPixels(renderer);
    if (!output.window)
        return false;
    output.width = output.window->w;
    output.height = output.window->h;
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

// The four pixels about (sx, sy) in 16.16 fixed point that SDL's smooth turn interpolates, and the
// fractions between them; false outside, where the turned image stays transparent black.
struct Neighbours {
    std::uint32_t c00 = 0, c01 = 0, c10 = 0, c11 = 0;
    int ex = 0, ey = 0;
};

inline bool NeighboursAt(const Picture& picture, int sx, int sy, Neighbours& around)
{
    const int x = sx >> 16;
    const int y = sy >> 16;
    if (x <= -1 || y <= -1 || x >= picture.width - 1 || y >= picture.height - 1)
        return false;
    around = {picture.At(x, y), picture.At(x + 1, y), picture.At(x, y + 1), picture.At(x + 1, y + 1), sx & 0xFFFF, sy & 0xFFFF};
    return true;
}

// SDL's interpolation of the four, a byte at a time.
inline std::uint32_t Interpolate(const Neighbours& n)
{
    std::uint32_t rgba = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int p00 = static_cast<int>(n.c00 >> shift & 0xFF);
        const int p01 = static_cast<int>(n.c01 >> shift & 0xFF);
        const int p10 = static_cast<int>(n.c10 >> shift & 0xFF);
        const int p11 = static_cast<int>(n.c11 >> shift & 0xFF);
        const int t1 = ((((p01 - p00) * n.ex) >> 16) + p00) & 0xFF;
        const int t2 = ((((p11 - p10) * n.ex) >> 16) + p10) & 0xFF;
        rgba |= static_cast<std::uint32_t>(static_cast<std::uint8_t>((((t2 - t1) * n.ey) >> 16) + t1)) << shift;
    }
    return rgba;
}

#if defined(__SSE2__)
// The same for two pixels at once, a channel in each 16-bit lane. (d * e) >> 16 for a signed difference d
// and a fraction e below 65536 is the high half of the signed product, with d added back where e reads as
// negative in 16 bits.
inline void InterpolatePair(const Neighbours& first, const Neighbours& second, std::uint32_t& firstRgba,
                            std::uint32_t& secondRgba)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_set1_epi16(0xFF);
    const auto lanes = [zero](std::uint32_t a, std::uint32_t b) {
        return _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(a)), _mm_cvtsi32_si128(static_cast<int>(b))), zero);
    };
    const auto fraction = [](int a, int b) {
        return _mm_set_epi16(static_cast<short>(b), static_cast<short>(b), static_cast<short>(b), static_cast<short>(b),
                             static_cast<short>(a), static_cast<short>(a), static_cast<short>(a), static_cast<short>(a));
    };
    const auto scaled = [](__m128i difference, __m128i by) {
        return _mm_add_epi16(_mm_mulhi_epi16(difference, by), _mm_and_si128(difference, _mm_srai_epi16(by, 15)));
    };
    const __m128i ex = fraction(first.ex, second.ex);
    const __m128i ey = fraction(first.ey, second.ey);
    const __m128i p00 = lanes(first.c00, second.c00);
    const __m128i p01 = lanes(first.c01, second.c01);
    const __m128i p10 = lanes(first.c10, second.c10);
    const __m128i p11 = lanes(first.c11, second.c11);
    const __m128i t1 = _mm_and_si128(_mm_add_epi16(scaled(_mm_sub_epi16(p01, p00), ex), p00), bytes);
    const __m128i t2 = _mm_and_si128(_mm_add_epi16(scaled(_mm_sub_epi16(p11, p10), ex), p10), bytes);
    const __m128i out = _mm_and_si128(_mm_add_epi16(scaled(_mm_sub_epi16(t2, t1), ey), t1), bytes);
    const __m128i packed = _mm_packus_epi16(out, zero);
    firstRgba = static_cast<std::uint32_t>(_mm_cvtsi128_si32(packed));
    secondRgba = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(packed, 4)));
}
#endif

// One row of the turned picture, `count` pixels from (sx, sy) in steps of (dx, dy), as ARGB8888.
void TurnedRow(const Picture& picture, int sx, int sy, int dx, int dy, std::uint32_t* row, int count)
{
    int x = 0;
#if defined(__SSE2__)
    for (; x + 2 <= count; x += 2, sx += 2 * dx, sy += 2 * dy) {
        Neighbours first;
        Neighbours second;
        // Outside, all four are empty, which interpolates to empty.
        NeighboursAt(picture, sx, sy, first);
        NeighboursAt(picture, sx + dx, sy + dy, second);
        std::uint32_t a = 0;
        std::uint32_t b = 0;
        if ((first.c00 | first.c01 | first.c10 | first.c11 | second.c00 | second.c01 | second.c10 | second.c11) != 0)
            InterpolatePair(first, second, a, b);
        row[x] = RgbaToArgb(a);
        row[x + 1] = RgbaToArgb(b);
    }
#endif
    for (; x < count; ++x, sx += dx, sy += dy) {
        Neighbours around;
        row[x] = NeighboursAt(picture, sx, sy, around) ? RgbaToArgb(Interpolate(around)) : 0;
    }
}

// What SDL's blitter makes of `count` ARGB8888 source pixels over the destination's: the modulating one
// (colour and alpha times `tint`, then blended) where `modulated`, else the unmodulated one. Four pixels at
// a time with SSE2 in the same integer steps, where it is there.
void BlendRow(const std::uint32_t* source, std::uint32_t* destination, int count, bool modulated,
              const std::uint8_t (&tint)[4])
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i full = _mm_set1_epi16(255);
    // Each pixel's four channels in 16-bit lanes: blue, green, red, alpha.
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i modulation = _mm_set_epi16(tint[3], tint[0], tint[1], tint[2], tint[3], tint[0], tint[1], tint[2]);
    // x / 255 for x <= 255 * 255, as SDL's division gives it.
    const auto over255 = [one](__m128i products) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(products, one), _mm_srli_epi16(products, 8)), 8);
    };
    const auto alphaOf = [](__m128i pixels) {
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    };
    const auto modulatedPair = [&](__m128i from, __m128i to) {
        from = over255(_mm_mullo_epi16(from, modulation));
        const __m128i a = alphaOf(from);
        // The colour premultiplied, the alpha kept: times 255 over 255.
        const __m128i premultiplied = over255(_mm_mullo_epi16(from, _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, full))));
        return _mm_add_epi16(premultiplied, over255(_mm_mullo_epi16(to, _mm_sub_epi16(full, a))));
    };
    const auto unmodulatedPair = [&](__m128i from, __m128i to) {
        const __m128i a = alphaOf(from);
        // The alpha blended towards opaque: its source is 255.
        from = _mm_or_si128(_mm_andnot_si128(alphaLanes, from), _mm_and_si128(alphaLanes, full));
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(from, a), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(to, _mm_sub_epi16(full, a)), 8));
    };
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= count; x += 4) {
        const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
        const __m128i to = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + x));
        const __m128i fromLow = _mm_unpacklo_epi8(from, zero);
        const __m128i fromHigh = _mm_unpackhi_epi8(from, zero);
        const __m128i toLow = _mm_unpacklo_epi8(to, zero);
        const __m128i toHigh = _mm_unpackhi_epi8(to, zero);
        __m128i blended;
        if (modulated) {
            blended = _mm_packus_epi16(modulatedPair(fromLow, toLow), modulatedPair(fromHigh, toHigh));
        } else {
            blended = _mm_packus_epi16(unmodulatedPair(fromLow, toLow), unmodulatedPair(fromHigh, toHigh));
            // That blitter copies an opaque pixel and skips an empty one.
            const __m128i alpha = _mm_and_si128(from, alphaMask);
            const __m128i opaque = _mm_cmpeq_epi32(alpha, alphaMask);
            const __m128i empty = _mm_cmpeq_epi32(alpha, zero);
            blended = _mm_or_si128(_mm_and_si128(opaque, from), _mm_andnot_si128(opaque, blended));
            blended = _mm_or_si128(_mm_and_si128(empty, to), _mm_andnot_si128(empty, blended));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + x), blended);
    }
#endif
    for (; x < count; ++x)
        destination[x] = modulated ? BlendModulated(Modulate(source[x], tint[0], tint[1], tint[2], tint[3]), destination[x])
                                   : BlendUnmodulated(source[x], destination[x]);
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
    // What SDL was given so far is drawn before these pixels change.
    if (SDL_RenderFlush(renderer) != 0)
        return false;
    if (output.target) {
        _under.resize(static_cast<std::size_t>(region.w) * static_cast<std::size_t>(region.h));
        if (SDL_RenderReadPixels(renderer, &region, SDL_PIXELFORMAT_ARGB8888, _under.data(), region.w * 4) != 0)
            return false;
        rows = _under.data();
        pitch = region.w;
    } else {
        pitch = output.window->pitch / 4;
        rows = static_cast<std::uint32_t*>(output.window->pixels) + static_cast<std::ptrdiff_t>(region.y) * pitch + region.x;
    }

    // SDL picks its blitter by the copy: the modulating one unless colour and alpha are left as they are.
    const bool modulated = (copy.r & copy.g & copy.b & copy.a) != 255;
    const std::uint8_t tint[4] = {copy.r, copy.g, copy.b, copy.a};
    _row.resize(static_cast<std::size_t>(region.w));
    const int firstColumn = region.x - box.x;
    for (int row = 0; row < region.h; ++row) {
        std::uint32_t* to = rows + static_cast<std::ptrdiff_t>(row) * pitch;
        if (turned) {
            // SDL steps through each row of the box in 16.16 fixed point from where its first pixel's centre
            // falls in the picture; what falls outside stays transparent.
            constexpr int half = 1 << 15;
            const double fromX = static_cast<double>(turn.box.x) + 0.5 - copy.centre.x;
            const double fromY = static_cast<double>(turn.box.y + region.y - box.y + row) + 0.5 - copy.centre.y;
            int sx = static_cast<int>((turn.cosine * fromX - turn.sine * fromY) + static_cast<int>(copy.centre.x * 65536.0) - half);
            int sy = static_cast<int>((turn.sine * fromX + turn.cosine * fromY) + static_cast<int>(copy.centre.y * 65536.0) - half);
            sx += firstColumn * turn.cosine;
            sy += firstColumn * turn.sine;
            TurnedRow(picture, sx, sy, turn.cosine, turn.sine, _row.data(), region.w);
        } else {
            const int firstRow = region.y - box.y;
            for (int x = 0; x < region.w; ++x)
                _row[x] = RgbaToArgb(picture.At(firstColumn + x, firstRow + row));
        }
        BlendRow(_row.data(), to, region.w, modulated, tint);
    }
    return !output.target || SDL_UpdateTexture(output.target, &region, _under.data(), region.w * 4) == 0;
}

} // namespace engine
