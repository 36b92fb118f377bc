#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioManager.h"

namespace audiotest {


engine::SoundGroupDefinition Group(std::string name, std::vector<std::string> variations, float volume = 1.0f,
                                   std::string bus = {});

// A headless world with its own data folder of generated clips and its own persistent store, both in a
// temporary folder removed afterwards. The log is captured, not printed.
//   sfx/knock_a.wav 0.5 s, sfx/knock_b.wav 0.2 s, sfx/knock_c.wav 0.8 s (whole numbers of 1/60 s frames)
//   sfx/tone_half_second.ogg 0.5 s (from tests/data/audio), music/intro.wav 2 s, music/theme.wav 3 s, broken.wav (not a sound)
class AudioTest : public ::testing::Test {
protected:
    AudioTest();
    ~AudioTest() override;

    engine::AudioManager& Audio() { return world->GetSystem<engine::AudioManager>(); }
    void Tick(int frames = 1);
    // Frames of the default 1/60 s clock that `seconds` take.
    static int Frames(double seconds);
    std::string Warnings() const;
    std::string Errors() const;

    std::filesystem::path folder;
    std::string prefsPath;
    engine::LogCapture log;
    std::unique_ptr<engine::World> world;

    // Makes a fresh world on the same data folder and store, as a restarted game would.
    void RestartWorld();
};

} // namespace audiotest
