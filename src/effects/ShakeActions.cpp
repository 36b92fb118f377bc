/*
 * Starts and stops screen shakes from states by passing their settings to the one
 * ShakePostEffectController. The action finishes in the same call, whether or not a controller was
 * found, while the shake itself runs on in the controller's routines. A state therefore does not
 * wait for its shake to end.
 */
#include "effects/ShakeActions.h"

#include "effects/ShakePostEffectController.h"

namespace Quor::Framework {

QUOR_REGISTER(ShakeCamera)
{
    type.Field("magnitude", &ShakeCamera::magnitude)
        .Field("speedReduction", &ShakeCamera::speedReduction)
        .Field("time", &ShakeCamera::time);
}

QUOR_REGISTER(ShakeCameraProgressive)
{
    type.Field("preset", &ShakeCameraProgressive::preset)
        .Field("increaseTime", &ShakeCameraProgressive::increaseTime)
        .Field("stableTime", &ShakeCameraProgressive::stableTime)
        .Field("decreaseTime", &ShakeCameraProgressive::decreaseTime);
}

QUOR_REGISTER(ShakeCameraUsingPreset) { type.Field("preset", &ShakeCameraUsingPreset::preset); }

QUOR_REGISTER(StopShake) {}

namespace {
engine::Handle<ShakePreset> PresetOf(const engine::FsmValue<engine::Handle<engine::Object>>& value)
{
    // The setting can hold any object, so the cast picks out a preset; a null result lets the
    // controller fall back on its default.
    return engine::HandleCast<ShakePreset>(value.Get());
}
} // namespace

void ShakeCamera::OnEnter()
{
    // The numbers go over unscaled and the controller multiplies them by 0.01, so a magnitude of
    // 50 moves the camera by up to 0.5 units on each axis.
    if (ShakePostEffectController* controller = ShakePostEffectController::Instance())
        controller->Shake(magnitude.Get(), speedReduction.Get(), time.Get());
    Finish();
}

void ShakeCameraProgressive::OnEnter()
{
    if (ShakePostEffectController* controller = ShakePostEffectController::Instance())
        controller->Shake(PresetOf(preset), increaseTime.Get(), stableTime.Get(), decreaseTime.Get());
    Finish();
}

void ShakeCameraUsingPreset::OnEnter()
{
    if (ShakePostEffectController* controller = ShakePostEffectController::Instance())
        controller->Shake(PresetOf(preset));
    Finish();
}

void StopShake::OnEnter()
{
    if (ShakePostEffectController* controller = ShakePostEffectController::Instance())
        controller->Stop();
    Finish();
}

} // namespace Quor::Framework
