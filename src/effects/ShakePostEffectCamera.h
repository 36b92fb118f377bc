#pragma once

#include <string>

#include "engine/render/PostEffect.h"

namespace Quor::Framework {

// A camera's full-screen pass through an authored material. The engine draws no materials, so the
// pass is an ordinary copy and leaves the image as it is.
class ShakePostEffectCamera final : public engine::PostEffect {
    QUOR_OBJECT(ShakePostEffectCamera, engine::PostEffect)

public:
    const std::string& ShakeEffectMaterial() const { return mat; }
    bool Started() const { return _started; }
    void SetStarted(bool started) { _started = started; }

    void Apply(const engine::PostEffectPass& pass) override;

    // The material's name, as scene data gives it.
    std::string mat;

private:
    bool _started = false;
};

} // namespace Quor::Framework
