#include "engine/audio/MasterLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

MasterLimiter::MasterLimiter(int frequency, int channels)
    : _channels(std::max(1, channels)),
      _release(std::exp(-1.0f / (ReleaseSeconds * static_cast<float>(std::max(1, frequency)))))
{
}

void MasterLimiter::Process(float* samples, int count)
{
    const int frames = count / _channels;
    float inputPeak = 0.0f;
    for (int i = 0; i < frames * _channels; ++i)
        inputPeak = std::max(inputPeak, std::fabs(samples[i]));
    float outputPeak = inputPeak;
    // The usual buffer: nothing reaches the ceiling and no earlier peak is still being released.
    if (inputPeak > Ceiling || _envelope > 0.0f) {
        outputPeak = 0.0f;
        for (int frame = 0; frame < frames; ++frame) {
            float* at = samples + static_cast<std::ptrdiff_t>(frame) * _channels;
            float peak = 0.0f;
            for (int c = 0; c < _channels; ++c)
                peak = std::max(peak, std::fabs(at[c]));
            _envelope = std::max(peak, _envelope * _release);
            if (_envelope <= Ceiling) {
                // Under the ceiling the envelope no longer matters: dropping it keeps the next buffer
                // on the quick path and its value out of denormals.
                _envelope = 0.0f;
                outputPeak = std::max(outputPeak, peak);
                continue;
            }
            const float gain = Ceiling / _envelope;
            for (int c = 0; c < _channels; ++c) {
                at[c] *= gain;
                outputPeak = std::max(outputPeak, std::fabs(at[c]));
            }
        }
    }
    if (inputPeak > _inputPeak.load(std::memory_order_relaxed))
        _inputPeak.store(inputPeak, std::memory_order_relaxed);
    if (outputPeak > _outputPeak.load(std::memory_order_relaxed))
        _outputPeak.store(outputPeak, std::memory_order_relaxed);
}

void MasterLimiter::ResetLevels()
{
    _inputPeak.store(0.0f, std::memory_order_relaxed);
    _outputPeak.store(0.0f, std::memory_order_relaxed);
}

} // namespace engine
