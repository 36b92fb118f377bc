/*
 * Holds SoftwareSprite::Draw to the pixels of SDL_RenderCopyExF, and checks that it returns false
 * and draws nothing for copies it leaves to SDL. Two Canvas targets share one device, and drawing
 * goes to the target bound last. So each side runs in one order: Reset fills and binds its target,
 * the clip is set, the copy is drawn, and Pixels reads the result back.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "ScrambledPixel.h"
#include "engine/render/DevicePixelFormat.h"
#include "engine/render/SoftwareCopy.h"
#include "engine/render/SoftwareSprite.h"
#include "engine/render/Texture.h"

namespace rendertest {
namespace {

using engine::SoftwareCopy;
using engine::SoftwareSprite;

constexpr int Width = 96;
constexpr int Height = 72;

// The seed starts at 3 in each call, so two images of one size have the same pixels, translucent
// ones among them.
std::shared_ptr<engine::Texture> Image(int width, int height)
{
    std::uint32_t seed = 3;
    return engine::Texture::Create(width, height, "image", [&seed](int, int) {
        const std::uint32_t pixel = ScrambledPixel(seed);
        return engine::Color{(pixel >> 16 & 0xFF) / 255.0f, (pixel >> 8 & 0xFF) / 255.0f, (pixel & 0xFF) / 255.0f,
                             (pixel >> 24) / 255.0f};
    });
}

// An image the size of a camera's that the renderer's own device draws into, as it draws a camera with post
// effects; the device queues its drawing until something needs the pixels.
struct Canvas {
    explicit Canvas(std::shared_ptr<SDL_Renderer> drawing) : device(std::move(drawing))
    {
        target = SDL_CreateTexture(device.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, Width, Height);
    }
    // The body runs before the members are released, so the device is still held when its texture
    // is destroyed.
    ~Canvas() { SDL_DestroyTexture(target); }
    // The target's pixels: what was under every copy, translucent in places.
    void Reset(bool opaque)
    {
        std::uint32_t seed = 17;
        std::vector<std::uint32_t> under(Width * Height);
        for (std::uint32_t& pixel : under)
            pixel = ScrambledPixel(seed) | (opaque ? 0xFF000000u : 0u);
        SDL_UpdateTexture(target, nullptr, under.data(), Width * 4);
        SDL_SetRenderTarget(device.get(), target);
        // A drawing SDL has queued and not made yet, as a camera's clear is when its first sprite draws.
        const SDL_Rect queued{10, 8, 50, 40};
        SDL_SetRenderDrawBlendMode(device.get(), SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(device.get(), 200, 30, 60, 100);
        // Blends at alpha 100 over columns 10 to 59 and rows 8 to 47. A sprite written to the
        // pixels before this fill was carried out would end up under it, and the comparison would
        // fail.
        SDL_RenderFillRect(device.get(), &queued);
    }
    std::vector<std::uint32_t> Pixels()
    {
        std::vector<std::uint32_t> pixels(Width * Height);
        // The other canvas may be bound by now, so the target is bound again before reading; the
        // read makes the device carry out what it has queued.
        SDL_SetRenderTarget(device.get(), target);
        SDL_RenderReadPixels(device.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), Width * 4);
        return pixels;
    }

    std::shared_ptr<SDL_Renderer> device;
    SDL_Texture* target = nullptr;
};

int LargestChannelDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    int largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            largest = std::max(largest, std::abs(static_cast<int>(a[i] >> shift & 0xFF) - static_cast<int>(b[i] >> shift & 0xFF)));
    return largest;
}

// One copy to draw both ways: source is in image pixels, destination in target pixels, angle in
// degrees clockwise. The clip and the alpha of what lies under the copy vary as well.
struct Case {
    const char* what;
    int imageWidth;
    int imageHeight;
    SDL_Rect source;
    SDL_FRect destination;
    double angle;
    SDL_Color tint;
    bool clipped;
    bool opaqueUnder;
};

using SoftwareSpriteTest = RenderFixture;

TEST_F(SoftwareSpriteTest, DrawsTurnedAndTintedCopiesToTheSamePixelsAsSdlsSoftwareRenderer)
{
    // A full turn of 360 degrees is listed as unturned: Draw must take it and match SDL there too.
    const Case cases[] = {
        {"turned a little, at its own size", 40, 30, {0, 0, 40, 30}, {20.0f, 15.0f, 40.0f, 30.0f}, 7.3, {255, 255, 255, 255}, false, false},
        {"turned back, translucent", 40, 30, {0, 0, 40, 30}, {30.4f, 20.7f, 40.0f, 30.0f}, -33.0, {255, 255, 255, 204}, false, true},
        {"turned far and tinted", 40, 30, {0, 0, 40, 30}, {25.0f, 18.0f, 40.0f, 30.0f}, 123.4, {200, 120, 255, 90}, false, false},
        {"turned and stretched up", 40, 30, {0, 0, 40, 30}, {10.2f, 5.9f, 55.6f, 41.3f}, 200.5, {255, 255, 255, 255}, false, false},
        {"turned and shrunk, past the top-left", 40, 30, {0, 0, 40, 30}, {-9.5f, -7.25f, 27.0f, 19.0f}, 14.0, {255, 255, 255, 128}, false, false},
        {"turned, a region of a sheet, past the bottom-right", 40, 30, {5, 4, 21, 17}, {80.0f, 60.0f, 21.0f, 17.0f}, 61.0, {255, 255, 255, 255}, false, false},
        {"turned and clipped to a viewport", 40, 30, {0, 0, 40, 30}, {2.0f, 3.0f, 60.0f, 44.0f}, -71.5, {255, 240, 230, 200}, true, false},
        {"unturned and translucent at its own size", 40, 30, {0, 0, 40, 30}, {12.5f, 9.0f, 40.0f, 30.0f}, 0.0, {255, 255, 255, 150}, false, false},
        {"unturned, tinted, stretched past the edges", 40, 30, {0, 0, 40, 30}, {-20.0f, -10.0f, 130.0f, 90.0f}, 0.0, {180, 255, 90, 255}, false, true},
        {"unturned, translucent, stretched inside the clip", 40, 30, {0, 0, 40, 30}, {20.0f, 16.0f, 50.0f, 33.0f}, 360.0, {255, 255, 255, 77}, true, false},
    };
    Canvas sdl(renderer.Device());
    Canvas ours(renderer.Device());
    // Two textures of the same pixels: the tint and blend mode set on SDL's one stay off the
    // other, whose tint travels in the SoftwareCopy alone.
    const std::shared_ptr<engine::Texture> sdlSheet = Image(40, 30);
    const std::shared_ptr<engine::Texture> sheet = Image(40, 30);
    // One sprite draws all the cases, so anything it wrongly carried over from an earlier copy
    // would show as a difference in a later one.
    SoftwareSprite sprite;
    for (const Case& c : cases) {
        SDL_Texture* fromSdl = sdlSheet->Upload(sdl.device);
        SDL_Texture* fromOurs = sheet->Upload(ours.device);
        ASSERT_EQ(engine::DevicePixelFormat(sdl.device.get()), SDL_PIXELFORMAT_ARGB8888);
        const SDL_Rect viewport{6, 5, 70, 50};
        // Off the middle on purpose: a 40x30 destination turns around (16, 16.5), not (20, 15), so
        // a copy turned around its middle would not match.
        const SDL_FPoint centre{c.destination.w * 0.4f, c.destination.h * 0.55f};
        sdl.Reset(c.opaqueUnder);
        SDL_RenderSetClipRect(sdl.device.get(), c.clipped ? &viewport : nullptr);
        SDL_SetTextureColorMod(fromSdl, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(fromSdl, c.tint.a);
        SDL_SetTextureBlendMode(fromSdl, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(sdl.device.get(), fromSdl, &c.source, &c.destination, c.angle, &centre, SDL_FLIP_NONE);
        // Read before the other canvas is reset, while SDL's target is still the one bound.
        const std::vector<std::uint32_t> expected = sdl.Pixels();
        ours.Reset(c.opaqueUnder);
        SDL_RenderSetClipRect(ours.device.get(), c.clipped ? &viewport : nullptr);
        const SoftwareCopy copy{sheet.get(), fromOurs, c.source, c.destination, c.angle, centre, c.tint.r, c.tint.g, c.tint.b, c.tint.a};
        ASSERT_TRUE(sprite.Draw(ours.device.get(), copy)) << c.what;
        EXPECT_EQ(LargestChannelDifference(ours.Pixels(), expected), 0) << c.what;
        // Something was drawn at all.
        sdl.Reset(c.opaqueUnder);
        // Two targets left untouched would also be equal, so a case whose copy landed wholly
        // outside would pass the check above; this one catches it.
        EXPECT_NE(sdl.Pixels(), expected) << c.what;
    }
}

TEST_F(SoftwareSpriteTest, LeavesToSdlWhatItCannotDrawTheSame)
{
    Canvas canvas(renderer.Device());
    canvas.Reset(false);
    const std::shared_ptr<engine::Texture> image = Image(40, 30);
    SDL_Texture* uploaded = image->Upload(canvas.device);
    SoftwareSprite sprite;
    const SoftwareCopy turned{image.get(), uploaded, {0, 0, 40, 30}, {10.0f, 10.0f, 40.0f, 30.0f}, 30.0, {20.0f, 15.0f}};
    // Taken through Pixels, so the queued fill is already in it and the target stays bound for the
    // calls below.
    const std::vector<std::uint32_t> before = canvas.Pixels();

    SoftwareCopy quarter = turned;
    quarter.angle = 90.0;
    EXPECT_FALSE(sprite.Draw(canvas.device.get(), quarter)) << "a quarter turn, which SDL copies unsampled";

    const SDL_Rect viewport{6, 5, 70, 50};
    SDL_RenderSetClipRect(canvas.device.get(), &viewport);
    SoftwareCopy acrossTheClip = turned;
    acrossTheClip.angle = 0.0;
    // Starts at (0, 0) while the clip starts at (6, 5), so the clip cuts its left and top. The
    // stretch inside the clip in the test above, from (20, 16) to (70, 49), is accepted.
    acrossTheClip.destination = {0.0f, 0.0f, 50.0f, 40.0f};
    EXPECT_FALSE(sprite.Draw(canvas.device.get(), acrossTheClip)) << "an unturned stretch across the clip";
    // Lifted so that the clip plays no part in the next refusal, where the sampling is what
    // differs.
    SDL_RenderSetClipRect(canvas.device.get(), nullptr);

    SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeNearest);
    EXPECT_FALSE(sprite.Draw(canvas.device.get(), turned)) << "an image sampled nearest";
    SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeLinear);

    // A refusal must come before any pixel is written, or SDL's own copy would then blend over a
    // half-drawn one.
    EXPECT_EQ(canvas.Pixels(), before);
}

} // namespace
} // namespace rendertest
