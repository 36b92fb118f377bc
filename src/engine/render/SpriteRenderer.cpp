/*
 * Settles which sprite an object shows and works out the world-space box around it. The source is
 * looked up when GetSprite is first called, and GetBounds, HasContent and Draw all go through it,
 * so whichever runs first pays for reading or making the texture. The result is then kept until
 * SetSprite or SetSpriteName changes the choice. Two registrations made at start-up tell the
 * engine which setting names an image and how to make a rectangle's texture during a load.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/DataNames.h"
#include "engine/MadeAhead.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

// The numbers must equal the enumerators' own values: the made-ahead function below compares a
// setting's integer with the enumerator cast to int.
QUOR_ENUM(engine::SpriteShape, {"None", 0}, {"Rectangle", 1}, {"Circle", 2}, {"VerticalGradient", 3},
          {"HorizontalGradient", 4})

namespace engine {

QUOR_REGISTER(SpriteRenderer)
{
    type.Field("sprite", &SpriteRenderer::_spriteName)
        .Field("spriteAsset", &SpriteRenderer::_spriteAsset)
        .Field("shape", &SpriteRenderer::_shape)
        .Field("size", &SpriteRenderer::_size)
        .Field("gradientFrom", &SpriteRenderer::_gradientFrom)
        .Field("gradientTo", &SpriteRenderer::_gradientTo)
        .Field("color", &SpriteRenderer::_color);
    type.Method("GetColor", &SpriteRenderer::GetColor)
        .Method("SetColor", &SpriteRenderer::SetColor)
        .Method("SetSpriteName", &SpriteRenderer::SetSpriteName);
}
[[maybe_unused]] static const bool spriteRendererNamesImage =
    DataNames::Register({&SpriteRenderer::StaticType(), "sprite", DataName::Image});

// A rectangle's texture is a white image of its full pixel size (up to 1024 pixels a side, 2-3 ms to
// make), made at its first drawing otherwise; made with the load, it is shared with the renderer
// when it asks (Sprite::Rectangle shares one texture per pixel size while any holds it).
[[maybe_unused]] static const bool spriteRendererMadeAhead =
    MadeAhead::Register({&SpriteRenderer::StaticType(), [](const AuthoredSettings& settings) -> MadeAhead::Made {
        const Value* shape = settings.Find("shape");
        // These tests follow the order of sources in Resolve: an asset or a named image wins over
        // the shape, so a rectangle made for such a renderer would not be shown.
        if (!shape || shape->AsInt() != static_cast<int>(SpriteShape::Rectangle) || settings.Has("spriteAsset"))
            return nullptr;
        if (const Value* sprite = settings.Find("sprite"); sprite && !sprite->AsString().empty())
            return nullptr;
        const Value* size = settings.Find("size");
        // Without a size setting this takes the default that _size starts with, so the texture has
        // the size Resolve will ask for.
        return Sprite::Rectangle(size ? size->AsVector2() : SpriteRenderer::DefaultSize).texture;
    }});

const Sprite& SpriteRenderer::GetSprite()
{
    if (!_resolved)
        Resolve();
    return _sprite;
}

// Marks the choice as settled, so no setting is looked at afterwards. A null sprite counts as a
// choice too: the renderer then shows nothing.
void SpriteRenderer::SetSprite(Sprite sprite)
{
    _sprite = std::move(sprite);
    _spriteSet = true;
    _resolved = true;
}

void SpriteRenderer::SetSpriteName(std::string name)
{
    _spriteName = std::move(name);
    _spriteSet = false;
    // Resolve looks at the asset before the name, so a handle left here would hide the new image.
    _spriteAsset = {};
    _resolved = false;
}

void SpriteRenderer::Resolve()
{
    // Set whatever the outcome, so a renderer that finds no source does not search again at every
    // call.
    _resolved = true;
    if (_spriteSet)
        return;
    _sprite = {};
    if (SpriteAsset* asset = _spriteAsset.Get()) {
        _sprite = asset->GetSprite();
    } else if (!_spriteName.empty()) {
        _sprite = Sprite::FromTexture(World::Current().GetSystem<TextureCache>().Get(_spriteName, Describe()));
    } else {
        switch (_shape) {
        case SpriteShape::None: break;
        case SpriteShape::Rectangle: _sprite = Sprite::Rectangle(_size); break;
        // A circle takes a single measure, the larger side: a size of 2 by 1 passes 2.
        case SpriteShape::Circle: _sprite = Sprite::Circle(std::max(_size.x, _size.y)); break;
        case SpriteShape::VerticalGradient:
            _sprite = Sprite::Gradient(_size, _gradientFrom, _gradientTo, GradientDirection::BottomToTop);
            break;
        case SpriteShape::HorizontalGradient:
            _sprite = Sprite::Gradient(_size, _gradientFrom, _gradientTo, GradientDirection::LeftToRight);
            break;
        }
    }
}

Bounds SpriteRenderer::GetBounds()
{
    const SceneObject& object = GetSceneObject();
    const Vector3 position = object.Position();
    const Sprite& sprite = GetSprite();
    if (!sprite)
        return {position, {}};
    const Vector2 size = sprite.Size();
    const Vector3 scale = object.LossyScale();
    const Quaternion rotation = object.Rotation();
    // Corners are measured from the pivot, which lies on the object's position: a 2 by 1 sprite
    // with its pivot at 0.5, 0.5 has left -1 and bottom -0.5.
    const float left = -sprite.pivot.x * size.x;
    const float bottom = -sprite.pivot.y * size.y;
    // Starts inside out, so the first corner sets both ends; z stays at the object's own, which
    // keeps the box flat.
    Vector3 low{INFINITY, INFINITY, position.z};
    Vector3 high{-INFINITY, -INFINITY, position.z};
    for (const Vector2 corner : {Vector2{left, bottom}, Vector2{left + size.x, bottom}, Vector2{left, bottom + size.y},
                                 Vector2{left + size.x, bottom + size.y}}) {
        // Scale, then turn, then move. That 2 by 1 sprite turned 90 degrees about z has its
        // corners at x -0.5 and 0.5, y -1 and 1, so its box is 1 wide and 2 tall.
        const Vector3 world = position + rotation.Rotate(Vector3::Scale(Vector3(corner), scale));
        low = {std::min(low.x, world.x), std::min(low.y, world.y), position.z};
        high = {std::max(high.x, world.x), std::max(high.y, world.y), position.z};
    }
    return Bounds::FromMinMax(low, high);
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera)
{
    const SceneObject& object = GetSceneObject();
    const Vector3 scale = object.LossyScale();
    renderer.DrawSprite(GetSprite(), camera, object.Position(), object.ZAngle(), {scale.x, scale.y}, _color);
}

} // namespace engine
