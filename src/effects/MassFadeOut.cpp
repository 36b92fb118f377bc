/*
 * One tween drives a shared alpha, and its two callbacks split the work: the setter stores the new
 * alpha, and the update callback paints it on the sprites. Starting a fade replaces any tween
 * still running and begins from the alpha reached so far.
 */
#include "effects/MassFadeOut.h"

#include <string>

#include "engine/Log.h"
#include "engine/World.h"

QUOR_REGISTER(MassFadeOut)
{
    type.Field("_time", &MassFadeOut::_time)
        .Field("_startColor", &MassFadeOut::_startColor)
        .Field("_sprites", &MassFadeOut::_sprites);
    type.Method("StartFade", &MassFadeOut::StartFade);
}

void MassFadeOut::StartFade()
{
    _color = _startColor;
    for (std::size_t i = 0; i < _sprites.size(); ++i)
        if (!_sprites[i])
            engine::Log::Warning("MassFadeOut on '" + Name() + "': _sprites[" + std::to_string(i) +
                                 "] names no sprite renderer (unset or destroyed); it is left out of the fade");
    auto& tweens = engine::World::Current().GetSystem<engine::Tweens>();
    // Two live tweens would both write the same alpha, so the old one is stopped first.
    if (_tween.IsActive())
        tweens.Stop(_tween);
    // Tied to this component, so the tween ends with it and its callbacks never outlive it.
    _tween = tweens.Float(engine::Handle<engine::Object>(this), _alpha, 0.0f, _time, [this](float alpha) { _alpha = alpha; })
                 .OnUpdate([this] { UpdateFade(); });
}

void MassFadeOut::UpdateFade()
{
    _color.a = _alpha;
    // Handles are checked at each step because a sprite may be destroyed during the fade.
    for (const auto& sprite : _sprites)
        if (engine::SpriteRenderer* alive = sprite.Get())
            alive->SetColor(_color);
}
