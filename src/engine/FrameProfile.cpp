/*
 * Times a frame by laps: each mark charges the time since the previous mark to one stage, and the
 * end of the frame writes the sums as a CSV line. A frame runs BeginFrame, then the marks, then
 * EndFrame, as all of them build on the last mark.
 */
#include "engine/FrameProfile.h"

#include <cerrno>
#include <cstring>

namespace engine {

FrameProfile::~FrameProfile()
{
    if (_file)
        std::fclose(_file);
}

const char* FrameProfile::Header()
{
    // The stage columns keep the order of Stage, because EndFrame writes the array by index.
    return "frame,frame_ms,input_ms,update_ms,physics_ms,late_update_ms,draw_ms,present_ms,end_of_frame_ms";
}

bool FrameProfile::Open(const std::string& path, std::string& error)
{
    _file = std::fopen(path.c_str(), "w");
    if (!_file) {
        error = "cannot write the profile " + path + " (" + std::strerror(errno) + ")";
        return false;
    }
    std::fprintf(_file, "%s\n", Header());
    return true;
}

void FrameProfile::BeginFrame()
{
    _seconds.fill(0.0);
    _frameStart = _lastMark = Clock::now();
}

void FrameProfile::Mark(Stage stage)
{
    const Clock::time_point now = Clock::now();
    _seconds[static_cast<std::size_t>(stage)] += std::chrono::duration<double>(now - _lastMark).count();
    _lastMark = now;
}

void FrameProfile::EndFrame(long frame)
{
    if (!_file)
        return;
    // The length runs to the last mark, not to this call, so it equals the sum of the stages.
    const double frameSeconds = std::chrono::duration<double>(_lastMark - _frameStart).count();
    std::fprintf(_file, "%ld,%.3f", frame, frameSeconds * 1e3);
    for (const double seconds : _seconds)
        std::fprintf(_file, ",%.3f", seconds * 1e3);
    std::fputc('\n', _file);
}

} // namespace engine
