/*
 * Gives each audio test a temporary folder of short sounds and a headless world that reads from
 * it. The constructor writes the files and then calls RestartWorld, which a test may call again to
 * reopen the same folder and store. Tests advance time with Tick and read the captured log through
 * Warnings and Errors.
 */
#include "AudioFixture.h"

#include "TestWav.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <unistd.h>
#include <vector>

namespace audiotest {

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
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    folder = std::filesystem::temp_directory_path() /
             ("quor-audio-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    const std::filesystem::path data = folder / "data";
    testsupport::WriteWav(data / "sfx/knock_a.wav", 0.5);
    testsupport::WriteWav(data / "sfx/knock_b.wav", 0.2);
    testsupport::WriteWav(data / "sfx/knock_c.wav", 0.8);
    testsupport::WriteWav(data / "music/intro.wav", 2.0);
    testsupport::WriteWav(data / "music/theme.wav", 3.0);
    std::filesystem::copy_file(std::filesystem::path(QUOR_AUDIO_TEST_DATA) / "tone_half_second.ogg",
                               data / "sfx/tone_half_second.ogg");
    std::ofstream(data / "broken.wav") << "not a RIFF file at all";
    prefsPath = (folder / "prefs.sqlite").string();
    RestartWorld();
}

AudioTest::~AudioTest()
{
    // The world goes first because its data and its store lie in the folder being deleted.
    world.reset();
    std::filesystem::remove_all(folder);
    engine::Log::SetConsoleEnabled(true);
}

void AudioTest::RestartWorld()
{
    // The old world must be gone before the new one opens the same store.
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

// Rounds to the nearest frame, so a product that falls just under a whole number does not lose
// one: 0.25 s gives 15.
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
