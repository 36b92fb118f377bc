#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

struct OggVorbis_File;
struct _SDL_AudioStream;

namespace engine {

// An Ogg Vorbis file decoded as it plays, a mixer buffer at a time on the audio thread, so starting a
// long track costs the opening of the file rather than the decoding of all of it.
//
// It plays through a mixer channel that loops a chunk of silence: the stream is that channel's effect
// and writes its samples over the silence, so the channel's volume, pause and halt apply as to any
// sound. Once attached, the mixer owns it and frees it when the channel stops.
class ClipStream {
public:
    // The file's own length and rate without decoding it; false when it is not Ogg Vorbis.
    static bool Probe(const std::string& path, double& seconds);
    // Null when the file cannot be opened as Ogg Vorbis or converted to `format`.
    static std::unique_ptr<ClipStream> Open(const std::string& path, const AudioFormat& format);
    ~ClipStream();
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;

    // Hands the stream to the mixer as the effect of `channel`; false (the stream freed) on failure.
    static bool Attach(std::unique_ptr<ClipStream> stream, int channel);
    // The whole file in the mixer's format, decoded as a stream plays it, so a clip decoded whole sounds
    // as it does streamed: up to an error in its data, where a stream falls silent too. SDL_mixer's own
    // loader holds the mixer's lock over a Vorbis decode, which stalls the mix and every play on the
    // main thread for as long; this takes no lock. False when the file cannot be opened as a stream.
    static bool DecodeWhole(const std::string& path, const AudioFormat& format, std::vector<unsigned char>& samples);

private:
    ClipStream() = default;
    // Fills `bytes` of the mixer's format; silence after the end of the file.
    void Fill(unsigned char* out, int bytes);
    // Reads up to `bytes` of the mixer's format; fewer only at the end of the file.
    int Read(unsigned char* out, int bytes);

    std::unique_ptr<OggVorbis_File> _file;
    _SDL_AudioStream* _converter = nullptr;
    bool _ended = false;
};

} // namespace engine
