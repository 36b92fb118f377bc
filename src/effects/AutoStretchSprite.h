#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/render/SpriteRenderer.h"

// Before the first frame, scales each direct child's sprite to fill the main camera's view height
// and the width of `_screenRatio` at that height: the picture a letterbox keeps, not the screen.
// The z scale becomes 0.
class AutoStretchSprite final : public engine::Component {
    QUOR_OBJECT(AutoStretchSprite, engine::Component)

public:
    engine::Vector2 _screenRatio{16.0f, 9.0f};

    void Start() override;

private:
    void Resize();

    engine::Handle<engine::SpriteRenderer> _renderer;
    engine::Vector3 _scaleVector;
};
