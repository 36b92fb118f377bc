#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace videotest {

// One solid-coloured frame of a test clip, shown for `centiseconds` (GIF's unit of delay).
struct SolidFrame {
    engine::Color color;
    int centiseconds = 10;
};

// Writes an animated GIF of solid frames, so the tests make their clip instead of shipping one.
// Every pixel is coded as its own LZW code right after a clear code, so the code width never grows
// and no encoder table is needed; a decoder reads it like any GIF.
inline bool WriteSolidGif(const std::string& path, int width, int height, const std::vector<SolidFrame>& frames)
{
    std::vector<std::uint8_t> out;
    const auto byte = [&](int value) { out.push_back(static_cast<std::uint8_t>(value & 0xFF)); };
    const auto word = [&](int value) {
        byte(value);
        byte(value >> 8);
    };
    const auto channel = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };

    // A global palette of 4 entries (the smallest with a 2-bit LZW minimum code size): one per frame.
    constexpr int paletteSize = 4;
    for (char c : std::string("GIF89a"))
        byte(c);
    word(width);
    word(height);
    byte(0x80 | 0x10 | 0x01); // global palette, 2 bits of colour resolution, 2^(1+1) entries
    byte(0);                  // background index
    byte(0);                  // square pixels
    for (int i = 0; i < paletteSize; ++i) {
        const engine::Color c = i < static_cast<int>(frames.size()) ? frames[static_cast<std::size_t>(i)].color
                                                                     : engine::Color{0, 0, 0, 1};
        byte(channel(c.r));
        byte(channel(c.g));
        byte(channel(c.b));
    }

    constexpr int minCodeSize = 2;
    constexpr int clearCode = 1 << minCodeSize;
    constexpr int endCode = clearCode + 1;
    constexpr int codeBits = minCodeSize + 1;
    for (std::size_t f = 0; f < frames.size() && f < paletteSize; ++f) {
        byte(0x21); // graphic control extension: the frame's delay
        byte(0xF9);
        byte(4);
        byte(0x04); // keep the frame when the next is drawn
        word(frames[f].centiseconds);
        byte(0);
        byte(0);

        byte(0x2C); // image descriptor: the whole canvas
        word(0);
        word(0);
        word(width);
        word(height);
        byte(0);
        byte(minCodeSize);

        std::vector<std::uint8_t> data;
        std::uint32_t bits = 0;
        int bitCount = 0;
        const auto code = [&](int value) {
            bits |= static_cast<std::uint32_t>(value) << bitCount;
            bitCount += codeBits;
            while (bitCount >= 8) {
                data.push_back(static_cast<std::uint8_t>(bits & 0xFF));
                bits >>= 8;
                bitCount -= 8;
            }
        };
        for (int p = 0; p < width * height; ++p) {
            code(clearCode);
            code(static_cast<int>(f));
        }
        code(endCode);
        if (bitCount > 0)
            data.push_back(static_cast<std::uint8_t>(bits & 0xFF));
        for (std::size_t at = 0; at < data.size(); at += 255) {
            const std::size_t size = std::min<std::size_t>(255, data.size() - at);
            byte(static_cast<int>(size));
            out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                       data.begin() + static_cast<std::ptrdiff_t>(at + size));
        }
        byte(0);
    }
    byte(0x3B);

    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

} // namespace videotest
