/*
 * Shows a string in the scene as a textured sprite. Draw works out how many pixels the camera
 * gives a world unit, has Image render the text at that scale through the label's TextCache, and
 * draws the result scaled back to world units. GetBounds goes through the same Image call, so
 * asking for bounds may itself render the text. Both depend on Pivot to place the image around the
 * object's position.
 */
#include "engine/text/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/text/Fonts.h"

QUOR_ENUM(engine::TextAlign, {"Left", 0}, {"Center", 1}, {"Right", 2})
QUOR_ENUM(engine::TextVerticalAlign, {"Top", 0}, {"Middle", 1}, {"Bottom", 2})

namespace engine {
namespace {

float PixelsPerUnit(const Camera& camera)
{
    const float halfHeight = camera.OrthographicSize();
    // OrthographicSize is half the visible height: 1080 pixels at size 5 give 1080 / 10 = 108
    // pixels per unit. Zero means the camera cannot show text, and callers test for it.
    return halfHeight > 0.0f ? camera.PixelRect().height / (2.0f * halfHeight) : 0.0f;
}

} // namespace

QUOR_REGISTER(TextLabel)
{
    TextSettings::Register(type);
    type.Field("color", &TextLabel::_color).Field("alpha", &TextLabel::_alpha).Field("width", &TextLabel::_width);
    type.Method("GetColor", &TextLabel::GetColor)
        .Method("SetColor", &TextLabel::SetColor)
        .Method("Alpha", &TextLabel::Alpha)
        .Method("SetAlpha", &TextLabel::SetAlpha)
        .Method("SetWidth", &TextLabel::SetWidth);
}

// Made now rather than at the first drawing, which runs among the world's systems.
void TextLabel::Awake() { World::Current().GetSystem<Fonts>(); }

const TextImage& TextLabel::Image(float pixelsPerUnit)
{
    // Kept so that GetBounds measures at the scale last used and does not force another render.
    _pixelsPerUnit = pixelsPerUnit;
    const TextStyle style = Style(pixelsPerUnit, _color, std::max(0.0f, _width * pixelsPerUnit));
    return _cache.Get(World::Current().GetSystem<Fonts>(), Text(), style, Describe());
}

Vector2 TextLabel::Pivot() const
{
    // Fractions of the image, with y pointing up: Top is 1, so the text hangs below the object's
    // position.
    const float x = Alignment() == TextAlign::Left ? 0.0f : Alignment() == TextAlign::Right ? 1.0f : 0.5f;
    const float y = VerticalAlignment() == TextVerticalAlign::Top      ? 1.0f
                    : VerticalAlignment() == TextVerticalAlign::Bottom ? 0.0f
                                                                       : 0.5f;
    return {x, y};
}

Bounds TextLabel::GetBounds()
{
    const SceneObject& object = GetSceneObject();
    const Vector3 position = object.Position();
    // Culling needs a size before any camera drew it: the main camera's scale, or the last one used.
    float pixelsPerUnit = _pixelsPerUnit;
    if (!(pixelsPerUnit > 0.0f))
        if (const Camera* main = Camera::Main())
            pixelsPerUnit = PixelsPerUnit(*main);
    // No usable camera either, so an arbitrary positive scale keeps the divisions below valid.
    if (!(pixelsPerUnit > 0.0f))
        pixelsPerUnit = 100.0f;
    const TextImage& image = Image(pixelsPerUnit);
    if (!image.texture)
        return {position, {}};
    // At 108 pixels per unit, an image of 216 by 54 pixels measures 2 by 0.5 units.
    const Vector2 size{image.width / pixelsPerUnit, image.height / pixelsPerUnit};
    const Vector2 pivot = Pivot();
    const Vector3 scale = object.LossyScale();
    const Quaternion rotation = object.Rotation();
    // Starting from inverted infinities lets the first corner set both ends. All four corners are
    // needed because rotation changes the extent: that 2 by 0.5 label turned by 90 degrees becomes
    // 0.5 wide and 2 high.
    Vector3 low{INFINITY, INFINITY, position.z};
    Vector3 high{-INFINITY, -INFINITY, position.z};
    for (const Vector2 corner : {Vector2{0.0f, 0.0f}, Vector2{1.0f, 0.0f}, Vector2{0.0f, 1.0f}, Vector2{1.0f, 1.0f}}) {
        const Vector3 local{(corner.x - pivot.x) * size.x, (corner.y - pivot.y) * size.y, 0.0f};
        const Vector3 world = position + rotation.Rotate(Vector3::Scale(local, scale));
        low = {std::min(low.x, world.x), std::min(low.y, world.y), position.z};
        high = {std::max(high.x, world.x), std::max(high.y, world.y), position.z};
    }
    return Bounds::FromMinMax(low, high);
}

void TextLabel::Draw(Renderer& renderer, const Camera& camera)
{
    const float pixelsPerUnit = PixelsPerUnit(camera);
    if (!(pixelsPerUnit > 0.0f))
        return;
    const TextImage& image = Image(pixelsPerUnit);
    if (!image.texture)
        return;
    const SceneObject& object = GetSceneObject();
    const Vector3 scale = object.LossyScale();
    const Sprite sprite = Sprite::FromTexture(image.texture, pixelsPerUnit, Pivot());
    // The colour is already in the pixels, so the tint is white and carries only the opacity.
    // _alpha is not part of the style given to the cache, so a fade reuses the image.
    renderer.DrawSprite(sprite, camera, object.Position(), object.ZAngle(), {scale.x, scale.y},
                        {1.0f, 1.0f, 1.0f, std::clamp(_color.a * _alpha, 0.0f, 1.0f)});
}

} // namespace engine
