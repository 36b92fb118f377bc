#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlitchEffect.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareFill.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

// Headless 1280x720 frames on SDL's software renderer, each against its peer in the same run: the same
// pixels drawn with SDL's plain path, an RGBA32 texture as SDL_CreateTextureFromSurface makes it from the
// decoded image, the glitch as two colour-modulated copies, a translucent fill as SDL blends it, and turned
// and faded images as SDL_RenderCopyExF draws them.
namespace {

constexpr int Width = 1280;
constexpr int Height = 720;

// A picture of `width` by `height` pixels: a gradient, half of it translucent in bands when `translucent`.
std::shared_ptr<engine::Texture> Picture(int width, int height, bool translucent)
{
    return engine::Texture::Create(width, height, "picture", [=](int x, int y) {
        const float alpha = translucent && (x / 64 + y / 64) % 2 == 0 ? 0.5f : 1.0f;
        return engine::Color{static_cast<float>(x) / static_cast<float>(width),
                             static_cast<float>(y) / static_cast<float>(height), 0.5f, alpha};
    });
}

// A world whose one camera sees `picture` stretched edge to edge.
struct PictureFrame {
    explicit PictureFrame(std::shared_ptr<engine::Texture> shown) : picture(std::move(shown))
    {
        world.GetScreen().width = Width;
        world.GetScreen().height = Height;
        renderer.Open({.headless = true});
        engine::SceneObject& object = world.CreateObject("Camera");
        object.SetPosition({0.0f, 0.0f, -10.0f});
        camera = &object.AddComponent<engine::Camera>();
        camera->SetOrthographicSize(Height / 200.0f);
        world.CreateObject("Picture").AddComponent<engine::SpriteRenderer>().SetSprite(
            engine::Sprite::FromTexture(picture, 100.0f * static_cast<float>(picture->Width()) / Width));
        world.Tick();
    }
    SDL_Renderer* Device() const { return renderer.Device().get(); }

