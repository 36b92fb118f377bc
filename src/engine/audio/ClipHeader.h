#pragma once

#include <optional>
#include <string>

namespace engine {

// The rate and channels a sound file was written at, read from its first bytes (WAV, Ogg Vorbis).
struct ClipHeader {
    int frequency = 0; // frames per second
    int channels = 0;

    static std::optional<ClipHeader> Read(const std::string& path);
    // The rate most of the folder's sounds (by size, subfolders included) were written at, and the most
    // channels any has, so the mixer can open at them and convert as little as it can without losing a
    // channel; none when the folder holds no sound it can read.
    static std::optional<ClipHeader> Prevailing(const std::string& folder);
};

} // namespace engine
