/*
 * Turns entering a state into one fade on the scene's SpriteFadingController, and the fade's end
 * into finishEvent. OnEnter checks the sprite and the controller, then hands FinishCallback to the
 * subclass's StartFade. OnUpdate polls the routine that came back, to catch a fade that stopped
 * without calling back; _ended tells the two endings apart.
 */
#include "effects/SpriteFadeActions.h"

#include "effects/SpriteFadingController.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace Quor::Framework {

QUOR_REGISTER(SpriteFade)
{
    RegisterShared(type);
    type.Field("startColor", &SpriteFade::startColor)
        .Field("type", &SpriteFade::type)
        .Field("unactiveSpriteOnFadeOut", &SpriteFade::unactiveSpriteOnFadeOut);
}

QUOR_REGISTER(SpriteLerpColor)
{
    RegisterShared(type);
    type.Field("targetColor", &SpriteLerpColor::targetColor);
}

void SpriteFadeAction::OnEnter()
{
    _fade = {};
    _ended = false;
    auto* renderer = dynamic_cast<engine::SpriteRenderer*>(sprite.Get().Get());
    if (!renderer) {
        engine::Log::Warning(Describe() + ": sprite holds no SpriteRenderer; nothing is faded");
        Finish();
        return;
    }
    // Checked here because both StartFade overrides dereference Instance() without a test of their
    // own.
    SpriteFadingController* controller = SpriteFadingController::Instance();
    if (!controller) {
        engine::Log::Warning(Describe() + ": the scene has no SpriteFadingController; nothing is faded");
        Finish();
        return;
    }
    renderer->GetSceneObject().SetActive(true);
    // The controller's first step cannot end a fade, so the callback never runs inside this call
    // and _fade is set before FinishCallback can run.
    _fade = StartFade(*renderer, WhileEntered([this] { FinishCallback(); }));
    if (!waitForTheEnd.Get())
        Finish();
}

void SpriteFadeAction::OnUpdate()
{
    if (!_ended && !engine::World::Current().Routines().IsRunning(_fade))
        Finish();
}

void SpriteFadeAction::FinishCallback()
{
    _ended = true;
    Send(finishEvent);
    Finish();
}

engine::RoutineHandle SpriteFade::StartFade(engine::SpriteRenderer& renderer, std::function<void()> done)
{
    // Set before the fade starts, because the controller reads the sprite's red, green and blue at
    // that moment. Alpha is overwritten: a startColor with alpha 0.5 still fades in from 0.
    if (!startColor.IsNone())
        renderer.SetColor(startColor.Get());
    SpriteFadingController& controller = *SpriteFadingController::Instance();
    if (type.Get() == FadeType::IN)
        return controller.FadeIn(renderer, duration.Get(), std::move(done));
    return controller.FadeOut(renderer, duration.Get(), std::move(done), unactiveSpriteOnFadeOut.Get());
}

engine::RoutineHandle SpriteLerpColor::StartFade(engine::SpriteRenderer& renderer, std::function<void()> done)
{
    return SpriteFadingController::Instance()->FadeTo(renderer, engine::Color32::From(targetColor.Get()), duration.Get(),
                                                      std::move(done));
}

} // namespace Quor::Framework
