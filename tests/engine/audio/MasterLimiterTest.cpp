#include "AudioFixture.h"
#include "TestWav.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

#include "engine/audio/MasterLimiter.h"

namespace audiotest {
namespace {

using engine::MasterLimiter;

constexpr int Rate = 22050;
constexpr int Channels = 2;
constexpr int BufferFrames = 1024; // what the mixer asks for at a time
// A limited peak is the ceiling to within a float's rounding of the gain.
constexpr float CeilingAndRounding = MasterLimiter::Ceiling * (1.0f + 1e-6f);

// Interleaved stereo: a sine of `frequency` Hz at `amplitude`, from `from` to `to` seconds of `seconds`.
std::vector<float> Sine(double seconds, double frequency, double amplitude, double from = 0.0, double to = 1e9)
{
    std::vector<float> samples(static_cast<std::size_t>(seconds * Rate) * Channels, 0.0f);
    for (std::size_t frame = 0; frame < samples.size() / Channels; ++frame) {
        const double t = static_cast<double>(frame) / Rate;
        if (t < from || t >= to)
            continue;
        const auto value = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * frequency * t));
        for (int c = 0; c < Channels; ++c)
            samples[frame * Channels + c] = value;
    }
    return samples;
}

// Samples the device would clip: full scale or past it once in its own format.
int Clipped(const std::vector<float>& samples)
{
    int count = 0;
    for (float sample : samples)
        count += std::fabs(sample) >= 1.0f ? 1 : 0;
    return count;
}

TEST(MasterLimiter, LoudVoiceOverLoudMusicMixesWithoutAClippedSampleAndTheMusicAloneIsLeftAsItIs)
{
    // Music at 0.9 of full scale for 3 s; a voice at 0.8 joins it from 1 s to 2 s.
    const std::vector<float> music = Sine(3.0, 110.0, 0.9);
    const std::vector<float> voice = Sine(3.0, 330.0, 0.8, 1.0, 2.0);
    std::vector<float> mix(music.size(), 0.0f);
    MasterLimiter limiter(Rate, Channels);
    // As the mixer does it: each channel added into the buffer by SDL, then the master bus's last stage.
    for (std::size_t at = 0; at < mix.size(); at += BufferFrames * Channels) {
        const std::size_t count = std::min<std::size_t>(BufferFrames * Channels, mix.size() - at);
        const auto bytes = static_cast<Uint32>(count * sizeof(float));
        SDL_MixAudioFormat(reinterpret_cast<Uint8*>(&mix[at]), reinterpret_cast<const Uint8*>(&music[at]), AUDIO_F32SYS,
                           bytes, SDL_MIX_MAXVOLUME);
        SDL_MixAudioFormat(reinterpret_cast<Uint8*>(&mix[at]), reinterpret_cast<const Uint8*>(&voice[at]), AUDIO_F32SYS,
                           bytes, SDL_MIX_MAXVOLUME);
        if (at == static_cast<std::size_t>(1.5 * Rate) / BufferFrames * BufferFrames * Channels) {
            std::vector<float> unlimited(mix.begin() + static_cast<std::ptrdiff_t>(at),
                                         mix.begin() + static_cast<std::ptrdiff_t>(at + count));
            EXPECT_GT(Clipped(unlimited), 100) << "the sum alone passes full scale where both play";
        }
        limiter.Process(&mix[at], static_cast<int>(count));
    }
    EXPECT_EQ(Clipped(mix), 0);
    EXPECT_GT(limiter.InputPeak(), 1.2f);
    EXPECT_LE(limiter.OutputPeak(), CeilingAndRounding);

    const auto second = [](double t) { return static_cast<std::size_t>(t * Rate) * Channels; };
    for (std::size_t i = 0; i < second(1.0); ++i)
        ASSERT_EQ(mix[i], music[i]) << "music under the ceiling passes unchanged, sample " << i;
    for (std::size_t i = second(2.6); i < mix.size(); ++i)
        ASSERT_NEAR(mix[i], music[i], 1e-3f) << "after the release the music is back to its level, sample " << i;
    float duringVoice = 0.0f;
    for (std::size_t i = second(1.2); i < second(1.8); ++i)
        duringVoice = std::max(duringVoice, std::fabs(mix[i]));
    EXPECT_GT(duringVoice, 0.9f) << "the mix stays loud: the gain is lowered only as far as the peaks need";
}

TEST_F(AudioTest, TheMixerAddsChannelsInFloatAndItsMasterLimiterKeepsTheirSumUnderFullScale)
{
    const std::filesystem::path data = folder / "data";
    testsupport::WriteWav(data / "music/loud.wav", 2.0, 22050, 110.0, 30000.0);
    testsupport::WriteWav(data / "voice/loud.wav", 2.0, 22050, 330.0, 30000.0);
    Audio().AddSoundGroup(Group("Music", {"music/loud.wav"}));
    Audio().AddSoundGroup(Group("Voice", {"voice/loud.wav"}));
    ASSERT_TRUE(Audio().IsOpen());
    EXPECT_EQ(Audio().Format().format, AUDIO_F32SYS);
    const MasterLimiter* limiter = Audio().Limiter();
    ASSERT_NE(limiter, nullptr);
    ASSERT_TRUE(Audio().PlaySound("Music"));
    ASSERT_TRUE(Audio().PlaySound("Voice"));
    Tick();
    // The dummy driver's thread mixes in real time; let it run several buffers of both.
    for (int i = 0; i < 40 && limiter->InputPeak() <= 1.0f; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_GT(limiter->InputPeak(), 1.0f) << "two sounds near full scale add up past it";
    EXPECT_LE(limiter->OutputPeak(), CeilingAndRounding);
    EXPECT_GT(limiter->OutputPeak(), 0.9f);
    EXPECT_EQ(Errors(), "");
}

} // namespace
} // namespace audiotest
