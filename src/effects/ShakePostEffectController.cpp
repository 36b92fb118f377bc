/*
 * Shakes the main camera with one routine at a time, which moves it once per frame and then waits
 * for the next. The Shake overloads set the shared intensity and speed, stop the running routine
 * and start the one for their kind of shake. All three routines place the camera through
 * UpdateCameraEffect, which reads the shared intensity. Stop puts the camera's position and size
 * back, both when a shake runs out and when it is called from outside.
 */
#include "effects/ShakePostEffectController.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "engine/World.h"
#include "engine/render/Camera.h"

namespace Quor::Framework {

QUOR_REGISTER(ShakePostEffectController)
{
    type.Field("_cameraPostEffects", &ShakePostEffectController::_cameraPostEffects)
        .Field("defaultPreset", &ShakePostEffectController::defaultPreset)
        .Field("_overscan", &ShakePostEffectController::_overscan);
    type.Method("Shake", static_cast<void (ShakePostEffectController::*)(engine::Handle<ShakePreset>)>(
                             &ShakePostEffectController::Shake))
        .Method("Shake", static_cast<void (ShakePostEffectController::*)(float, float, float)>(
                             &ShakePostEffectController::Shake))
        .Method("Shake", static_cast<void (ShakePostEffectController::*)(engine::Handle<ShakePreset>, float, float, float)>(
                             &ShakePostEffectController::Shake))
        .Method("Stop", &ShakePostEffectController::Stop)
        .Method("Pause", &ShakePostEffectController::Pause);
}

namespace {
float DeltaTime() { return engine::World::Current().GetTime().deltaTime; }
} // namespace

void ShakePostEffectController::Shake(engine::Handle<ShakePreset> preset)
{
    const ShakePreset* used = preset ? preset.Get() : defaultPreset.Get();
    // Without a preset of either kind there is nothing to shake by.
    if (!used)
        return;
    // Settings are in hundredths: an intensity of 50 and a reduction of 25 become 0.5 units and
    // 0.25 per second, a shake of about 2 seconds. With a reduction of 0 it lasts until it is
    // stopped or replaced.
    _intensity = used->screenShakeIntensity * 0.01f;
    _speedReduction = used->screenShakeReductionInSpeed * 0.01f;
    // The old routine has to go before the new one starts, as both would change the same
    // intensity; in the other order the new one would be stopped too.
    StopAllRoutines();
    StartRoutine(UpdateEffectRoutine());
}

void ShakePostEffectController::Shake(float intensity, float speedReduction, float time)
{
    _duration = time;
    _intensity = intensity * 0.01f;
    _speedReduction = speedReduction * 0.01f;
    // An earlier Stop leaves this false, and the routine's loop would then end without shaking.
    _effectActive = true;
    StopAllRoutines();
    StartRoutine(UpdateTimedEffectRoutine());
}

void ShakePostEffectController::Shake(engine::Handle<ShakePreset> preset, float increaseDuration, float stableDuration,
                                      float decreaseDuration)
{
    const ShakePreset* used = preset ? preset.Get() : defaultPreset.Get();
    if (!used)
        return;
    _speedReduction = used->screenShakeReductionInSpeed * 0.01f;
    // The ramp climbs from 0, so what is left of an earlier shake must not carry over.
    _intensity = 0.0f;
    StopAllRoutines();
    StartRoutine(UpdateProgressiveEffectRoutine(used->screenShakeIntensity * 0.01f, increaseDuration, stableDuration,
                                                decreaseDuration));
}

void ShakePostEffectController::Stop()
{
    // Zero intensity ends a decaying shake and the cleared flag ends a timed one, each when its
    // loop next tests its condition.
    _intensity = 0.0f;
    _effectActive = false;
    if (engine::Camera* main = engine::Camera::Main()) {
        engine::SceneObject& object = main->GetSceneObject();
        object.SetLocalPosition({0.0f, 0.0f, object.LocalPosition().z});
    }
    RestoreCameraSize();
}

void ShakePostEffectController::Overscan(engine::Camera& camera, float intensity)
{
    // The camera's own size is recorded only when the camera changes. On later frames the size is
    // already reduced, and recording it again would shrink the view further each time. A camera
    // that was closed in on before gets its size back first.
    if (_overscanCamera.Get() != &camera) {
        RestoreCameraSize();
        _overscanCamera = camera;
        _restSize = camera.OrthographicSize();
    }
    // An offset of `intensity` along the shorter half of the view must stay inside the picture.
    const float halfHeight = _restSize;
    const float halfWidth = _restSize * camera.Aspect();
    const float shorter = std::min(halfHeight, halfWidth);
    // Guards the division below; written this way round it also catches a NaN.
    if (!(shorter > 0.0f))
        return;
    // With a size of 5, an aspect of 1.6 and an intensity of 0.5, the shorter half is 5, the reach
    // 0.1 and the new size 4.5, which leaves 0.5 for the offset. The limit of 0.5 keeps the size
    // from falling below half.
    const float reach = std::clamp(std::fabs(intensity) / shorter, 0.0f, 0.5f);
    camera.SetOrthographicSize(_restSize * (1.0f - reach));
}

void ShakePostEffectController::RestoreCameraSize()
{
    if (engine::Camera* camera = _overscanCamera.Get())
        camera->SetOrthographicSize(_restSize);
    // Forgetting the camera makes a repeated call do nothing and has the next shake record the
    // size afresh.
    _overscanCamera = {};
}

void ShakePostEffectController::OnDestroy()
{
    RestoreCameraSize();
    Singleton<ShakePostEffectController>::OnDestroy();
}

void ShakePostEffectController::Pause(bool val)
{
    if (val) {
        // Saved before Stop, which sets the intensity to 0. A second pause in a row would save
        // that 0.
        _savedIntensity = _intensity;
        Stop();
    } else {
        _intensity = _savedIntensity;
    }
}

void ShakePostEffectController::UpdateCameraEffect()
{
    engine::Camera* main = engine::Camera::Main();
    if (!main)
        return;
    engine::SceneObject& object = main->GetSceneObject();
    const float z = object.LocalPosition().z;
    const float x = engine::Random::Range(-_intensity, _intensity);
    const float y = engine::Random::Range(-_intensity, _intensity);
    // The offset replaces the local position instead of adding to it, so the camera cannot drift.
    // This takes local (0, 0) as its place of rest; a position in the scene has to come from a
    // parent.
    object.SetLocalPosition({x, y, z});
    if (_overscan)
        Overscan(*main, _intensity);
}

engine::Routine ShakePostEffectController::UpdateEffectRoutine()
{
    while (_intensity > 0.0f) {
        UpdateCameraEffect();
        _intensity -= _speedReduction * DeltaTime();
        co_await engine::NextFrame();
    }
    Stop();
}

engine::Routine ShakePostEffectController::UpdateTimedEffectRoutine()
{
    float elapsed = 0.0f;
    while (_effectActive) {
        UpdateCameraEffect();
        elapsed += DeltaTime();
        // A duration of 0 or less skips this test, so the shake goes on until the flag is cleared.
        // On the frame that reaches the duration, Stop undoes the offset just set.
        if (_duration > 0.0f && elapsed >= _duration) {
            Stop();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine ShakePostEffectController::UpdateProgressiveEffectRoutine(float wanted, float increase, float stable,
                                                                          float decrease)
{
    // An intensity of 0.5 over 2 seconds climbs by 0.25 per second; the zero test avoids a
    // division by 0.
    const float rise = increase == 0.0f ? 0.0f : wanted / increase;
    // A ramp that does not climb would never reach the top: it is there at once.
    if (!(rise > 0.0f)) {
        _intensity = wanted;
    } else {
        const float speed = rise;
        while (_intensity <= wanted) {
            UpdateCameraEffect();
            _intensity += speed * DeltaTime();
            co_await engine::NextFrame();
        }
    }
    float elapsed = 0.0f;
    // Only time is counted here, so the intensity holds where the ramp left it; a `stable` of 0 or
    // less skips the hold.
    while (elapsed < stable) {
        UpdateCameraEffect();
        elapsed += DeltaTime();
        co_await engine::NextFrame();
    }
    // The fall is reckoned from the wanted peak: 0.5 over 4 seconds is 0.125 per second.
    const float speed = decrease != 0.0f ? wanted / decrease : _speedReduction;
    // Likewise a ramp down that does not fall ends at once instead of holding the camera for ever.
    while (speed > 0.0f && _intensity >= 0.0f) {
        UpdateCameraEffect();
        _intensity -= speed * DeltaTime();
        co_await engine::NextFrame();
    }
    Stop();
}

} // namespace Quor::Framework
