#pragma once

#include <array>
#include <chrono>
#include <cstdio>
#include <string>

namespace engine {

// Where a frame's real time went, stage by stage, written as one CSV line per frame so a spike can be
// traced to the stage that caused it. The world marks each stage's end while it ticks; stages a frame
// did not reach (no drawing, say) read 0.
class FrameProfile {
public:
    enum class Stage { Input, Update, Physics, LateUpdate, Draw, Present, EndOfFrame, Count };

    FrameProfile() = default;
    ~FrameProfile();
    FrameProfile(const FrameProfile&) = delete;
    FrameProfile& operator=(const FrameProfile&) = delete;

    // Creates the file and writes the header; false, with `error` saying why, when it cannot be written.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return _file != nullptr; }

    // The frame starts now: every stage goes back to 0.
    void BeginFrame();
    // The stage ran from the last mark until now; a stage marked twice in a frame adds up.
    void Mark(Stage stage);
    // Writes the frame's line: its number, its length and each stage, in milliseconds.
    void EndFrame(long frame);

    static const char* Header();

private:
    using Clock = std::chrono::steady_clock;

    std::FILE* _file = nullptr;
    Clock::time_point _frameStart;
    Clock::time_point _lastMark;
    std::array<double, static_cast<std::size_t>(Stage::Count)> _seconds{};
};

} // namespace engine
