#pragma once

#include <functional>

namespace engine {

// The system libraries SDL starts its devices on (ALSA for sound, Wayland for a display on Linux)
// print their own errors to stderr when SDL looks for a device that is not there: a dozen lines of
// ALSA configuration errors on a machine without a sound card. The engine says what it found in one
// line of its own instead. ALSA's messages are dropped from the first probe on; Wayland's only while
// a probe runs, so its later protocol errors still reach stderr.
class LibraryMessages {
public:
    LibraryMessages() = delete;

    static void QuietProbe(const std::function<void()>& probe);
};

} // namespace engine
