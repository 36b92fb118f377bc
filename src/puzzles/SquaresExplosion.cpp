/*
 * Start reports unset squares and shuffles the list. Explode runs an outer routine that starts one
 * routine per live square. The outer one waits the full duration before switching the parents off,
 * while each inner one waits a random part of it before releasing its body.
 */
#include "puzzles/SquaresExplosion.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/audio/AudioManager.h"

namespace Quor::VantorJam {

QUOR_REGISTER(SquaresExplosion)
{
    type.Field("_squares", &SquaresExplosion::_squares)
        .Field("_expulseForce", &SquaresExplosion::_expulseForce)
        .Field("_squareExplosionSound", &SquaresExplosion::_squareExplosionSound)
        .Field("_duration", &SquaresExplosion::_duration)
        .Field("_squaresParents", &SquaresExplosion::_squaresParents);
    type.Method("Explode", &SquaresExplosion::Explode);
}

void SquaresExplosion::Start()
{
    // Reported before the shuffle, while the index still matches the scene file.
    for (std::size_t k = 0; k < _squares.size(); ++k)
        if (!_squares[k])
            engine::Log::Warning("SquaresExplosion on \"" + Name() + "\": _squares[" + std::to_string(k) +
                                 "] names no Rigidbody2D; it is left out of the explosion");
    Randomize(_squares);
}

void SquaresExplosion::Explode() { StartRoutine(ExplodeRoutine()); }

engine::Routine SquaresExplosion::ExplodeRoutine()
{
    for (const engine::Handle<engine::Rigidbody2D>& square : _squares)
        if (square)
            StartRoutine(SingleExplosionRoutine(square));
    co_await engine::WaitForSeconds(_duration);
    for (const engine::Handle<engine::SceneObject>& parent : _squaresParents)
        if (engine::SceneObject* live = parent.Get())
            live->SetActive(false);
}

// The handle is taken by value, so the routine keeps its own copy across the wait instead of a
// reference into `_squares`.
engine::Routine SquaresExplosion::SingleExplosionRoutine(engine::Handle<engine::Rigidbody2D> rb2d)
{
    co_await engine::WaitForSeconds(engine::Random::Range(0.0f, _duration));
    // Looked up only after the wait, as the body may have been destroyed in the meantime.
    engine::Rigidbody2D* body = rb2d.Get();
    if (!body)
        co_return;
    body->SetGravityScale(engine::Random::Range(3.0f, 6.0f));
    // Comes before the impulse, since a kinematic body does not respond to forces.
    body->SetIsKinematic(false);
    body->AddImpulse(_expulseForce);
    engine::World::Current().GetSystem<engine::AudioManager>().PlaySound(_squareExplosionSound);
}

} // namespace Quor::VantorJam
