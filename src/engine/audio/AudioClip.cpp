/*
 * Turns a sound file into samples the mixer can play, putting off the costly work. Load only
 * checks the file and notes whether it can stream; Decode later fills the chunk, frame count and
 * length once, under a lock. ChunkAt and, for clips that do not stream, LengthSeconds call Decode
 * themselves. ChunkAt also keeps one resampled copy per pitch, and as it changes that map without
 * a lock, calls to it on one clip must not overlap.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/Log.h"
#include "engine/audio/ClipStream.h"

namespace engine {

// The bit size is per sample: 32-bit stereo gives 32 / 8 * 2 = 8 bytes.
int AudioFormat::BytesPerFrame() const { return static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels; }

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, const std::string& file, const AudioFormat& format,
                                           std::string& error)
{
    // Passing an error code keeps the check from throwing; any failure then counts as an
    // unreadable file.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) {
        error = "cannot be read";
        return nullptr;
    }
    // The constructor is private, so std::make_shared cannot be used.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->_path = path;
    clip->_file = file;
    clip->_name = std::filesystem::path(file).stem().string();
    clip->_format = format;
    clip->_streams = ClipStream::Probe(path, clip->_streamLength);
    if (!clip->_streams) {
        // Opening it as music reads its headers only: a file that is no sound is found now, not when
        // it first plays.
        Mix_Music* opened = Mix_LoadMUS(path.c_str());
        if (!opened) {
            error = std::string("not a sound that can be decoded (") + Mix_GetError() + ")";
            return nullptr;
        }
        Mix_FreeMusic(opened);
    }
    return clip;
}

void AudioClip::Decode() const
{
    // Pairs with the release store at the end: a thread that sees true here also sees the finished
    // chunk, length and error, without taking the lock.
    if (_decoded.load(std::memory_order_acquire))
        return;
    const std::lock_guard lock(_decoding);
    // Another thread may have finished while this one waited; the lock already orders the memory,
    // so relaxed is enough.
    if (_decoded.load(std::memory_order_relaxed))
        return;
    if (_streams) {
        // The messages set here are what Mix_GetError returns further down, so both kinds of file
        // fail the same way.
        if (!ClipStream::DecodeWhole(_path, _format, _vorbisSamples))
            SDL_SetError("it cannot be opened as Ogg Vorbis");
        else if (_vorbisSamples.empty())
            SDL_SetError("it holds no samples");
        else
            _chunk = Mix_QuickLoad_RAW(_vorbisSamples.data(), static_cast<Uint32>(_vorbisSamples.size()));
    } else {
        _chunk = Mix_LoadWAV(_path.c_str());
    }
    if (_chunk) {
        // At 8 bytes a frame and 44100 Hz, a chunk of 352800 bytes is 44100 frames, or 1 s.
        const int frameBytes = _format.BytesPerFrame();
        _frames = frameBytes > 0 ? _chunk->alen / static_cast<Uint32>(frameBytes) : 0;
        _length = _format.frequency > 0 ? static_cast<double>(_frames) / _format.frequency : 0.0;
    } else {
        _decodeError = Mix_GetError();
    }
    // Set after a failure too, so a bad file is not tried again. It must stay the last write.
    _decoded.store(true, std::memory_order_release);
}

double AudioClip::LengthSeconds() const
{
    // Answers without decoding the samples.
    if (_streams)
        return _streamLength;
    Decode();
    return _length;
}

AudioClip::~AudioClip()
{
    // Mix_FreeChunk halts every channel still playing the chunk, so none reads freed samples.
    for (auto& [pitch, resampled] : _pitched)
        Mix_FreeChunk(resampled.chunk);
    // Runs before the members are destroyed, so the sample vectors outlive the chunks pointing
    // into them. Freeing a null chunk does nothing.
    Mix_FreeChunk(_chunk);
}

double AudioClip::LengthAt(float pitch) const
{
    pitch = std::clamp(pitch, MinPitch, MaxPitch);
    // A pitch of 1.2346 becomes 1235, and 1.0004 becomes 1000, the clip's own pitch. ChunkAt
    // rounds the same way, and the two must agree. The clamp keeps the key at 100 or more, so the
    // division is never by zero.
    const int key = static_cast<int>(std::lround(pitch * 1000.0f));
    // The length over the pitch, not the resampled copy's frames: those round up to a whole frame,
    // which at a low mixer rate would outlast the frame the sound should end in.
    return key == 1000 ? LengthSeconds() : LengthSeconds() / (key / 1000.0);
}

Mix_Chunk* AudioClip::ChunkAt(float pitch)
{
    Decode();
    if (!_chunk) {
        if (!_decodeErrorReported)
            Log::Error(_file + ": not a sound that can be decoded (" + _decodeError + "); it plays nothing");
        _decodeErrorReported = true;
        return nullptr;
    }
    pitch = std::clamp(pitch, MinPitch, MaxPitch);
    const int key = static_cast<int>(std::lround(pitch * 1000.0f));
    // A single frame has no neighbour to interpolate towards.
    if (key == 1000 || _frames < 2)
        return _chunk;
    if (_format.format != AUDIO_F32SYS) {
        static bool reported = false;
        if (!reported)
            Log::Warning("Audio: the mixer runs in a sample format other than 32-bit float, which pitch changes do "
                         "not support; sounds play at their own pitch");
        reported = true;
        return _chunk;
    }
    if (const auto found = _pitched.find(key); found != _pitched.end())
        return found->second.chunk;
    Resampled resampled;
    // Uses the rounded pitch, so the copy is the same whichever pitch of that key asked first.
    resampled.samples = ResampleFrames(reinterpret_cast<const float*>(_chunk->abuf), _frames, _format.channels,
                                       key / 1000.0f);
    resampled.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(resampled.samples.data()),
                                        static_cast<Uint32>(resampled.samples.size() * sizeof(float)));
    // Nothing is stored, so a later call tries again.
    if (!resampled.chunk)
        return _chunk;
    // The vector's buffer stays put when the entry moves into the map.
    return _pitched.emplace(key, std::move(resampled)).first->second.chunk;
}

std::vector<float> ResampleFrames(const float* samples, std::uint32_t frames, int channels, float pitch)
{
    std::vector<float> out;
    if (frames == 0 || channels <= 0 || pitch <= 0.0f)
        return out;
    // Counts the steps that fit between the first and last frame, plus the first: 5 frames at
    // pitch 2 give floor(4 / 2) + 1 = 3, taken from frames 0, 2 and 4. The check for 0 frames
    // above keeps the unsigned subtraction from wrapping.
    const auto outFrames = static_cast<std::uint32_t>(std::floor((frames - 1) / static_cast<double>(pitch))) + 1;
    out.resize(static_cast<std::size_t>(outFrames) * static_cast<std::size_t>(channels));
    for (std::uint32_t i = 0; i < outFrames; ++i) {
        // Multiplied afresh each time, so rounding errors do not add up. At pitch 0.5, frame 3
        // reads position 1.5: halfway between frames 1 and 2.
        const double at = i * static_cast<double>(pitch);
        const auto left = std::min<std::uint32_t>(static_cast<std::uint32_t>(at), frames - 1);
        // The last frame has no successor and is blended with itself.
        const std::uint32_t right = std::min(left + 1, frames - 1);
        const double share = at - left;
        for (int c = 0; c < channels; ++c) {
            const double a = samples[static_cast<std::size_t>(left) * channels + c];
            const double b = samples[static_cast<std::size_t>(right) * channels + c];
            out[static_cast<std::size_t>(i) * channels + c] = static_cast<float>(a + (b - a) * share);
        }
    }
    return out;
}

} // namespace engine
