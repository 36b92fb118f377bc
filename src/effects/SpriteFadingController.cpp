#include "effects/SpriteFadingController.h"

#include <algorithm>
#include <cstdint>

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace Quor::Framework {

// Its operations take a sprite and a callback, so scenes reach it through SpriteFade and SpriteLerpColor.
QUOR_REGISTER(SpriteFadingController) {}

namespace {
// Game time as it stood at the start of the frame: fades stop while the time scale is 0.
double Now() { return engine::World::Current().GetTime().time; }

// The share of the fade done, 1 once its time is up. The allowance is that of timed waits, so a fade
// of N frames ends in its Nth; a duration of 0 or less is up at once rather than a division by 0.
float Progress(double elapsed, float duration)
{
    if (duration <= 0.0f || elapsed + 1e-6 >= duration)
        return 1.0f;
    return std::clamp(static_cast<float>(elapsed / duration), 0.0f, 1.0f);
}

// Each channel from a to b by t, truncated to its byte: a colour fade moves in whole steps of 1/255,
// and t = 1 gives b exactly.
engine::Color32 StepTowards(engine::Color32 a, engine::Color32 b, float t)
{
    const auto channel = [t](std::uint8_t from, std::uint8_t to) {
        return static_cast<std::uint8_t>(std::clamp(from + (to - from) * t, 0.0f, 255.0f));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}
} // namespace

engine::RoutineHandle SpriteFadingController::FadeIn(engine::SpriteRenderer& sprite, float duration, Callback callback)
{
    const engine::Color start = sprite.GetColor();
    return Start(sprite, FadeRoutine(sprite, [start](float t) { return engine::Color{start.r, start.g, start.b, t}; },
                                     {duration, false, std::move(callback)}));
}

engine::RoutineHandle SpriteFadingController::FadeOut(engine::SpriteRenderer& sprite, float duration, Callback callback,
                                                      bool unactiveSpriteOnFadeOut)
{
    const engine::Color start = sprite.GetColor();
    return Start(sprite,
                 FadeRoutine(sprite, [start](float t) { return engine::Color{start.r, start.g, start.b, 1.0f - t}; },
                             {duration, unactiveSpriteOnFadeOut, std::move(callback)}));
}

engine::RoutineHandle SpriteFadingController::FadeTo(engine::SpriteRenderer& sprite, engine::Color32 targetColor,
                                                     float duration, Callback callback)
{
    const engine::Color32 start = engine::Color32::From(sprite.GetColor());
    return Start(sprite,
                 FadeRoutine(sprite, [start, targetColor](float t) { return StepTowards(start, targetColor, t).ToColor(); },
                             {duration, false, std::move(callback)}));
}

bool SpriteFadingController::IsFading(const engine::SpriteRenderer& sprite) const
{
    const auto found = _dict.find(engine::Handle<engine::SpriteRenderer>(sprite));
    return found != _dict.end() && engine::World::Current().Routines().IsRunning(found->second);
}

void SpriteFadingController::OnDisable()
{
    StopAllRoutines();
    _dict.clear();
}

engine::RoutineHandle SpriteFadingController::Start(engine::SpriteRenderer& sprite, engine::Routine routine)
{
    const engine::Handle<engine::SpriteRenderer> key(sprite);
    if (const auto running = _dict.find(key); running != _dict.end())
        StopRoutine(running->second);
    const engine::RoutineHandle started = StartRoutine(std::move(routine));
    _dict[key] = started;
    return started;
}

engine::Routine SpriteFadingController::FadeRoutine(engine::Handle<engine::SpriteRenderer> sprite, ColorAt colorAt,
                                                    Fade fade)
{
    const double startTime = Now();
    // The first step, inside the call, never ends the fade: its callback always comes later.
    for (bool first = true;; first = false) {
        engine::SpriteRenderer* live = sprite.Get();
        if (!live)
            break;
        const float t = Progress(Now() - startTime, fade.duration);
        live->SetColor(colorAt(t));
        if (t >= 1.0f && !first)
            break;
        co_await engine::EndOfFrame();
    }
    End(sprite, fade);
}

void SpriteFadingController::End(engine::Handle<engine::SpriteRenderer> sprite, const Fade& fade)
{
    _dict.erase(sprite);
    if (engine::SpriteRenderer* live = sprite.Get(); live && fade.deactivateAtEnd)
        live->GetSceneObject().SetActive(false);
    // A copy: the callback may start a fade of its own, or stop this controller.
    if (const Callback callback = fade.callback)
        callback();
}

} // namespace Quor::Framework
