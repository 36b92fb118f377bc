#pragma once

#include <string>

#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"
#include "engine/tween/Tweens.h"

namespace Quor::Framework {

// The base of the camera-effect fades: the effect on the target object is enabled on entry and its
// strength tweened to an end value over `duration` seconds of game time (quadratic ease-out). With
// disableOnFadeOut a fade that ends at 0 disables the effect. A fade goes on to its end when its state
// is left. A new fade of an effect (this action entered again, or another action) stops the fades
// running on it, so an older one never writes over it or disables it. A duration of 0 or less writes the
// end value at once and finishes. A missing target finishes quietly; a target without the effect is
// reported; an effect destroyed mid-fade finishes the action.
class CameraEffectFadeAction : public engine::StateAction {
public:
    engine::FsmTarget targetObject{engine::FsmNone};
    engine::FsmValue<float> duration{0.0f};
    engine::FsmValue<bool> disableOnFadeOut{true};
    engine::FsmValue<bool> waitForTheEnd{true};

    void OnUpdate() override;

protected:
    template <class T>
    static void RegisterShared(engine::TypeBuilder<T>& type)
    {
        type.Field("targetObject", &T::targetObject)
            .Field("duration", &T::duration)
            .Field("disableOnFadeOut", &T::disableOnFadeOut)
            .Field("waitForTheEnd", &T::waitForTheEnd);
    }
    // The effect of type Effect on the target, enabled; null when there is none (reported when the target
    // lacks it).
    template <class Effect>
    Effect* EnableEffect();
    // The fade of `effect` from `from` to `to`; `write` puts a value into the effect.
    template <class Effect, class Write>
    void FadeEffect(Effect& effect, float from, float to, Write write);
    template <class Effect>
    std::string CheckEffect();

private:
    void Completed();

    engine::TweenHandle _tween;
    bool _completed = false;
};

// Fades the earthquake of the target's camera: both intensities from startValue to endValue.
class FadePFXEarthquake final : public CameraEffectFadeAction {
    QUOR_OBJECT(FadePFXEarthquake, engine::StateAction)

public:
    engine::FsmValue<float> startValue{0.3f};
    engine::FsmValue<float> endValue{0.0f};

    void OnEnter() override;
    std::string ErrorCheck() override;
};

// Fades the glitch amount of the target's camera from what it shows to wantedValue.
class FadePFXGlitch final : public CameraEffectFadeAction {
    QUOR_OBJECT(FadePFXGlitch, engine::StateAction)

public:
    engine::FsmValue<float> wantedValue{1.0f};

    void OnEnter() override;
    std::string ErrorCheck() override;
};

} // namespace Quor::Framework
