#pragma once

#include <memory>

#include "engine/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class GradientDirection { BottomToTop, LeftToRight };

// A region of a texture placed in the world: `pixelsPerUnit` texture pixels make one world unit, and
// the pivot (0 to 1 across the region, from its bottom-left) is the point that sits on the object's
// position. A sprite is a small value; copies share the texture.
struct Sprite {
    static constexpr float DefaultPixelsPerUnit = 100.0f;

    std::shared_ptr<const Texture> texture;
    // In texture pixels from the bottom-left; an empty rectangle stands for the whole texture.
    Rect region;
    float pixelsPerUnit = DefaultPixelsPerUnit;
    Vector2 pivot{0.5f, 0.5f};

    explicit operator bool() const { return texture != nullptr; }
    // The region actually used, in texture pixels.
    Rect PixelRegion() const;
    // World units, before the object's scale.
    Vector2 Size() const;

    static Sprite FromTexture(std::shared_ptr<const Texture> texture, float pixelsPerUnit = DefaultPixelsPerUnit,
                              Vector2 pivot = {0.5f, 0.5f}, Rect region = {});

    // [SECTION] Sprites drawn by code, white where a tint should show, sized in world units.
    static Sprite Rectangle(Vector2 size);
    // A disc with a soft one-pixel edge.
    static Sprite Circle(float diameter);
    static Sprite Gradient(Vector2 size, Color from, Color to, GradientDirection direction = GradientDirection::BottomToTop);
};

} // namespace engine
