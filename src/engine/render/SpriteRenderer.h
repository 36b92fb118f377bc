#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/Bounds.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAsset.h"
#include "engine/tween/HasAlpha.h"

namespace engine {

// Sprites drawn by code that a scene file can ask for by name.
enum class SpriteShape { None, Rectangle, Circle, VerticalGradient, HorizontalGradient };

// Draws a sprite at its object's position, turned and scaled with it, tinted by a colour, in the
// draw order of every Renderable.
//
// Where the sprite comes from, first found wins: SetSprite; the "spriteAsset" setting; the "sprite"
// setting, an image of the data folder read through the TextureCache; the "shape" setting.
class SpriteRenderer final : public Renderable, public HasAlpha {
    QUOR_OBJECT(SpriteRenderer, Renderable)

public:
    static constexpr Vector2 DefaultSize{1.0f, 1.0f};

    // The colour's alpha, so tweens and fades can treat a sprite like any element with an opacity.
    float Alpha() const override { return _color.a; }
    void SetAlpha(float alpha) override { _color.a = alpha; }

    // Null when there is nothing to draw.
    const Sprite& GetSprite();
    void SetSprite(Sprite sprite);
    // The image of the data folder, by name (see TextureCache::Get).
    void SetSpriteName(std::string name);

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

    // The world-space box around the turned and scaled sprite; a zero box at the object's position
    // when there is no sprite.
    Bounds GetBounds() override;
    bool HasContent() override { return static_cast<bool>(GetSprite()); }
    void Draw(Renderer& renderer, const Camera& camera) override;

private:
    void Resolve();

    std::string _spriteName;
    Handle<SpriteAsset> _spriteAsset;
    SpriteShape _shape = SpriteShape::None;
    Vector2 _size = DefaultSize;
    Color _gradientFrom{1.0f, 1.0f, 1.0f, 1.0f};
    Color _gradientTo{0.0f, 0.0f, 0.0f, 1.0f};
    Color _color{1.0f, 1.0f, 1.0f, 1.0f};

    Sprite _sprite;
    bool _spriteSet = false;
    bool _resolved = false;
};

} // namespace engine
