#pragma once

#include <vector>

#include "core/Singleton.h"
#include "effects/ShakePostEffectCamera.h"
#include "effects/ShakePreset.h"
#include "engine/Routine.h"
#include "engine/render/Camera.h"

namespace Quor::Framework {

// Shakes the screen by jittering the main camera: each frame of a shake its local position jumps to
// a random (x, y) within plus or minus the current intensity (world units), z unchanged; at the end
// it goes back to local (0, 0). One shake runs at a time: starting any replaces the one running.
// With `_overscan` (the default) the camera also closes in while it shakes, by just what the offset
// can reach, so a picture that fills the view never shows the edge of the world beyond it; it gets
// its own size back when the shake ends.
class ShakePostEffectController : public Singleton<ShakePostEffectController> {
    QUOR_OBJECT(ShakePostEffectController, Singleton<ShakePostEffectController>)

public:
    // Decaying: from the preset's intensity at its rate; no preset uses defaultPreset.
    void Shake(engine::Handle<ShakePreset> preset);
    // Constant: `intensity` (hundredths of a unit) for `time` seconds, or until stopped when `time`
    // is 0 or less. The speed reduction is kept but does not act.
    void Shake(float intensity, float speedReduction, float time);
    // Progressive: ramps up to the preset's intensity over `increaseDuration`, holds it for
    // `stableDuration`, ramps down over `decreaseDuration` (at the preset's rate when that is 0).
    void Shake(engine::Handle<ShakePreset> preset, float increaseDuration, float stableDuration, float decreaseDuration);
    // Intensity to 0 and the camera back to (0, 0); a running shake reacts at its next step.
    void Stop();
    // True keeps the intensity and stops; false gives it back and starts nothing.
    void Pause(bool val);

    float Intensity() const { return _intensity; }

    // A scene left mid-shake gives its camera back its size.
    void OnDestroy() override;

    std::vector<engine::Handle<ShakePostEffectCamera>> _cameraPostEffects;
    engine::Handle<ShakePreset> defaultPreset;
    bool _overscan = true;

private:
    void UpdateCameraEffect();
    // The orthographic size that leaves no edge in view at `intensity`, from the camera's own size.
    void Overscan(engine::Camera& camera, float intensity);
    void RestoreCameraSize();
    engine::Routine UpdateEffectRoutine();
    engine::Routine UpdateTimedEffectRoutine();
    engine::Routine UpdateProgressiveEffectRoutine(float wanted, float increase, float stable, float decrease);

    float _intensity = 0.0f;
    float _speedReduction = 0.0f;
    float _savedIntensity = 0.0f;
    float _duration = 0.0f;
    bool _effectActive = false;
    // The camera closed in on, and its own size.
    engine::Handle<engine::Camera> _overscanCamera;
    float _restSize = 0.0f;
};

} // namespace Quor::Framework
