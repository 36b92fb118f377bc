#include <benchmark/benchmark.h>

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

// A headless 1280x720 frame whose only sprite is a half-transparent black rectangle past every edge of
// the screen, as a scene's fade is: drawn as a rectangle (filled), against its peer in the same run, the
// same white pixels in a texture made pixel by pixel, which SDL's software renderer stretches through a
// copy of the rectangle's size.
namespace {

void FadeFrame(benchmark::State& state, bool filled)
{
    engine::World world;
    world.GetScreen().width = 1280;
    world.GetScreen().height = 720;
    auto& renderer = world.GetSystem<engine::Renderer>();
    renderer.Open({.headless = true});
    engine::SceneObject& camera = world.CreateObject("Camera");
    camera.SetPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<engine::Camera>().SetOrthographicSize(3.6f);
    engine::Sprite rectangle = engine::Sprite::Rectangle({14.0f, 8.0f});
    if (!filled) {
        const engine::Texture& white = *rectangle.texture;
        rectangle = engine::Sprite::FromTexture(
            engine::Texture::Create(white.Width(), white.Height(), "white", [](int, int) { return engine::Color{}; }),
            rectangle.pixelsPerUnit);
    }
    auto& fade = world.CreateObject("Fade").AddComponent<engine::SpriteRenderer>();
    fade.SetSprite(rectangle);
    fade.SetColor({0.0f, 0.0f, 0.0f, 0.5f});
    world.Tick();
    for (auto _ : state)
        world.Tick();
}

void FadeRectangleFilled(benchmark::State& state) { FadeFrame(state, true); }
void FadeRectangleStretchedPeer(benchmark::State& state) { FadeFrame(state, false); }
BENCHMARK(FadeRectangleFilled)->Unit(benchmark::kMillisecond);
BENCHMARK(FadeRectangleStretchedPeer)->Unit(benchmark::kMillisecond);

} // namespace
