#pragma once

#include <functional>

namespace engine {

// The frames of a run, on the host's own terms. A desktop runs them in a loop of its own, sleeping out
// the rest of each frame's budget; a browser page must give control back after every frame, so there
// the page's animation frames (or timers) call `frame` and pace it, and this call never returns.
struct MainLoop {
    // One frame; false ends the run.
    std::function<bool()> frame;
    // Seconds each frame should at least last on the desktop; 0 runs flat out.
    std::function<double()> frameBudget;
    // Runs once after the last frame and gives the exit code.
    std::function<int()> finish;
};

int RunMainLoop(MainLoop loop);

} // namespace engine