    engine::World world;
    engine::Renderer& renderer = world.GetSystem<engine::Renderer>();
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::Texture> picture;
};

// What the frame's drawing came to before: the clear, then the picture as SDL uploads it.
void DrawPlainly(SDL_Renderer* device, SDL_Texture* picture)
{
    SDL_SetRenderDrawColor(device, 0, 0, 0, 255);
    SDL_RenderClear(device);
    SDL_RenderCopy(device, picture, nullptr, nullptr);
    SDL_RenderFlush(device);
}

// A translucent picture of four fifths of the screen's size stretched over all of it, as a scaled sprite
// is: uploaded in the device's format, against SDL's own upload of the image as it was decoded.
void TranslucentPictureDeviceFormat(benchmark::State& state)
{
    PictureFrame frame(Picture(Width * 4 / 5, Height * 4 / 5, true));
    SDL_Texture* picture = frame.picture->Upload(frame.renderer.Device());
    for (auto _ : state)
        DrawPlainly(frame.Device(), picture);
}

void TranslucentPictureRgba32Peer(benchmark::State& state)
{
    PictureFrame frame(Picture(Width * 4 / 5, Height * 4 / 5, true));
    SDL_Texture* picture = SDL_CreateTextureFromSurface(frame.Device(), frame.picture->Surface());
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    for (auto _ : state)
        DrawPlainly(frame.Device(), picture);
    SDL_DestroyTexture(picture);
}

void GlitchFrame(benchmark::State& state)
{
    PictureFrame frame(Picture(Width, Height, false));
    frame.camera->GetSceneObject().AddComponent<engine::GlitchEffect>().SetAmount(1.0f);
    for (auto _ : state)
        frame.world.Tick();
}

// The picture drawn into an image of the frame, then the glitch's copies of that into the window.
void GlitchCopiesPeer(benchmark::State& state)
{
    PictureFrame frame(Picture(Width, Height, false));
    SDL_Renderer* device = frame.Device();
    SDL_Texture* picture = SDL_CreateTextureFromSurface(device, frame.picture->Surface());
    SDL_Texture* image = SDL_CreateTexture(device, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, Width, Height);
    SDL_SetTextureBlendMode(image, SDL_BLENDMODE_BLEND);
    const SDL_Rect split{Width / 50, 0, Width, Height};
    for (auto _ : state) {
        SDL_SetRenderTarget(device, image);
        DrawPlainly(device, picture);
        SDL_SetRenderTarget(device, nullptr);
        SDL_SetTextureColorMod(image, 0, 255, 255);
        SDL_RenderCopy(device, image, nullptr, nullptr);
        SDL_SetTextureColorMod(image, 255, 0, 0);
        SDL_SetTextureBlendMode(image, SDL_BLENDMODE_ADD);
        SDL_RenderCopy(device, image, nullptr, &split);
        SDL_SetTextureBlendMode(image, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(image, 255, 255, 255);
        SDL_RenderFlush(device);
    }
    SDL_DestroyTexture(image);
    SDL_DestroyTexture(picture);
}

// A fade's translucent fill over the whole frame, blended in memory, against SDL's blended fill.
void TranslucentFill(benchmark::State& state)
{
    PictureFrame frame(Picture(Width, Height, false));
    engine::SoftwareFill fill;
    const SDL_FRect whole{0.0f, 0.0f, Width, Height};
    for (auto _ : state) {
        fill.Draw(frame.Device(), whole, 0, 0, 0, 128);
        SDL_RenderFlush(frame.Device());
    }
}

void TranslucentFillSdlPeer(benchmark::State& state)
{
    PictureFrame frame(Picture(Width, Height, false));
    SDL_Renderer* device = frame.Device();
    const SDL_FRect whole{0.0f, 0.0f, Width, Height};
    SDL_SetRenderDrawBlendMode(device, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(device, 0, 0, 0, 128);
    for (auto _ : state) {
        SDL_RenderFillRectF(device, &whole);
        SDL_RenderFlush(device);
    }
}

// The Finale's heart: a translucent 420-pixel image over the picture, turned a few degrees or only faded,
// drawn in memory (SoftwareSprite), against SDL's own copy of it in the same frame.
struct HeartFrame : PictureFrame {
    HeartFrame() : PictureFrame(Picture(Width, Height, false)), heart(Picture(420, 420, true))
    {
        heartObject.AddComponent<engine::SpriteRenderer>().SetSprite(engine::Sprite::FromTexture(heart, 100.0f));
    }
    std::shared_ptr<engine::Texture> heart;
    engine::SceneObject& heartObject = world.CreateObject("Heart");
};

void HeartFrameSdlPeer(benchmark::State& state, double angle)
{
    PictureFrame frame(Picture(Width, Height, false));
    SDL_Renderer* device = frame.Device();
    SDL_Texture* picture = frame.picture->Upload(frame.renderer.Device());
    const std::shared_ptr<engine::Texture> heart = Picture(420, 420, true);
    SDL_Texture* image = heart->Upload(frame.renderer.Device());
    SDL_SetTextureAlphaMod(image, 204);
    const SDL_FRect at{430.0f, 150.0f, 420.0f, 420.0f};
    for (auto _ : state) {
        DrawPlainly(device, picture);
        SDL_RenderCopyExF(device, image, nullptr, &at, angle, nullptr, SDL_FLIP_NONE);
        SDL_RenderFlush(device);
    }
}

void TurnedHeartFrame(benchmark::State& state)
{
    HeartFrame frame;
    frame.heartObject.SetZAngle(5.0f);
    frame.heartObject.GetComponent<engine::SpriteRenderer>()->SetColor({1.0f, 1.0f, 1.0f, 0.8f});
    for (auto _ : state)
        frame.world.Tick();
}

void TurnedHeartFrameSdlPeer(benchmark::State& state) { HeartFrameSdlPeer(state, -5.0); }

void FadedHeartFrame(benchmark::State& state)
{
    HeartFrame frame;
    frame.heartObject.GetComponent<engine::SpriteRenderer>()->SetColor({1.0f, 1.0f, 1.0f, 0.8f});
    for (auto _ : state)
        frame.world.Tick();
}

void FadedHeartFrameSdlPeer(benchmark::State& state) { HeartFrameSdlPeer(state, 0.0); }

// A full-screen image's pixels put on the device again, as a video frame's are: converted to the device's
// format, against SDL taking them as they are.
// The picture's pixels as a decoder hands them over.
std::vector<std::uint8_t> PixelsOf(const engine::Texture& texture)
{
    const SDL_Surface& surface = *texture.Surface();
    const auto* pixels = static_cast<const std::uint8_t*>(surface.pixels);
    return {pixels, pixels + static_cast<std::size_t>(surface.pitch) * static_cast<std::size_t>(surface.h)};
}

void PictureUpload(benchmark::State& state)
{
    PictureFrame frame(Picture(Width, Height, true));
    const std::vector<std::uint8_t> pixels = PixelsOf(*frame.picture);
    for (auto _ : state) {
        frame.picture->ReplacePixels(pixels.data(), Width * 4);
        benchmark::DoNotOptimize(frame.picture->Upload(frame.renderer.Device()));
    }
}

void PictureUploadRgba32Peer(benchmark::State& state)
{
    PictureFrame frame(Picture(Width, Height, true));
    const std::vector<std::uint8_t> pixels = PixelsOf(*frame.picture);
    SDL_Surface& surface = *frame.picture->Surface();
    SDL_Texture* picture = SDL_CreateTextureFromSurface(frame.Device(), &surface);
    for (auto _ : state) {
        frame.picture->ReplacePixels(pixels.data(), Width * 4);
        benchmark::DoNotOptimize(SDL_UpdateTexture(picture, nullptr, surface.pixels, surface.pitch));
    }
    SDL_DestroyTexture(picture);
}

BENCHMARK(TranslucentPictureDeviceFormat)->Unit(benchmark::kMillisecond);
BENCHMARK(TranslucentPictureRgba32Peer)->Unit(benchmark::kMillisecond);
BENCHMARK(GlitchFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(GlitchCopiesPeer)->Unit(benchmark::kMillisecond);
BENCHMARK(TranslucentFill)->Unit(benchmark::kMillisecond);
BENCHMARK(TranslucentFillSdlPeer)->Unit(benchmark::kMillisecond);
BENCHMARK(TurnedHeartFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(TurnedHeartFrameSdlPeer)->Unit(benchmark::kMillisecond);
BENCHMARK(FadedHeartFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(FadedHeartFrameSdlPeer)->Unit(benchmark::kMillisecond);
BENCHMARK(PictureUpload)->Unit(benchmark::kMillisecond);
BENCHMARK(PictureUploadRgba32Peer)->Unit(benchmark::kMillisecond);

} // namespace
