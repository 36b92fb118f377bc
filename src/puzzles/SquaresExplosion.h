#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "utilities/ListExtensions.h"

namespace Quor::VantorJam {

// Blows a wall of squares apart: each square is released at a random moment within `_duration`,
// pushed by `_expulseForce` and pulled down by a random gravity; when `_duration` has passed, the
// squares' parents are switched off.
class SquaresExplosion : public engine::Component {
    QUOR_OBJECT(SquaresExplosion, engine::Component)

public:
    // Releases every square (again, on a later call) and switches the parents off `_duration`
    // seconds of game time later.
    void Explode();

    // Shuffles in place, with the engine's generator.
    template <class T>
    static void Randomize(std::vector<T>& items)
    {
        Framework::ListExtensions::Shuffle(items);
    }

    void Start() override;

    std::vector<engine::Handle<engine::Rigidbody2D>> _squares;
    // World units times kilograms per second, given once at the body's centre of mass.
    engine::Vector2 _expulseForce{0.0f, 5.0f};
    std::string _squareExplosionSound = "SquareExplode";
    // Seconds of game time.
    float _duration = 2.5f;
    std::vector<engine::Handle<engine::SceneObject>> _squaresParents;

private:
    engine::Routine ExplodeRoutine();
    engine::Routine SingleExplosionRoutine(engine::Handle<engine::Rigidbody2D> rb2d);
};

} // namespace Quor::VantorJam
