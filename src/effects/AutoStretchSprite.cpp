/*
 * Start makes a single pass that works out one target size and scales each child from its own
 * sprite to that size. Without children it ends silently; a missing camera or a bad ratio ends it
 * with a warning, before any scale is touched. Later changes to the camera or the children have no
 * effect.
 */
#include "effects/AutoStretchSprite.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"

QUOR_REGISTER(AutoStretchSprite) { type.Field("_screenRatio", &AutoStretchSprite::_screenRatio); }

void AutoStretchSprite::Start() { Resize(); }

void AutoStretchSprite::Resize()
{
    const std::vector<engine::Handle<engine::SceneObject>> children = GetSceneObject().Children();
    if (children.empty())
        return;
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        engine::Log::Warning("AutoStretchSprite on '" + Name() +
                             "': there is no main camera to fit the sprites to; they keep their scale");
        return;
    }
    if (_screenRatio.x <= 0.0f || _screenRatio.y <= 0.0f) {
        engine::Log::Warning("AutoStretchSprite on '" + Name() +
                             "': _screenRatio needs two numbers above 0; the sprites keep their scale");
        return;
    }
    // The orthographic size is half the view's height: 5 gives a height of 10 and, at 16:9, a
    // width of about 17.78.
    const float height = 2.0f * camera->OrthographicSize();
    const float width = height * _screenRatio.x / _screenRatio.y;
    for (const auto& handle : children) {
        engine::SceneObject* child = handle.Get();
        if (!child)
            continue;
        _renderer = child->GetComponent<engine::SpriteRenderer>();
        // A missing renderer or sprite yields a zero size, so the one check below covers both and
        // keeps the divisions from dividing by zero.
        const engine::Vector2 size =
            _renderer && _renderer->GetSprite() ? _renderer->GetSprite().Size() : engine::Vector2{};
        if (size.x <= 0.0f || size.y <= 0.0f) {
            engine::Log::Warning("AutoStretchSprite on '" + Name() + "': the child '" + child->Name() +
                                 "' has no SpriteRenderer with a sprite to stretch; it keeps its scale");
            continue;
        }
        // Each axis is stretched on its own, so the sprite's proportions may change: a 2 by 5
        // sprite in a 17.78 by 10 view gets 8.89 and 2.
        _scaleVector.x = width / size.x;
        _scaleVector.y = height / size.y;
        child->SetLocalScale(_scaleVector);
    }
}
