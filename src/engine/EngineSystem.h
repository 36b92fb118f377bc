#pragma once

namespace engine {

// A platform service that takes part in the frame (physics, rendering, audio, tweens). The world calls
// each registered system at its stage of World::Tick, in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After the input stage, before any component runs.
    virtual void BeginFrame() {}
    // Inside each fixed step, after FixedUpdate: the physics step and its contact callbacks.
    virtual void FixedStep(float /*step*/) {}
    // Right after every component's Update, before the routines (tweens advance here, so a routine
    // waiting for one resumes in the frame it completes).
    virtual void Update() {}
    virtual void Render() {}
    // Right after every system's Render: shows the frame drawn (and waits for the display, if it must).
    virtual void Present() {}
    // After the flush: nothing destroyed is reachable any more.
    virtual void EndFrame() {}
};

} // namespace engine
