#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"

namespace engine {

class World;

// Scripted pointer and key input for headless runs: one event per line, fed to the frame it names.
// A `wait` line holds the script until a log line or a state entry shows up; the frame numbers after it
// count from the frame in which the wait was met. The format is described in docs/replay-format.md.
class Replay {
public:
    // A wait gives up after this many frames unless its line says `within FRAMES`: a minute at 60 fps.
    static constexpr long DefaultWaitFrames = 3600;

    struct Step {
        long frame = 0; // counted from the start, or from the wait before it
        int line = 0;
        enum class Kind { Pointer, Key, Focus, Resize, Quit, WaitLog, WaitState } kind = Kind::Pointer;
        PointerEvent pointer;
        KeyEvent key;
        bool focused = true;
        int width = 0; // Resize: the new screen size in pixels
        int height = 0;
        std::string text;   // WaitLog: the text the log line contains; WaitState: the object's name
        std::string state;  // WaitState: the state the machine enters
        long within = DefaultWaitFrames;
    };

    Replay();
    ~Replay();
    Replay(Replay&&) noexcept;
    Replay& operator=(Replay&&) noexcept;

    // Reads a replay; on failure `error` names the file and the line.
    static std::optional<Replay> Read(const std::string& path, std::string& error);
    static std::optional<Replay> Parse(const std::string& text, const std::string& fileName, std::string& error);

    // Before the frame `frame` runs: queues that frame's events on the world. Called before every frame,
    // so that a wait met in one frame is seen before the next. False once a wait has run out of frames;
    // Failure() then names the file, the line and what was awaited.
    bool Feed(World& world, long frame);
    const std::string& Failure() const { return _failure; }
    // The frame number of the last line, as written (after a wait, counted from it).
    long LastFrame() const { return _steps.empty() ? 0 : _steps.back().frame; }

private:
    struct Wait;
    void Apply(World& world, const Step& step);
    void BeginWait(World& world, const Step& step, long frame);
    bool WaitMet(World& world) const;

    std::string _fileName;
    std::vector<Step> _steps;
    std::size_t _next = 0;
    long _origin = 0; // the frame the current lines count from
    std::unique_ptr<Wait> _wait;
    std::string _failure;
};

} // namespace engine
