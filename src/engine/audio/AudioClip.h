#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// The sample format the mixer was opened with; every clip is decoded and converted to it.
struct AudioFormat {
    int frequency = 0; // frames per second
    std::uint16_t format = 0; // an SDL audio format (AUDIO_S16SYS, ...)
    int channels = 0;
    // Frames the mixer fills at a time.
    int bufferFrames = 0;

    int BytesPerFrame() const;
};

// One sound file (WAV or OGG), decoded in the mixer's format when its samples are first needed. Shared
// by the groups, playlists and playing sounds that use it, so it outlives every sound still playing it.
// An Ogg Vorbis clip can also be played as it decodes (ClipStream), which is how music plays.
class AudioClip {
public:
    // Opens `path`, which names `file` (the name as authored, relative to the data folder), and reads
    // what it holds without decoding it. Null, with `error` saying why, when the file is missing or
    // cannot be decoded.
    static std::shared_ptr<AudioClip> Load(const std::string& path, const std::string& file, const AudioFormat& format,
                                           std::string& error);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Decodes the whole clip unless that is done: once, on whichever thread asks first, the others
    // waiting for it. A clip that turns out not to decode plays nothing and lasts 0 s.
    void Decode() const;
    // Whether it is decoded whole: a play at its own pitch that finds it not yet decoded streams it if it
    // can (Streams()) rather than decode it or wait for the thread decoding it.
    bool Decoded() const { return _decoded.load(std::memory_order_acquire); }
    // Whether it can play as it decodes: Ogg Vorbis. Its length is then the file's own.
    bool Streams() const { return _streams; }
    const std::string& Path() const { return _path; }

    // The file as authored: a path inside the data folder.
    const std::string& File() const { return _file; }
    // The file name without its folder and extension: "voice/Hello_02.wav" is "Hello_02".
    const std::string& Name() const { return _name; }
    // Seconds, at pitch 1: the real length whatever the file's header says (the decoded sample count,
    // or for Ogg Vorbis the stream's own count of samples).
    float Length() const { return static_cast<float>(LengthSeconds()); }
    double LengthSeconds() const;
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
        std::vector<float> samples; // the chunk points into these; it does not own them
        Mix_Chunk* chunk = nullptr;
    };

    std::string _path;
    std::string _file;
    std::string _name;
    AudioFormat _format;
    bool _streams = false;
    double _streamLength = 0.0;
    // Written once by Decode, under the lock; read after it.
    mutable std::mutex _decoding;
    mutable std::atomic<bool> _decoded = false;
    mutable Mix_Chunk* _chunk = nullptr;
    // The samples of a Vorbis clip's chunk, which points into them and does not own them.
    mutable std::vector<unsigned char> _vorbisSamples;
    mutable std::uint32_t _frames = 0;
    mutable double _length = 0.0;
    mutable std::string _decodeError;
    bool _decodeErrorReported = false;
    std::map<int, Resampled> _pitched; // by pitch in thousandths
};

// Linear resampling of interleaved float frames, the mixer's format: `pitch` 2 plays twice as fast, an
// octave up.
std::vector<float> ResampleFrames(const float* samples, std::uint32_t frames, int channels, float pitch);

} // namespace engine
