#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <vector>

#include "engine/BackgroundWork.h"

namespace enginetest {
namespace {

// The leak check at the end of the test run is the other half: SDL's state for a thread it did not
// start (the error a failed call leaves) would be reported there.
TEST(BackgroundWork, WorkRunsOnAThreadOfItsOwnAndAFailedSdlCallThereLeavesNothingBehind)
{
    std::atomic<bool> release{false};
    SDL_threadID worker = 0;
    engine::BackgroundWork work([&] {
        worker = SDL_ThreadID();
        SDL_SetError("a decode that failed");
        while (!release.load()) {
        }
    });
    EXPECT_TRUE(work.Valid());
    EXPECT_FALSE(work.Done()) << "still at work";
    release = true;
    work.Wait();
    EXPECT_FALSE(work.Valid());
    EXPECT_NE(worker, SDL_ThreadID());
}

TEST(BackgroundWork, MovedWorkIsWaitedForByItsNewHolder)
{
    std::vector<engine::BackgroundWork> kept;
    std::atomic<int> ran{0};
    {
        engine::BackgroundWork work([&] { ++ran; });
        kept.push_back(std::move(work));
        EXPECT_FALSE(work.Valid()); // NOLINT(bugprone-use-after-move): a moved-from one holds nothing
    }
    kept.clear();
    EXPECT_EQ(ran.load(), 1);
    engine::BackgroundWork none;
    EXPECT_FALSE(none.Valid());
    EXPECT_FALSE(none.Done());
    none.Wait();
}

} // namespace
} // namespace enginetest
