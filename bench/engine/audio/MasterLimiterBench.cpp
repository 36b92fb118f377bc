#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/MasterLimiter.h"

// What the master limiter adds to each buffer the mixer fills: 1024 stereo frames at 44100 Hz (23 ms of
// sound), against the work the mixer does for every playing channel anyway (SDL adding one channel into
// the buffer) and a plain loop adding two buffers. A buffer's budget is its 23 ms.
namespace {

constexpr int Frames = 1024;
constexpr int Channels = 2;
constexpr int Rate = 44100;

std::vector<float> Sine(double frequency, double amplitude)
{
    std::vector<float> samples(Frames * Channels);
    for (int i = 0; i < Frames; ++i)
        for (int c = 0; c < Channels; ++c)
            samples[static_cast<std::size_t>(i) * Channels + c] =
                static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * frequency * i / Rate));
    return samples;
}

// Music and a voice that together stay under the ceiling: the usual buffer.
void LimiterUnderTheCeiling(benchmark::State& state)
{
    const std::vector<float> mix = Sine(110.0, 0.7);
    std::vector<float> buffer = mix;
    engine::MasterLimiter limiter(Rate, Channels);
    for (auto _ : state) {
        limiter.Process(buffer.data(), Frames * Channels);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Frames);
}

// A voice over loud music: every frame's gain is worked out and applied. The loud buffer is copied in
// each time (a limited one would pass the next time unchanged); the copy is part of the figure.
void LimiterOverTheCeiling(benchmark::State& state)
{
    const std::vector<float> mix = Sine(110.0, 1.6);
    std::vector<float> buffer(mix.size());
    engine::MasterLimiter limiter(Rate, Channels);
    for (auto _ : state) {
        std::copy(mix.begin(), mix.end(), buffer.begin());
        limiter.Process(buffer.data(), Frames * Channels);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Frames);
}

// The peers: what mixing one more channel costs.
void SdlMixesOneChannel(benchmark::State& state)
{
    const std::vector<float> voice = Sine(330.0, 0.5);
    std::vector<float> buffer = Sine(110.0, 0.5);
    for (auto _ : state) {
        SDL_MixAudioFormat(reinterpret_cast<Uint8*>(buffer.data()), reinterpret_cast<const Uint8*>(voice.data()),
                           AUDIO_F32SYS, static_cast<Uint32>(buffer.size() * sizeof(float)), SDL_MIX_MAXVOLUME / 2);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Frames);
}

void PlainLoopAddsOneChannel(benchmark::State& state)
{
    const std::vector<float> voice = Sine(330.0, 0.5);
    std::vector<float> buffer = Sine(110.0, 0.5);
    for (auto _ : state) {
        for (std::size_t i = 0; i < buffer.size(); ++i)
            buffer[i] += voice[i] * 0.5f;
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Frames);
}

} // namespace

BENCHMARK(LimiterUnderTheCeiling);
BENCHMARK(LimiterOverTheCeiling);
BENCHMARK(SdlMixesOneChannel);
BENCHMARK(PlainLoopAddsOneChannel);
