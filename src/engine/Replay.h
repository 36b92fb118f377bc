#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"

namespace engine {

class World;

// Scripted pointer input for headless runs: one event per line, fed to the frame it names.
// The format is described in docs/replay-format.md.
class Replay {
public:
    struct Step {
        long frame = 0;
        enum class Kind { Pointer, Focus, Resize, Quit } kind = Kind::Pointer;
        PointerEvent pointer;
        bool focused = true;
        int width = 0; // Resize: the new screen size in pixels
        int height = 0;
    };

    // Reads a replay; on failure `error` names the file and the line.
    static std::optional<Replay> Read(const std::string& path, std::string& error);
    static std::optional<Replay> Parse(const std::string& text, const std::string& fileName, std::string& error);

    // Before the frame `frame` runs: queues that frame's events on the world.
    void Feed(World& world, long frame);
    long LastFrame() const { return _steps.empty() ? 0 : _steps.back().frame; }

private:
    std::vector<Step> _steps;
    std::size_t _next = 0;
};

} // namespace engine
