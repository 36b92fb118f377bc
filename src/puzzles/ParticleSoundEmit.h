#pragma once

#include <string>

#include "effects/ShakePreset.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/particles/ParticleEmitter.h"

namespace Quor::VantorJam {

// Plays a sound, and shakes the screen when asked to, in every frame in which the particle emitter
// on its object reaches a live particle count higher than any it had before.
class ParticleSoundEmit : public engine::Component {
    QUOR_OBJECT(ParticleSoundEmit, engine::Component)

public:
    void Start() override;
    void Update() override;

private:
    std::string _soundToEmit;
    bool _shakeOnEmit = true;
    engine::Handle<Framework::ShakePreset> _shakePreset;
    // The highest live count seen; it never goes down when particles die.
    int _numberOfParticles = 0;
    engine::Handle<engine::ParticleEmitter> _emitter;
};

} // namespace Quor::VantorJam
