#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

// Fades a set of sprites out together: StartFade tweens one alpha to 0 over `_time` seconds of game
// time and writes `_startColor`'s RGB with that alpha to every sprite after each step. The alpha is
// not put back to 1, so a second fade after a finished one leaves the sprites transparent, and a
// second fade during one goes on from where the first was.
class MassFadeOut final : public engine::Component {
    QUOR_OBJECT(MassFadeOut, engine::Component)

public:
    void StartFade();

    float _time = 1.0f;
    engine::Color _startColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<engine::Handle<engine::SpriteRenderer>> _sprites;

private:
    void UpdateFade();

    float _alpha = 1.0f;
    engine::TweenHandle _tween;
    engine::Color _color;
};
