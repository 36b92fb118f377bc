#include <benchmark/benchmark.h>

#include "StressScene.h"
#include "interaction/InteractionController.h"

namespace {

// One whole frame without drawing (input, physics step, controller, components, state machines) while
// the pointer drags one pickable along a smooth curve: every frame runs the drag and the hover overlap.
void FreeDragWithHover(benchmark::State& state)
{
    stress::StressRun run(state);
    if (!run.camera || !run.StartDrag(state))
        return;
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        run.world.GetInput().Push({engine::PointerEvent::Kind::Move, 0, run.Pointer(t)});
        run.world.Tick();
    }
    if (!Quor::Framework::InteractionController::Instance()->CurrentPickable())
        state.SkipWithError("the drag ended during the run");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FreeDragWithHover)->Unit(benchmark::kMillisecond);

// The same scene and pointer with nothing pressed: what the frame costs before any drag.
void SameSceneWithoutDrag(benchmark::State& state)
{
    stress::StressRun run(state);
    if (!run.camera)
        return;
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        run.world.GetInput().Push({engine::PointerEvent::Kind::Move, 0, run.Pointer(t)});
        run.world.Tick();
    }
}
BENCHMARK(SameSceneWithoutDrag)->Unit(benchmark::kMillisecond);

} // namespace
