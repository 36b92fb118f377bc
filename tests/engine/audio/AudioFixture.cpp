#include "AudioFixture.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <unistd.h>
#include <vector>

namespace audiotest {
namespace {

void Put32(std::ofstream& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

void Put16(std::ofstream& out, std::uint16_t value)
{
    out.put(static_cast<char>(value & 0xff));
    out.put(static_cast<char>(value >> 8));
}

} // namespace

void WriteSineWav(const std::filesystem::path& path, double seconds, int sampleRate, double frequency)
{
    std::filesystem::create_directories(path.parent_path());
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * sampleRate));
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    Put32(out, 36 + frames * 2);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate * 2));
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i)
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(
                       std::lround(8000.0 * std::sin(2.0 * std::numbers::pi * frequency * i / sampleRate)))));
}

engine::SoundGroupDefinition Group(std::string name, std::vector<std::string> variations, float volume, std::string bus)
{
    engine::SoundGroupDefinition group;
    group.name = std::move(name);
    group.variations = std::move(variations);
    group.volume = volume;
    group.bus = std::move(bus);
    return group;
}

AudioTest::AudioTest()
{
    engine::Log::SetConsoleEnabled(false);
    folder = std::filesystem::temp_directory_path() /
             ("quor-audio-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    const std::filesystem::path data = folder / "data";
    WriteSineWav(data / "sfx/knock_a.wav", 0.5);
    WriteSineWav(data / "sfx/knock_b.wav", 0.2);
    WriteSineWav(data / "sfx/knock_c.wav", 0.8);
    WriteSineWav(data / "music/intro.wav", 2.0);
    WriteSineWav(data / "music/theme.wav", 3.0);
    std::filesystem::copy_file(std::filesystem::path(QUOR_AUDIO_TEST_DATA) / "tone_half_second.ogg",
                               data / "sfx/tone_half_second.ogg");
    std::ofstream(data / "broken.wav") << "not a RIFF file at all";
    prefsPath = (folder / "prefs.sqlite").string();
    RestartWorld();
}

AudioTest::~AudioTest()
{
    world.reset();
    std::filesystem::remove_all(folder);
    engine::Log::SetConsoleEnabled(true);
}

void AudioTest::RestartWorld()
{
    world.reset();
    world = std::make_unique<engine::World>();
    world->App().headless = true;
    world->App().dataPath = (folder / "data").string();
    world->App().prefsPath = prefsPath;
}

void AudioTest::Tick(int frames)
{
    for (int i = 0; i < frames; ++i)
        world->Tick();
}

int AudioTest::Frames(double seconds) { return static_cast<int>(std::lround(seconds * 60.0)); }

std::string AudioTest::Warnings() const
{
    std::string text;
    for (const std::string& line : log.Texts(engine::LogLevel::Warning))
        text += line + "\n";
    return text;
}

std::string AudioTest::Errors() const
{
    std::string text;
    for (const std::string& line : log.Texts(engine::LogLevel::Error))
        text += line + "\n";
    return text;
}

} // namespace audiotest
