#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace rendertest {

// Colours as the frame stores them, one byte a channel.
struct Pixel {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

inline Pixel ToPixel(engine::Color c)
{
    const auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

inline void PrintTo(const Pixel& p, std::ostream* os) { *os << "(" << p.r << ", " << p.g << ", " << p.b << ")"; }

inline constexpr Pixel Red{255, 0, 0};
inline constexpr Pixel Green{0, 255, 0};
inline constexpr Pixel Blue{0, 0, 255};
inline constexpr Pixel Black{0, 0, 0};
inline constexpr Pixel Magenta{255, 0, 255};

// A headless world with a small screen, drawn the way a player would see it, every frame read back.
// The default camera shows 10 pixels per world unit, centred on the origin.
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int Width = 64;
    static constexpr int Height = 48;

    RenderFixture()
    {
        world.GetScreen().width = Width;
        world.GetScreen().height = Height;
        renderer.Open({.headless = true});
        renderer.SetCapturesFrames(true);
    }

    engine::Camera& AddCamera(std::string name = "Camera", engine::Color background = {0.0f, 0.0f, 1.0f, 1.0f})
    {
        engine::SceneObject& object = world.CreateObject(std::move(name));
        object.SetPosition({0.0f, 0.0f, -10.0f});
        auto& camera = object.AddComponent<engine::Camera>();
        camera.SetOrthographicSize(Height / 20.0f);
        camera.SetBackgroundColor(background);
        return camera;
    }

    // A solid square of `size` world units at `position`.
    engine::SpriteRenderer& AddSquare(std::string name, engine::Vector3 position, engine::Color color, float size = 2.0f)
    {
        engine::SceneObject& object = world.CreateObject(std::move(name));
        object.SetPosition(position);
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite(engine::Sprite::Rectangle({size, size}));
        sprite.SetColor(color);
        return sprite;
    }

    // The pixel of the last frame, counted from the bottom-left.
    Pixel At(int x, int y) const { return ToPixel(renderer.LastFrame().PixelAt(x, y)); }

    engine::LogCapture log;
    engine::World world;
    engine::Renderer& renderer = world.GetSystem<engine::Renderer>();
};

} // namespace rendertest
