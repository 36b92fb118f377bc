#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// The lists of SDL audio drivers to try, one after the other, for a sound device. SDL's own order
// reaches ALSA second, and ALSA starts even on a machine without a sound card; only opening its
// device fails then, and giving ALSA up again waits a tenth of a second for the thread on which SDL
// lists its devices. So on Linux the sound servers come first (PulseAudio, PipeWire), then ALSA only
// when its default device opens (asked through ALSA's library, which starts no thread), then OSS.
// Where the player chose a driver or a device (SDL_AUDIODRIVER, AUDIODEV), and on other systems, there
// is one attempt in SDL's own order, named by an empty list.
struct AudioDriverOrder {
    std::vector<std::string> attempts;
    // Why ALSA was left out, when it was.
    std::optional<std::string> alsaProblem;

    static AudioDriverOrder ForThisMachine();
};

} // namespace engine
