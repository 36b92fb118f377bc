/*
 * Fades camera effects for state machine actions. On entry an action enables its effect through
 * EnableEffect and passes it to FadeEffect with a function that writes the strength; a tween then
 * drives that function. The tween's writes hold a handle to the effect and nothing of the action,
 * so they can go on after the state is left. OnUpdate and Completed together decide when a waiting
 * action finishes.
 */
#include "effects/CameraEffectFadeActions.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/EarthquakeEffect.h"
#include "engine/render/GlitchEffect.h"

namespace Quor::Framework {

QUOR_REGISTER(FadePFXEarthquake)
{
    RegisterShared(type);
    type.Field("startValue", &FadePFXEarthquake::startValue).Field("endValue", &FadePFXEarthquake::endValue);
}

QUOR_REGISTER(FadePFXGlitch)
{
    RegisterShared(type);
    type.Field("wantedValue", &FadePFXGlitch::wantedValue);
}

namespace {
engine::Tweens& Tweens() { return engine::World::Current().GetSystem<engine::Tweens>(); }

void WriteEarthquake(engine::EarthquakeEffect& effect, float value)
{
    effect.SetHorizontalIntensity(value);
    effect.SetVerticalIntensity(value);
}
} // namespace

template <class Effect>
Effect* CameraEffectFadeAction::EnableEffect()
{
    // The same action can be entered again; a _completed left true from the last time would keep
    // OnUpdate from noticing a fade that was stopped early.
    _tween = {};
    _completed = false;
    engine::SceneObject* target = targetObject.Resolve(Machine());
    if (!target)
        return nullptr;
    auto* effect = target->GetComponent<Effect>();
    if (!effect) {
        engine::Log::Warning(" " + target->Name() + " missing " + Effect::StaticType().Name());
        return nullptr;
    }
    effect->SetEnabled(true);
    return effect;
}

template <class Effect, class Write>
void CameraEffectFadeAction::FadeEffect(Effect& effect, float from, float to, Write write)
{
    // One fade of an effect at a time: an older one left running would fight this one for the value and
    // could disable the effect under it.
    Tweens().StopAll(effect);
    const engine::Handle<Effect> faded(effect);
    // Read once here, so a later change of the variable does not alter a fade already running.
    const bool disable = disableOnFadeOut.Get();
    const auto end = [faded, disable, write](float value) {
        Effect* live = faded.Get();
        if (!live)
            return;
        write(*live, value);
        // The exact comparison works because `end` is given the target value itself, not an eased
        // one: a fade to 0 disables the effect, one to 0.2 leaves it on.
        if (disable && value == 0.0f)
            live->SetEnabled(false);
    };
    const float seconds = duration.Get();
    // Written as a negation so that a NaN duration also takes the immediate path.
    if (!(seconds > 0.0f)) {
        end(to);
        Finish();
        return;
    }
    // Shows the starting value at once instead of leaving the old strength in place until the
    // tween first writes.
    write(effect, from);
    const bool wait = waitForTheEnd.Get();
    _tween = Tweens()
                 .Float(faded, from, to, seconds,
                        [faded, write](float value) {
                            if (Effect* live = faded.Get())
                                write(*live, value);
                        })
                 .SetEase(engine::Ease::OutQuad)
                 .OnComplete([end, to, completed = WhileEntered([this] { Completed(); })] {
                     // The final write and the disabling are kept apart from `completed`, because
                     // they must happen even when the action's state has been left.
                     end(to);
                     completed();
                 });
    if (!wait)
        Finish();
}

// Only looks, without enabling anything; a target that does not resolve is not counted as an
// error.
template <class Effect>
std::string CameraEffectFadeAction::CheckEffect()
{
    const engine::SceneObject* target = targetObject.Resolve(Machine());
    if (target && !target->GetComponent<Effect>())
        return Effect::StaticType().Name() + " missing";
    return {};
}

void CameraEffectFadeAction::OnUpdate()
{
    // A tween stops without completing when its effect went away or a newer fade took the effect over.
    if (!_completed && !_tween.IsActive())
        Finish();
}

// The flag tells OnUpdate that the tween ended normally and was not cut off. An action that does
// not wait has already finished in FadeEffect, so it must not finish again here.
void CameraEffectFadeAction::Completed()
{
    _completed = true;
    if (waitForTheEnd.Get())
        Finish();
}

void FadePFXEarthquake::OnEnter()
{
    auto* effect = EnableEffect<engine::EarthquakeEffect>();
    if (!effect) {
        Finish();
        return;
    }
    // Starts from a set value, so entering during another earthquake fade jumps to startValue.
    FadeEffect(*effect, startValue.Get(), endValue.Get(), WriteEarthquake);
}

std::string FadePFXEarthquake::ErrorCheck() { return CheckEffect<engine::EarthquakeEffect>(); }

void FadePFXGlitch::OnEnter()
{
    auto* effect = EnableEffect<engine::GlitchEffect>();
    if (!effect) {
        Finish();
        return;
    }
    // Starts from the current amount, so taking over a fade stopped at 0.4 continues from 0.4
    // without a jump.
    FadeEffect(*effect, effect->Amount(), wantedValue.Get(),
               [](engine::GlitchEffect& glitch, float value) { glitch.SetAmount(value); });
}

std::string FadePFXGlitch::ErrorCheck() { return CheckEffect<engine::GlitchEffect>(); }

} // namespace Quor::Framework
