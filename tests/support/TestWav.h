#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>

namespace testsupport {

// Writes `seconds` of 16-bit mono PCM WAV: a sine of `frequency` Hz and `amplitude` (of 32767), or
// silence for 0 Hz. Tests make their sounds this way so their lengths are known to the sample.
inline void WriteWav(const std::filesystem::path& path, double seconds, int sampleRate = 22050,
                     double frequency = 440.0, double amplitude = 8000.0)
{
    std::filesystem::create_directories(path.parent_path());
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * sampleRate));
    std::ofstream out(path, std::ios::binary);
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.put(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    out.write("RIFF", 4);
    put(36 + frames * 2, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(static_cast<std::uint32_t>(sampleRate), 4);
    put(static_cast<std::uint32_t>(sampleRate * 2), 4);
    put(2, 2);
    put(16, 2);
    out.write("data", 4);
    put(frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double sample = amplitude * std::sin(2.0 * std::numbers::pi * frequency * i / sampleRate);
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(sample))), 2);
    }
}

} // namespace testsupport
