/*
 * Checks the format of the log file and the repeatability and ranges of the random generator. Log
 * entries carry the frame count of a live world, and draws come from one shared sequence that Seed
 * restarts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace enginetest {
namespace {

TEST(LogFile, WritesTheFrameTheLevelAndTheTextOfEachEntryOnOneLine)
{
    // The process id keeps test processes that run at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("quor-log-" + std::to_string(::getpid()) + ".txt");
    {
        // The inner scope destroys the log file before the text is read back.
        engine::World world;
        engine::LogFile file;
        ASSERT_TRUE(file.Open(path.string()));
        engine::Log::Info("before the first frame");
        world.Tick();
        world.Tick();
        engine::Log::Warning("Getting device inches: 6.44");
        engine::Log::Error("two\nlines");
    }
    std::ifstream written(path);
    std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    // Two ticks precede the warning, hence frame 2; the line break inside the error is written as
    // a backslash and an n, so the entry stays on one line.
    EXPECT_EQ(text, "0 info before the first frame\n2 warning Getting device inches: 6.44\n2 error two\\nlines\n");
    std::filesystem::remove(path);
    engine::LogFile unwritable;
    EXPECT_FALSE(unwritable.Open("/nonexistent-folder/log.txt"));
}

TEST(RandomGenerator, ASeedRepeatsTheSequenceAndEveryDrawStaysInItsRange)
{
    const auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 200; ++i) {
            values.push_back(engine::Random::Range(-2.0f, 3.0f));
            values.push_back(static_cast<float>(engine::Random::Range(4, 7)));
            const engine::Vector2 p = engine::Random::InsideUnitCircle();
            values.push_back(p.x);
            values.push_back(p.y);
        }
        return values;
    };
    engine::Random::Seed(42);
    const auto first = draw();
    engine::Random::Seed(42);
    EXPECT_EQ(draw(), first);
    // Each round of draw adds four values: a float, an int, then x and y.
    for (std::size_t i = 0; i < first.size(); i += 4) {
        EXPECT_GE(first[i], -2.0f);
        EXPECT_LE(first[i], 3.0f);
        // The int range leaves out its upper bound: 4 to 7 gives 4, 5 or 6.
        EXPECT_TRUE(first[i + 1] == 4.0f || first[i + 1] == 5.0f || first[i + 1] == 6.0f) << first[i + 1];
        EXPECT_LE(first[i + 2] * first[i + 2] + first[i + 3] * first[i + 3], 1.0f);
    }
    EXPECT_EQ(engine::Random::Range(5, 5), 5) << "an empty range gives its minimum";
    EXPECT_EQ(engine::Random::Range(1.5f, 1.5f), 1.5f);
}

} // namespace
} // namespace enginetest
