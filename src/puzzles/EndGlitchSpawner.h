#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/render/SpriteRenderer.h"

namespace Quor::VantorJam {

// Shows the glitch sprites below its object in a random order, a few at a time: each with the glitch
// sound and its animation started at a random point and speed. Every sprite starts inactive, with an
// Animator on its own object.
class EndGlitchSpawner : public engine::Component {
    QUOR_OBJECT(EndGlitchSpawner, engine::Component)

public:
    // Starts a run of waves. Runs share the place in the order, so a later run goes on where an
    // earlier one stopped.
    void Spawn();

    void Awake() override;

    std::string _glitchSound = "Glitch";
    std::string _glitchAnimation = "GlitchFin";
    // Seconds of game time between two waves.
    float spawnDelayMin = 1.0f;
    float spawnDelayMax = 3.0f;
    // Glitches per wave, both ends included.
    int nbSpanwMin = 1;
    int nbSpawnMax = 3;

private:
    engine::Routine SpawnRoutine();
    void Show(engine::SpriteRenderer& glitch);

    std::vector<engine::Handle<engine::SpriteRenderer>> _glitchRds;
    // The next glitch of `_glitchRds` to show.
    std::size_t i = 0;
};

} // namespace Quor::VantorJam
