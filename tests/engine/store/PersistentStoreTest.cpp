#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/store/PersistentStore.h"

namespace storetest {
namespace {

using engine::LogLevel;
using engine::PersistentStore;

class Store : public ::testing::Test {
protected:
    Store()
    {
        folder = std::filesystem::temp_directory_path() /
                 ("quor-store-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        path = (folder / "prefs.sqlite").string();
    }
    ~Store() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    std::string path;
};

TEST_F(Store, ValuesSurviveAReopen)
{
    {
        PersistentStore store(path);
        EXPECT_FALSE(store.HasKey("chapter1.done"));
        EXPECT_TRUE(store.SetInt("chapter1.done", 1));
        EXPECT_TRUE(store.SetInt("volume", 80));
        EXPECT_TRUE(store.SetInt("volume", 65));
        EXPECT_TRUE(store.SetInt("gone", 3));
        EXPECT_TRUE(store.DeleteKey("gone"));
    }
    PersistentStore reopened(path);
    EXPECT_EQ(reopened.GetInt("chapter1.done"), 1);
    EXPECT_EQ(reopened.GetInt("volume"), 65);
    EXPECT_EQ(reopened.GetInt("gone"), std::nullopt);
    EXPECT_EQ(reopened.GetInt("never", 7), 7);
    EXPECT_EQ(reopened.Path(), path);
}

TEST_F(Store, KeysAreDataNeverSql)
{
    PersistentStore store(path);
    const std::string hostile = "x'); DROP TABLE prefs; --";
    EXPECT_TRUE(store.SetInt(hostile, 5));
    EXPECT_TRUE(store.SetInt("safe", 1));
    EXPECT_EQ(store.GetInt(hostile), 5);
    EXPECT_EQ(store.GetInt("safe"), 1);
    EXPECT_EQ(store.GetInt(std::string("with\0nul", 8)), std::nullopt);
    EXPECT_TRUE(store.SetInt(std::string("with\0nul", 8), 2));
    EXPECT_EQ(store.GetInt(std::string("with\0nul", 8)), 2);
    EXPECT_EQ(store.GetInt("with"), std::nullopt) << "a key with a NUL is its own key";
}

TEST_F(Store, ACorruptFileIsReportedMovedAsideAndReplacedByAnEmptyStore)
{
    {
        std::ofstream garbage(path, std::ios::binary);
        garbage << "this is not a database, just some bytes that happen to be here";
    }
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    PersistentStore store(path);
    engine::Log::SetConsoleEnabled(true);
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Texts(LogLevel::Error)[0].starts_with(path + ": the persistent store cannot be read ("))
        << log.Texts(LogLevel::Error)[0];
    EXPECT_EQ(store.Path(), path);
    EXPECT_TRUE(store.SetInt("fresh", 1));
    int moved = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        moved += entry.path().filename().string().starts_with("prefs.sqlite.unreadable-");
    EXPECT_EQ(moved, 1) << "the old file is kept for whoever wants to look at it";
}

TEST_F(Store, AStoreThatCannotBeCreatedKeepsValuesForTheRun)
{
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    PersistentStore store("/proc/quor-cannot-write-here/prefs.sqlite");
    engine::Log::SetConsoleEnabled(true);
    EXPECT_FALSE(log.Texts(LogLevel::Error).empty());
    EXPECT_TRUE(store.Path().empty());
    EXPECT_TRUE(store.SetInt("k", 4));
    EXPECT_EQ(store.GetInt("k"), 4);
}

// A writer process that reports each key once SetInt has returned, killed in the middle of its writes:
// every key it reported must be there, and the file must open clean.
TEST_F(Store, AWriterKilledMidWriteLosesNothingItConfirmedAndCorruptsNothing)
{
    int confirmations[2];
    ASSERT_EQ(::pipe(confirmations), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::close(confirmations[0]);
        PersistentStore store(path);
        for (int i = 0;; ++i) {
            if (!store.SetInt("key" + std::to_string(i), i))
                ::_exit(1);
            if (::write(confirmations[1], &i, sizeof i) != sizeof i)
                ::_exit(1);
        }
    }
    ::close(confirmations[1]);
    int last = -1;
    for (int received = 0; received < 40; ++received)
        ASSERT_EQ(::read(confirmations[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    ::close(confirmations[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    engine::LogCapture log;
    PersistentStore reopened(path);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << "the file opens clean";
    EXPECT_EQ(reopened.Path(), path);
    for (int i = 0; i <= last; ++i)
        ASSERT_EQ(reopened.GetInt("key" + std::to_string(i)), i) << "confirmed write " << i << " was lost";
}

} // namespace
} // namespace storetest
