#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/Texture.h"

namespace rendertest {
namespace {

using engine::Color;
using engine::Sprite;
using engine::Texture;

using TextureDrawing = RenderFixture;

// A texture of one colour is drawn as a filled rectangle: the pixels must be those its image gives,
// whatever the tint and its alpha; turned, it is drawn as an image.
TEST_F(TextureDrawing, AOneColourTextureShowsThePixelsOfTheSameImageDrawnAsAnImage)
{
    AddCamera("Camera", {0.0f, 0.0f, 1.0f, 1.0f});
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

} // namespace
} // namespace rendertest
