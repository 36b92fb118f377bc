#pragma once

#include <atomic>

namespace engine {

// The last stage of the master bus: the mixer adds every channel in 32-bit float without clamping, and
// this brings the sum back under full scale before the device turns it into its own format, so a voice
// over music never clips. Below the ceiling samples pass unchanged; above it the gain drops at once to
// what keeps the frame at the ceiling (all channels of a frame alike) and comes back up over the
// release time. Runs on the mixer's thread; the levels are read from any thread.
class MasterLimiter {
public:
    // Full scale is 1. Just under it, so the conversion to 16 bits never rounds to its limit.
    static constexpr float Ceiling = 0.98f;
    // Seconds for the gain to get back about two thirds of the way to 1 after a peak.
    static constexpr float ReleaseSeconds = 0.08f;

    // `frequency` in frames per second; `channels` interleaved.
    MasterLimiter(int frequency, int channels);

    // Limits `count` interleaved samples (whole frames) in place.
    void Process(float* samples, int count);

    // The highest absolute sample that came in and that went out since the last ResetLevels.
    float InputPeak() const { return _inputPeak.load(std::memory_order_relaxed); }
    float OutputPeak() const { return _outputPeak.load(std::memory_order_relaxed); }
    void ResetLevels();

private:
    int _channels;
    float _release; // the envelope's factor per frame
    // The frames' peak, held and released; 0 whenever it is under the ceiling, where it has no effect.
    float _envelope = 0.0f;
    std::atomic<float> _inputPeak = 0.0f;
    std::atomic<float> _outputPeak = 0.0f;
};

} // namespace engine
