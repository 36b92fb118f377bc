#include "engine/MainLoop.h"

#include <chrono>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

namespace {

MainLoop running;

void BrowserFrame()
{
    if (running.frame())
        return;
    emscripten_cancel_main_loop();
    running.finish();
}

} // namespace

int RunMainLoop(MainLoop loop)
{
    running = std::move(loop);
    // The caller's stack stays as it is, so what the frame refers to there stays alive; the page's
    // refresh rate paces the frames.
    emscripten_set_main_loop(BrowserFrame, 0, true);
    return 0;
}

#else

int RunMainLoop(MainLoop loop)
{
    for (;;) {
        const auto started = std::chrono::steady_clock::now();
        if (!loop.frame())
            break;
        if (const double budget = loop.frameBudget(); budget > 0.0)
            std::this_thread::sleep_until(started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                        std::chrono::duration<double>(budget)));
    }
    return loop.finish();
}

#endif

} // namespace engine
