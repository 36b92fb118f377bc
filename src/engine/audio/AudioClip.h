#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// The sample format the mixer was opened with; every clip is decoded and converted to it.
struct AudioFormat {
    int frequency = 0; // frames per second
    std::uint16_t format = 0; // an SDL audio format (AUDIO_S16SYS, ...)
    int channels = 0;

    int BytesPerFrame() const;
};

// One decoded sound file (WAV or OGG), in the mixer's format. Shared by the groups, playlists and
// playing sounds that use it, so it outlives every sound still playing it.
class AudioClip {
public:
    // Decodes `path`, which names `file` (the name as authored, relative to the data folder). Null, with
    // `error` saying why, when the file is missing or cannot be decoded.
    static std::shared_ptr<AudioClip> Load(const std::string& path, const std::string& file, const AudioFormat& format,
                                           std::string& error);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The file as authored: a path inside the data folder.
    const std::string& File() const { return _file; }
    // The file name without its folder and extension: "voice/Hello_02.wav" is "Hello_02".
    const std::string& Name() const { return _name; }
    // Seconds, at pitch 1, from the decoded sample count: the real length whatever the file's header says.
    float Length() const { return static_cast<float>(_length); }
    double LengthSeconds() const { return _length; }
    // Seconds the clip lasts when played at `pitch`.
    double LengthAt(float pitch) const;

    // The samples to play at `pitch`: the decoded chunk at 1, else a resampled copy made on the first
    // request and kept for the clip's life. Pitches are told apart to a thousandth.
    Mix_Chunk* ChunkAt(float pitch);

    static constexpr float MinPitch = 0.1f;
    static constexpr float MaxPitch = 4.0f;

private:
    AudioClip() = default;

    struct Resampled {
        std::vector<std::int16_t> samples; // the chunk points into these; it does not own them
        Mix_Chunk* chunk = nullptr;
        std::uint32_t frames = 0;
    };

    std::string _file;
    std::string _name;
    AudioFormat _format;
    Mix_Chunk* _chunk = nullptr;
    std::uint32_t _frames = 0;
    double _length = 0.0;
    std::map<int, Resampled> _pitched; // by pitch in thousandths
};

// Linear resampling of interleaved 16-bit frames: `pitch` 2 plays twice as fast, an octave up.
std::vector<std::int16_t> ResampleFrames(const std::int16_t* samples, std::uint32_t frames, int channels, float pitch);

} // namespace engine
