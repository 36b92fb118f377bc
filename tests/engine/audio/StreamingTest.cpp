#include "AudioFixture.h"
#include "TestWav.h"

#include <chrono>
#include <thread>

#include "engine/audio/ClipHeader.h"
#include "engine/audio/PlaylistPlayer.h"

namespace audiotest {
namespace {

using engine::ClipHeader;
using engine::PlaylistPlayer;
using engine::PlaylistState;

TEST_F(AudioTest, TheMixerOpensAtTheRateAndChannelsTheDataFolderSoundsWereWrittenAt)
{
    // Every sound of the fixture is mono at 22050 Hz: nothing is resampled when decoded.
    const engine::AudioFormat& format = Audio().Format();
    EXPECT_EQ(format.frequency, 22050);
    EXPECT_EQ(format.channels, 1);
}

TEST_F(AudioTest, OnTheDummyDriverTheMixerFillsBuffersOfAFewMilliseconds)
{
    // SDL's dummy driver sleeps a buffer's time per mix and two more when it closes: with a sound
    // device's buffer, every silent world would wait a tenth of a second to close.
    ASSERT_TRUE(Audio().OnDummyDriver());
    const engine::AudioFormat& format = Audio().Format();
    const double milliseconds = 1000.0 * format.bufferFrames / format.frequency;
    // Not under SDL's whole millisecond, or its thread would mix without sleeping.
    EXPECT_GE(milliseconds, 2.0);
    EXPECT_LE(milliseconds, 4.0);
}

TEST_F(AudioTest, AClipHeaderTellsTheRateAndChannelsOfAWaveOrVorbisFile)
{
    const std::filesystem::path data = folder / "data";
    testsupport::WriteWav(data / "music/long.wav", 2.0, 48000);
    const auto wave = ClipHeader::Read((data / "music/long.wav").string());
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->frequency, 48000);
    EXPECT_EQ(wave->channels, 1);
    const auto vorbis = ClipHeader::Read((data / "sfx/tone_half_second.ogg").string());
    ASSERT_TRUE(vorbis);
    EXPECT_EQ(vorbis->frequency, 22050);
    EXPECT_EQ(vorbis->channels, 1);
    EXPECT_FALSE(ClipHeader::Read((data / "broken.wav").string()));
    EXPECT_FALSE(ClipHeader::Read((data / "missing.wav").string()));

    // 6 s at 48000 Hz outweigh the fixture's 6.5 s at 22050 Hz: the rate goes by bytes, not by files.
    testsupport::WriteWav(data / "music/longer.wav", 4.0, 48000);
    const auto prevailing = ClipHeader::Prevailing(data.string());
    ASSERT_TRUE(prevailing);
    EXPECT_EQ(prevailing->frequency, 48000);
    EXPECT_FALSE(ClipHeader::Prevailing((folder / "no-such-folder").string()));
}

TEST_F(AudioTest, AVorbisTrackStreamsForTheFileOwnLengthAndEndsOnTime)
{
    auto& player = world->CreateObject("Music").AddComponent<PlaylistPlayer>();
    player.SetPlayOnStart(false);
    player.SetLoop(false);
    player.SetCrossFadeTime(0.0f);
    player.SetTracks({"sfx/tone_half_second.ogg"});
    player.Play();
    ASSERT_EQ(player.State(), PlaylistState::Playing);
    const engine::SoundHandle sound = player.CurrentSound();
    EXPECT_NEAR(Audio().TimeLeft(sound), 0.5f, 1e-3f);
    // The mixer's thread decodes the stream as it plays; let it run a few buffers.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    Tick(Frames(0.5) - 1);
    EXPECT_TRUE(Audio().IsPlaying(sound));
    Tick();
    EXPECT_FALSE(Audio().IsPlaying(sound));
    EXPECT_EQ(player.State(), PlaylistState::Stopped);
    EXPECT_EQ(Warnings(), "");
    EXPECT_EQ(Errors(), "");
}

TEST_F(AudioTest, AVariationPlayedBeforeItsTurnToDecodeIsDecodedByThePlay)
{
    // Many groups ask the decoder at once; the last one plays at once, before its turn.
    for (int group = 0; group < 20; ++group)
        Audio().AddSoundGroup(Group("Knock" + std::to_string(group), {"sfx/knock_a.wav", "sfx/knock_c.wav"}));
    Audio().AddSoundGroup(Group("Tone", {"sfx/tone_half_second.ogg"}));
    const auto played = Audio().PlaySound("Tone");
    ASSERT_TRUE(played);
    EXPECT_NEAR(played->clipLength, 0.5f, 1e-3f);
    const auto knock = Audio().PlaySound("Knock19", 1.0f, std::nullopt, 0.0f, "knock_c");
    ASSERT_TRUE(knock);
    EXPECT_NEAR(knock->clipLength, 0.8f, 1e-3f);
}

} // namespace
} // namespace audiotest
