/*
 * Provides a helper that creates the target's folder and writes a silent sound file into it.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace sceneflowtest {

// `seconds` of silence as 16-bit mono PCM WAV at 22050 Hz.
inline void WriteSilentWav(const std::filesystem::path& path, double seconds)
{
    std::filesystem::create_directories(path.parent_path());
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * 22050));
    std::ofstream out(path, std::ios::binary);
    // Writes the low byte first, as WAV requires: 22050 is 0x5622 and becomes 22 56 00 00.
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.put(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    out.write("RIFF", 4);
    // Counts the bytes after this field: 36 of headers plus two per frame, so one second gives 36
    // + 44100 = 44136.
    put(36 + frames * 2, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(22050, 4);
    put(44100, 4);
    put(2, 2);
    put(16, 2);
    out.write("data", 4);
    put(frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i)
        put(0, 2);
}

} // namespace sceneflowtest
