/*
 * Shuffles the child sprites once in Awake, then reveals them in waves from a coroutine. Awake
 * must come before Spawn, because with an empty list the routine ends at once. The member i holds
 * the place in the order across runs, while the local j marks the end of the current wave.
 */
#include "puzzles/EndGlitchSpawner.h"

#include <algorithm>

#include "engine/Compat.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioManager.h"

namespace Quor::VantorJam {

QUOR_REGISTER(EndGlitchSpawner)
{
    type.Field("_glitchSound", &EndGlitchSpawner::_glitchSound)
        .Field("_glitchAnimation", &EndGlitchSpawner::_glitchAnimation)
        .Field("spawnDelayMin", &EndGlitchSpawner::spawnDelayMin)
        .Field("spawnDelayMax", &EndGlitchSpawner::spawnDelayMax)
        .Field("nbSpanwMin", &EndGlitchSpawner::nbSpanwMin)
        .Field("nbSpawnMax", &EndGlitchSpawner::nbSpawnMax);
    type.Method("Spawn", &EndGlitchSpawner::Spawn);
}

void EndGlitchSpawner::Awake()
{
    struct Keyed {
        float key;
        engine::Handle<engine::SpriteRenderer> glitch;
    };
    std::vector<Keyed> keyed;
    // The argument true takes in inactive objects; without it the sprites still waiting to be
    // shown would be missed.
    for (engine::SpriteRenderer* glitch : GetSceneObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        keyed.push_back({engine::Random::Value(), engine::Handle<engine::SpriteRenderer>(glitch)});
    // Sorting by random keys makes the shuffle. Each key is drawn once beforehand, so comparisons
    // stay consistent during the sort.
    std::ranges::stable_sort(keyed, {}, &Keyed::key);
    _glitchRds.clear();
    for (const Keyed& entry : keyed)
        _glitchRds.push_back(entry.glitch);
}

void EndGlitchSpawner::Spawn() { StartRoutine(SpawnRoutine()); }

engine::Routine EndGlitchSpawner::SpawnRoutine()
{
    std::size_t j = 0;
    while (j < _glitchRds.size()) {
        const int n = engine::Random::Range(nbSpanwMin, nbSpawnMax + 1);
        // A negative n is raised to 0 before the cast, which would otherwise wrap around. With 10
        // sprites, i = 8 and n = 3, j is 10 and the wave shows two.
        j = std::min(_glitchRds.size(), i + static_cast<std::size_t>(std::max(n, 0)));
        for (; i < j; ++i)
            if (engine::SpriteRenderer* glitch = _glitchRds[i].Get())
                Show(*glitch);
        co_await engine::WaitForSeconds(engine::Random::Range(spawnDelayMin, spawnDelayMax));
    }
}

void EndGlitchSpawner::Show(engine::SpriteRenderer& glitch)
{
    engine::SceneObject& object = glitch.GetSceneObject();
    // Taken before SetActive, because afterwards the references glitch and object may no longer be
    // valid; only the handle can tell.
    const engine::Handle<engine::SceneObject> shown = glitch.Owner();
    object.SetActive(true);
    engine::World::Current().GetSystem<engine::AudioManager>().PlaySound(_glitchSound);
    // Waking the object ran scene code, which may have destroyed it.
    engine::SceneObject* live = shown.Get();
    engine::Animator* animator = live ? live->GetComponent<engine::Animator>() : nullptr;
    if (!animator) {
        engine::Log::Warning("EndGlitchSpawner on \"" + Name() + "\": the glitch \"" + (live ? live->Name() : "") +
                             "\" has no Animator, so it shows without its animation");
        return;
    }
    animator->Play(_glitchAnimation, 0, engine::Random::Range(0.0f, 1.0f));
    animator->SetSpeed(engine::Random::Range(0.5f, 1.0f));
}

} // namespace Quor::VantorJam
