#pragma once

#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"

namespace Quor::Framework {

// The screen-shake actions: each calls the scene's ShakePostEffectController when its state is
// entered and finishes at once. Without a controller in the scene they do nothing.

// A constant shake: magnitude (hundredths of a unit) for `time` seconds, 0 meaning until stopped.
class ShakeCamera final : public engine::StateAction {
    QUOR_OBJECT(ShakeCamera, engine::StateAction)

public:
    engine::FsmValue<float> magnitude;
    engine::FsmValue<float> speedReduction;
    engine::FsmValue<float> time;

    void OnEnter() override;
};

// A progressive shake with a preset object (anything else counts as none: the default preset).
class ShakeCameraProgressive final : public engine::StateAction {
    QUOR_OBJECT(ShakeCameraProgressive, engine::StateAction)

public:
    engine::FsmValue<engine::Handle<engine::Object>> preset;
    engine::FsmValue<float> increaseTime;
    engine::FsmValue<float> stableTime;
    engine::FsmValue<float> decreaseTime;

    void OnEnter() override;
};

// A decaying shake with a preset object (anything else counts as none: the default preset).
class ShakeCameraUsingPreset final : public engine::StateAction {
    QUOR_OBJECT(ShakeCameraUsingPreset, engine::StateAction)

public:
    engine::FsmValue<engine::Handle<engine::Object>> preset;

    void OnEnter() override;
};

class StopShake final : public engine::StateAction {
    QUOR_OBJECT(StopShake, engine::StateAction)

public:
    void OnEnter() override;
};

} // namespace Quor::Framework
