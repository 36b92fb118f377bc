#pragma once

#include <cstddef>

#include "engine/BackgroundWork.h"

namespace engine {

// Makes the memory of a block of pixels resident on a thread of its own. The system hands out a page
// of fresh memory at its first write, so the first frame drawn into a window's pixels (3.6 MB at
// 1280x720, shared with the display server) spent 4-6 ms taking page faults; written here, beside
// the start-up scene's load, that frame finds them in place. Nobody else may touch the block until
// Wait has returned.
class PixelPagesWarmUp {
public:
    // Starts writing a zero into each page of the `bytes` at `pixels`, which must be zero already
    // (fresh memory) or about to be drawn over whole. A warm-up still running is waited for first.
    void Start(void* pixels, std::size_t bytes);
    // Returns once the pages are written; at once when none are being written.
    void Wait() { _writing.Wait(); }

private:
    BackgroundWork _writing;
};

} // namespace engine
