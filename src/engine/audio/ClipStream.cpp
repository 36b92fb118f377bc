/*
 * Decodes Ogg Vorbis files through vorbisfile and converts them to the mixer's format with an SDL
 * audio stream. Open sets up both, and Read pulls decoded pieces through the converter until a
 * request is met or the data ends. Playback and whole-file decoding share Read: Attach registers a
 * mixer effect that calls Fill for each buffer, while DecodeWhole calls Read in a loop until it
 * gives nothing.
 */
#include "engine/audio/ClipStream.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr int BigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;

bool OpenFile(const std::string& path, OggVorbis_File& file) { return ov_fopen(path.c_str(), &file) == 0; }

} // namespace

bool ClipStream::Probe(const std::string& path, double& seconds)
{
    OggVorbis_File file;
    if (!OpenFile(path, file))
        return false;
    const vorbis_info* info = ov_info(&file, -1);
    const ogg_int64_t frames = ov_pcm_total(&file, -1);
    const bool known = info && info->rate > 0 && frames >= 0;
    // 441000 frames at 44100 give 10 seconds. `info` belongs to the open file, so it is used
    // before ov_clear; on failure `seconds` keeps its old value.
    if (known)
        seconds = static_cast<double>(frames) / static_cast<double>(info->rate);
    ov_clear(&file);
    return known;
}

std::unique_ptr<ClipStream> ClipStream::Open(const std::string& path, const AudioFormat& format)
{
    std::unique_ptr<ClipStream> stream(new ClipStream());
    stream->_file = std::make_unique<OggVorbis_File>();
    if (!OpenFile(path, *stream->_file)) {
        // The destructor calls ov_clear on whatever file it holds, so one that never opened is
        // dropped first.
        stream->_file.reset();
        return nullptr;
    }
    const vorbis_info* info = ov_info(stream->_file.get(), -1);
    if (!info)
        return nullptr;
    stream->_converter = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info->channels), static_cast<int>(info->rate),
                                            format.format, static_cast<Uint8>(format.channels), format.frequency);
    if (!stream->_converter)
        return nullptr;
    return stream;
}

ClipStream::~ClipStream()
{
    if (_converter)
        SDL_FreeAudioStream(_converter);
    if (_file)
        ov_clear(_file.get());
}

int ClipStream::Read(unsigned char* out, int bytes)
{
    char decoded[4096];
    // What the converter holds beyond this request stays there for the next call, so the decoder's
    // piece size need not match the mixer's.
    while (!_ended && SDL_AudioStreamAvailable(_converter) < bytes) {
        int section = 0;
        const long read = ov_read(_file.get(), decoded, sizeof decoded, BigEndian, 2, 1, &section);
        if (read == OV_HOLE)
            continue; // a gap in the data: the decoder goes on after it
        // Zero is the end of the file and other negative values are errors; both end the stream
        // for good. The flush releases the last samples the converter was holding back, so the
        // tail is not lost.
        if (read <= 0 || SDL_AudioStreamPut(_converter, decoded, static_cast<int>(read)) != 0) {
            _ended = true;
            SDL_AudioStreamFlush(_converter);
        }
    }
    const int got = SDL_AudioStreamGet(_converter, out, bytes);
    return got > 0 ? got : 0;
}

void ClipStream::Fill(unsigned char* out, int bytes)
{
    const int filled = Read(out, bytes);
    // The channel loops a chunk of silence; past the end it stays silent until the clock halts it.
    std::memset(out + filled, 0, static_cast<std::size_t>(bytes - filled));
}

bool ClipStream::DecodeWhole(const std::string& path, const AudioFormat& format, std::vector<unsigned char>& samples)
{
    samples.clear();
    const std::unique_ptr<ClipStream> stream = Open(path, format);
    if (!stream)
        return false;
    // Whole frames, as the converter hands out.
    const int piece = std::max(1, format.BytesPerFrame()) * 16384;
    for (;;) {
        const std::size_t at = samples.size();
        samples.resize(at + static_cast<std::size_t>(piece));
        const int got = stream->Read(samples.data() + at, piece);
        // Cuts off the part Read did not fill. Only an empty read ends the loop, so a short last
        // piece is still kept.
        samples.resize(at + static_cast<std::size_t>(got));
        if (got == 0)
            break;
    }
    samples.shrink_to_fit();
    return true;
}

bool ClipStream::Attach(std::unique_ptr<ClipStream> stream, int channel)
{
    const auto effect = [](int, void* samples, int bytes, void* self) {
        static_cast<ClipStream*>(self)->Fill(static_cast<unsigned char*>(samples), bytes);
    };
    const auto done = [](int, void* self) { delete static_cast<ClipStream*>(self); };
    // On failure `stream` still owns the object and frees it on return. On success the callbacks
    // may run at once, and the release after it only gives up the pointer.
    if (Mix_RegisterEffect(channel, effect, done, stream.get()) == 0)
        return false;
    stream.release(); // the mixer frees it through `done`
    return true;
}

} // namespace engine
