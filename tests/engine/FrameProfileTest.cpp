/*
 * Checks the CSV file a FrameProfile writes: a header, then one row per frame with its length and
 * the milliseconds spent in each stage. Some tests attach a profile to a World or go through the
 * whole Runner, then read the file back with ReadRows. A system that burns a known time shows
 * whether the stages are measured in the right columns.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/CommandLine.h"
#include "engine/FrameProfile.h"
#include "engine/Log.h"
#include "engine/Runner.h"
#include "engine/World.h"

namespace enginetest {
namespace {

using namespace std::chrono_literals;

// Spins instead of sleeping and returns only once the span has passed on the steady clock. The
// lower bounds checked on the draw and present columns rest on that.
void BusyFor(std::chrono::steady_clock::duration span)
{
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
    }
}

// Spends a known time in drawing and in presenting, so the profile must put each in its column.
class SlowDrawing final : public engine::EngineSystem {
public:
    void Render() override { BusyFor(4ms); }
    void Present() override { BusyFor(2ms); }
};

// Returns the rows as numbers and puts the first line in header. A file that cannot be opened
// gives no rows, and a field that is not a number makes std::stod throw, which fails the test.
std::vector<std::vector<double>> ReadRows(const std::filesystem::path& path, std::string& header)
{
    std::ifstream file(path);
    std::getline(file, header);
    std::vector<std::vector<double>> rows;
    for (std::string line; std::getline(file, line);) {
        std::vector<double> row;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, ',');)
            row.push_back(std::stod(field));
        rows.push_back(row);
    }
    return rows;
}

TEST(FrameProfile, EachFrameWritesALineWithItsLengthAndTheTimeOfEachStage)
{
    // The process's own file: other test runs on the machine may write theirs at the same time.
    const auto path =
        std::filesystem::temp_directory_path() / ("quor-frame-profile-test-" + std::to_string(::getpid()) + ".csv");
    {
        // The profile is declared before the world, so it outlives the world that points to it.
        // Both are gone by the time the file is read.
        engine::FrameProfile profile;
        std::string error;
        ASSERT_TRUE(profile.Open(path.string(), error)) << error;
        engine::World world;
        SlowDrawing system;
        world.AddSystem(system);
        world.SetProfile(&profile);
        for (int frame = 0; frame < 3; ++frame)
            world.Tick();
        // The system is declared after the world and so is destroyed first; it is taken out while
        // it still exists.
        world.RemoveSystem(system);
    }
    std::string header;
    const auto rows = ReadRows(path, header);
    std::filesystem::remove(path);
    EXPECT_EQ(header, "frame,frame_ms,input_ms,update_ms,physics_ms,late_update_ms,draw_ms,present_ms,end_of_frame_ms");
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t frame = 0; frame < rows.size(); ++frame) {
        const std::vector<double>& row = rows[frame];
        // Ends the test on a short row, before the fixed column numbers below could read past its
        // end.
        ASSERT_EQ(row.size(), 9u);
        // Frames are numbered from 1 in the file.
        EXPECT_EQ(row[0], static_cast<double>(frame + 1));
        // Counted from 0, column 6 is draw_ms and column 7 is present_ms. Only lower bounds are
        // possible, as a busy machine can stretch a stage.
        EXPECT_GE(row[6], 4.0) << "drawing, frame " << frame + 1;
        EXPECT_GE(row[7], 2.0) << "presenting, frame " << frame + 1;
        double stages = 0.0;
        // Columns 2 to 8 are the seven stages. Rounding can shift each of the eight figures by
        // 0.0005 ms, 0.004 ms in all, which stays within the 0.01 allowed.
        for (std::size_t column = 2; column < row.size(); ++column)
            stages += row[column];
        // Each figure is rounded to a microsecond. Time counted in two stages would exceed the frame.
        EXPECT_NEAR(stages, row[1], 0.01) << "the stages make up the frame, frame " << frame + 1;
    }
}

// Goes through ParseCommandLine and Run as a real start does, since the frame limit belongs to the
// loop there and not to World.
TEST(FrameProfile, ARunOfNFramesProfilesExactlyThoseFrames)
{
    // A minimal data folder: a build list naming one scene, and that scene with a single object.
    const auto data = std::filesystem::temp_directory_path() / ("quor-frame-count-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data / "scenes");
    std::ofstream(data / "build.json") << R"({"scenes": ["Empty"]})";
    std::ofstream(data / "scenes" / "Empty.json") << R"({"objects": [{"name": "Nothing"}]})";
    const auto path = data / "profile.csv";
    engine::Log::SetConsoleEnabled(false);
    // Real time, so the loop waits for each frame's time; the last frame ends the run without it.
    for (const int frames : {0, 1, 3}) {
        std::string error;
        const auto options = engine::ParseCommandLine(
            {"--no-render", "--frames", std::to_string(frames), "--data", data.string(), "--profile", path.string()},
            error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(engine::Run(*options), 0);
        std::string header;
        // The same path serves all three runs, so the count also shows that a run starts the file
        // afresh: the last has 3 rows, not 0 + 1 + 3 = 4.
        EXPECT_EQ(ReadRows(path, header).size(), static_cast<std::size_t>(frames)) << "--frames " << frames;
    }
    engine::Log::SetConsoleEnabled(true);
    std::filesystem::remove_all(data);
}

TEST(FrameProfile, AProfileThatCannotBeWrittenSaysWhy)
{
    engine::FrameProfile profile;
    std::string error;
    EXPECT_FALSE(profile.Open("/nonexistent-folder/profile.csv", error));
    // Looks for a part of the message, which leaves room for a reason after the path.
    EXPECT_NE(error.find("cannot write the profile /nonexistent-folder/profile.csv"), std::string::npos) << error;
}

} // namespace
} // namespace enginetest
