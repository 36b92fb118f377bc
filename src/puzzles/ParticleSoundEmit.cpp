/*
 * Polls the emitter's live particle count each frame and reacts when it passes the highest count
 * stored so far. Start has to find the emitter first; without one, Update returns at once.
 */
#include "puzzles/ParticleSoundEmit.h"

#include "effects/ShakePostEffectController.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioManager.h"

namespace Quor::VantorJam {

QUOR_REGISTER(ParticleSoundEmit)
{
    type.Field("_soundToEmit", &ParticleSoundEmit::_soundToEmit)
        .Field("_shakeOnEmit", &ParticleSoundEmit::_shakeOnEmit)
        .Field("_shakePreset", &ParticleSoundEmit::_shakePreset);
}

void ParticleSoundEmit::Start()
{
    _emitter = GetComponent<engine::ParticleEmitter>();
    if (!_emitter)
        engine::Log::Warning("ParticleSoundEmit on \"" + Name() +
                             "\" finds no ParticleEmitter on its object, so it plays nothing");
}

void ParticleSoundEmit::Update()
{
    const engine::ParticleEmitter* emitter = _emitter.Get();
    // With counts of 0, 5, 3, 5 and 8 over five frames, only the first 5 and the 8 get through; a
    // jump of several particles still makes one sound.
    if (!emitter || emitter->ParticleCount() <= _numberOfParticles)
        return;
    engine::World::Current().GetSystem<engine::AudioManager>().PlaySound(_soundToEmit);
    if (_shakeOnEmit)
        if (Framework::ShakePostEffectController* shake = Framework::ShakePostEffectController::Instance())
            shake->Shake(_shakePreset);
    _numberOfParticles = emitter->ParticleCount();
}

} // namespace Quor::VantorJam
