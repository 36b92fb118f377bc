#include "AudioFixture.h"

#include <SDL_mixer.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipStream.h"

namespace audiotest {
namespace {

using engine::AudioClip;
using engine::ClipStream;

// Holds the mixer's thread inside a channel effect, which it runs with the mixer locked, until let go.
class MixerHeld {
public:
    explicit MixerHeld(int channel) : _channel(channel), _silence(4096, 0)
    {
        _chunk = Mix_QuickLoad_RAW(_silence.data(), static_cast<Uint32>(_silence.size()));
        Mix_RegisterEffect(_channel, Hold, nullptr, this);
        Mix_PlayChannel(_channel, _chunk, -1);
    }
    ~MixerHeld()
    {
        Release();
        Mix_HaltChannel(_channel);
        Mix_UnregisterAllEffects(_channel);
        Mix_FreeChunk(_chunk);
    }
    // Whether the mixer's thread came into the effect, and so holds the lock, within a few seconds.
    bool WaitUntilHeld()
    {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, std::chrono::seconds(5), [this] { return _inside; });
    }
    void Release()
    {
        {
            const std::lock_guard lock(_mutex);
            _released = true;
        }
        _changed.notify_all();
    }

private:
    static void Hold(int, void*, int, void* self)
    {
        auto& held = *static_cast<MixerHeld*>(self);
        std::unique_lock lock(held._mutex);
        held._inside = true;
        held._changed.notify_all();
        held._changed.wait(lock, [&] { return held._released; });
    }

    int _channel;
    std::vector<Uint8> _silence;
    Mix_Chunk* _chunk = nullptr;
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _inside = false;
    bool _released = false;
};

TEST_F(AudioTest, AVorbisClipDecodesWhileTheMixerIsBusySoNoPlayWaitsForTheDecode)
{
    // SDL_mixer's own loader decodes a Vorbis file with the mixer locked: every play, volume change
    // and mix waited for the whole decode of a voice (5-8 ms).
    std::string error;
    const auto clip = Audio().LoadClip("sfx/tone_half_second.ogg", error);
    ASSERT_TRUE(clip) << error;
    ASSERT_TRUE(clip->Streams());
    MixerHeld held(0);
    ASSERT_TRUE(held.WaitUntilHeld());
    auto decoding = std::async(std::launch::async, [&clip] { clip->Decode(); });
    // Long enough for any decode of half a second; a decode that needs the lock never gets it.
    const bool decoded = decoding.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    held.Release();
    decoding.wait();
    EXPECT_TRUE(decoded);
    EXPECT_TRUE(clip->Decoded());
}

TEST_F(AudioTest, AVorbisClipPlayedBeforeItIsDecodedStreamsAndEndsAtItsLength)
{
    // Decoding it in the frame that plays it, or waiting for the decoder's thread, stalled that frame;
    // a stream sounds the same and lasts the same, so the frame it ends in does not change.
    std::string error;
    const auto clip = Audio().LoadClip("sfx/tone_half_second.ogg", error);
    ASSERT_TRUE(clip) << error;
    const engine::SoundHandle sound = Audio().PlayClip(clip, {});
    ASSERT_TRUE(sound);
    EXPECT_FALSE(clip->Decoded());
    EXPECT_NEAR(Audio().TimeLeft(sound), 0.5f, 1e-3f);
    Tick(Frames(0.5) - 1);
    EXPECT_TRUE(Audio().IsPlaying(sound));
    Tick();
    EXPECT_FALSE(Audio().IsPlaying(sound));
    EXPECT_FALSE(clip->Decoded());
    EXPECT_EQ(Warnings(), "");
    EXPECT_EQ(Errors(), "");

    // At another pitch it cannot stream: that play decodes it.
    Audio().AddSoundGroup(Group("Tone", {"sfx/tone_half_second.ogg"}));
    const auto played = Audio().PlaySound("Tone", 1.0f, 2.0f);
    ASSERT_TRUE(played);
    EXPECT_TRUE(clip->Decoded());
    EXPECT_NEAR(played->duration, 0.25f, 1e-3f);
}

TEST_F(AudioTest, AVorbisClipDecodedWholeHoldsTheSamplesItsStreamPlays)
{
    // A play that finds its clip being decoded streams it instead: both must sound the same.
    const engine::AudioFormat& format = Audio().Format();
    const std::string path = (folder / "data/sfx/tone_half_second.ogg").string();
    std::vector<unsigned char> whole;
    ASSERT_TRUE(ClipStream::DecodeWhole(path, format, whole));
    std::vector<unsigned char> again;
    ASSERT_TRUE(ClipStream::DecodeWhole(path, format, again));
    EXPECT_EQ(whole, again);
    // Half a second at the mixer's rate, to a few frames of the converter's edges.
    const double frames = static_cast<double>(whole.size()) / format.BytesPerFrame();
    EXPECT_NEAR(frames, 0.5 * format.frequency, 8.0);
    std::string error;
    const auto clip = Audio().LoadClip("sfx/tone_half_second.ogg", error);
    ASSERT_TRUE(clip) << error;
    Mix_Chunk* chunk = clip->ChunkAt(1.0f);
    ASSERT_TRUE(chunk);
    ASSERT_EQ(chunk->alen, whole.size());
    EXPECT_TRUE(std::equal(whole.begin(), whole.end(), chunk->abuf));
    // Its length stays the stream's own, whichever way it plays.
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-3f);
}

TEST_F(AudioTest, DecodingWholeAFileThatIsNoVorbisFailsWithoutSamples)
{
    const engine::AudioFormat& format = Audio().Format();
    std::vector<unsigned char> samples;
    EXPECT_FALSE(ClipStream::DecodeWhole((folder / "data/broken.wav").string(), format, samples));
    EXPECT_FALSE(ClipStream::DecodeWhole((folder / "data/missing.ogg").string(), format, samples));
    EXPECT_TRUE(samples.empty());
}

} // namespace
} // namespace audiotest
