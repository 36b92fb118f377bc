#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/EarthquakeEffect.h"
#include "engine/render/Texture.h"

namespace rendertest {
namespace {

using engine::Color;
using engine::Sprite;
using engine::Texture;

using TextureDrawing = RenderFixture;

// A texture of one colour is drawn as a filled rectangle (plainly at full alpha, not at all at none):
// the pixels must be those its image gives, whatever the tint and its alpha, in the frame and in a
// camera's image that a post effect then draws over another camera's; turned, it is drawn as an image.
TEST_F(TextureDrawing, AOneColourTextureShowsThePixelsOfTheSameImageDrawnAsAnImage)
{
    engine::Camera& camera = AddCamera("Camera", {0.0f, 0.0f, 1.0f, 1.0f});
    const Sprite filled = Sprite::Rectangle({2.0f, 2.0f});
    ASSERT_TRUE(filled.texture->UniformColor());
    const Sprite image = Sprite::FromTexture(
        Texture::Create(filled.texture->Width(), filled.texture->Height(), "white", [](int, int) { return Color{}; }),
        filled.pixelsPerUnit);
    ASSERT_FALSE(image.texture->UniformColor());
    engine::SpriteRenderer& left = AddSquare("Left", {-1.5f, 0.0f, 0.0f}, {});
    engine::SpriteRenderer& right = AddSquare("Right", {1.5f, 0.0f, 0.0f}, {});
    left.SetSprite(filled);
    right.SetSprite(image);
    for (const Color tint : {Color{1.0f, 0.0f, 0.0f, 1.0f}, Color{1.0f, 0.5f, 0.25f, 0.5f}, Color{0.2f, 0.9f, 0.4f, 0.1f},
                             Color{1.0f, 1.0f, 1.0f, 0.0f}}) {
        left.SetColor(tint);
        right.SetColor(tint);
        world.Tick();
        EXPECT_EQ(At(Width / 2 - 15, Height / 2), At(Width / 2 + 15, Height / 2)) << tint.r << " " << tint.a;
        if (tint.a > 0.0f) {
            EXPECT_NE(At(Width / 2 - 15, Height / 2), Blue) << "drawn over the background";
        }
    }
    // Drawn into an image of the camera's own, transparent where it draws nothing, over a green camera.
    engine::Camera& under = AddCamera("Under", {0.0f, 1.0f, 0.0f, 1.0f});
    under.SetDepth(-1.0f);
    under.SetCullingMask(engine::LayerMask::Nothing());
    camera.SetClearFlags(engine::CameraClearFlags::Nothing);
    auto& still = camera.GetSceneObject().AddComponent<engine::EarthquakeEffect>();
    still.SetHorizontalIntensity(0.0f);
    still.SetVerticalIntensity(0.0f);
    for (const Color tint : {Color{1.0f, 0.5f, 0.25f, 1.0f}, Color{0.2f, 0.9f, 0.4f, 0.5f}, Color{1.0f, 1.0f, 1.0f, 0.0f}}) {
        left.SetColor(tint);
        right.SetColor(tint);
        world.Tick();
        EXPECT_EQ(At(Width / 2 - 15, Height / 2), At(Width / 2 + 15, Height / 2)) << "in an image: " << tint.a;
    }
    EXPECT_EQ(At(Width / 2 - 15, Height / 2), Green) << "nothing drawn at alpha 0, the camera under shows";
    camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
    world.Destroy(still);
    world.Destroy(under.GetSceneObject());

    left.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    world.Tick();
    EXPECT_EQ(At(Width / 2 - 15 + 8, Height / 2 + 8), Red);
    left.GetSceneObject().SetLocalZAngle(45.0f);
    world.Tick();
    EXPECT_EQ(At(Width / 2 - 15, Height / 2), Red) << "turned, drawn as an image";
    EXPECT_EQ(At(Width / 2 - 15 + 8, Height / 2 + 8), Blue) << "turned: its corner has moved away";
}

// An opaque image at full alpha is copied rather than blended: what it covers must look the same
// either way, and an image with a transparent pixel (or made translucent since) must still blend.
TEST_F(TextureDrawing, OnlyAnOpaqueImageAtFullAlphaHidesWhatIsUnderItWhollyAndThenAsBlendingWould)
{
    AddCamera("Camera", {0.0f, 0.0f, 1.0f, 1.0f});
    std::vector<std::uint8_t> opaque{255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    const std::shared_ptr<Texture> texture = Texture::FromPixels(4, 1, "red", opaque.data(), 16);
    ASSERT_TRUE(texture->IsOpaque());
    engine::SpriteRenderer& square = AddSquare("Square", {0.0f, 0.0f, 0.0f}, {});
    square.SetSprite(Sprite::FromTexture(texture, 0.1f));
    // 4x1 texture pixels at 0.1 per unit are 40x10 units; scaled to 2x2 units, 20x20 screen pixels,
    // each texture pixel a 5-pixel column. Each half is read between two pixels of one colour, which
    // smoothing leaves as they are.
    square.GetSceneObject().SetLocalScale({0.05f, 0.2f, 1.0f});
    const int left = Width / 2 - 5;
    const int right = Width / 2 + 5;
    world.Tick();
    EXPECT_EQ(At(left, Height / 2), Red);
    EXPECT_EQ(At(right, Height / 2), Red);

    square.SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    world.Tick();
    EXPECT_EQ(At(right, Height / 2), (Pixel{128, 0, 127})) << "translucent: blended";

    square.SetColor({});
    std::vector<std::uint8_t> halfClear{255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255};
    texture->ReplacePixels(halfClear.data(), 16);
    EXPECT_FALSE(texture->IsOpaque());
    world.Tick();
    EXPECT_EQ(At(left, Height / 2), Blue) << "a transparent pixel shows the background";
    EXPECT_EQ(At(right, Height / 2), Red);
}

// The software renderer keeps a stretched copy of an image drawn at the same size again; what it draws
// from it must be what stretching the image in each copy drew, inside the screen and past its edge,
// tinted and translucent, and new pixels must show in the next frame.
TEST_F(TextureDrawing, AnImageStretchedFrameAfterFrameShowsTheSamePixelsAndItsNewOnes)
{
    AddCamera("Camera", {0.0f, 0.0f, 1.0f, 1.0f});
    const auto pattern = [](int shift) {
        return [shift](int x, int y) {
            return Color{static_cast<float>((x * 16 + shift) % 256) / 255.0f, static_cast<float>(y * 20) / 255.0f,
                         0.5f, (x + y + shift) % 5 == 0 ? 0.4f : 1.0f};
        };
    };
    const std::shared_ptr<Texture> texture = Texture::Create(16, 12, "gradient", pattern(0));
    // 16x12 texture pixels at 10 per unit, scaled by 1.7: 27x20 screen pixels, the left one past the edge.
    for (const engine::Vector3 at : {engine::Vector3{0.5f, 0.3f, 0.0f}, engine::Vector3{-3.0f, -1.0f, 0.0f}}) {
        engine::SpriteRenderer& sprite = AddSquare("Gradient", at, {1.0f, 0.8f, 0.6f, 0.7f});
        sprite.SetSprite(Sprite::FromTexture(texture, 10.0f));
        sprite.GetSceneObject().SetLocalScale({1.7f, 1.7f, 1.0f});
    }
    world.Tick();
    const std::vector<std::uint8_t> stretchedByTheCopy = renderer.LastFrame().rgba;
    for (int frame = 2; frame <= 3; ++frame) {
        world.Tick();
        EXPECT_EQ(renderer.LastFrame().rgba, stretchedByTheCopy) << "frame " << frame;
    }

    std::vector<std::uint8_t> shifted;
    for (int y = 11; y >= 0; --y)
        for (int x = 0; x < 16; ++x) {
            const Color c = pattern(100)(x, y);
            for (const float channel : {c.r, c.g, c.b, c.a})
                shifted.push_back(static_cast<std::uint8_t>(channel * 255.0f + 0.5f));
        }
    texture->ReplacePixels(shifted.data(), 16 * 4);
    world.Tick();
    const std::vector<std::uint8_t> newPixels = renderer.LastFrame().rgba;
    EXPECT_NE(newPixels, stretchedByTheCopy);
    for (int frame = 2; frame <= 3; ++frame) {
        world.Tick();
        EXPECT_EQ(renderer.LastFrame().rgba, newPixels) << "frame " << frame << " of the new pixels";
    }
}

} // namespace
} // namespace rendertest
