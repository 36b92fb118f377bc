/*
 * Checks a key-value store kept in an SQLite file: that values survive reopening, killed writers
 * and concurrent processes, and what happens when the file cannot be used. Tests work in a
 * temporary folder that the fixture makes and removes. Most write through one PersistentStore, let
 * it close, and read through a second one on the same path. A store's Path tells the outcome of
 * opening: it is the given path when the file is in use, and empty when values are held in memory.
 * Captured log entries tell whether opening went without trouble.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/store/PersistentStore.h"

namespace storetest {
namespace {

using engine::LogLevel;
using engine::PersistentStore;

// Sets up a path but no file, so a test decides for itself what the store finds there.
class Store : public ::testing::Test {
protected:
    Store()
    {
        // The process id and the test's name keep runs and tests going on at the same time out of
        // each other's folders.
        folder = std::filesystem::temp_directory_path() /
                 ("quor-store-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder of this name may be left over from a run that did
        // not get to its destructor.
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
        // The inner scope closes this store before the file is opened again, so the values below
        // come from disk and not from the first object.
        PersistentStore store(path);
        EXPECT_FALSE(store.HasKey("chapter1.done"));
        EXPECT_TRUE(store.SetInt("chapter1.done", 1));
        EXPECT_TRUE(store.SetInt("volume", 80));
        // Writing an existing key replaces its value; 65 is expected after the reopen.
        EXPECT_TRUE(store.SetInt("volume", 65));
        EXPECT_TRUE(store.SetInt("gone", 3));
        EXPECT_TRUE(store.DeleteKey("gone"));
    }
    PersistentStore reopened(path);
    EXPECT_EQ(reopened.GetInt("chapter1.done"), 1);
    EXPECT_EQ(reopened.GetInt("volume"), 65);
    EXPECT_EQ(reopened.GetInt("gone"), std::nullopt);
    // The second argument is returned because the key is missing; without one, as in the line
    // before, the result is empty.
    EXPECT_EQ(reopened.GetInt("never", 7), 7);
    EXPECT_EQ(reopened.Path(), path);
}

TEST_F(Store, KeysAreDataNeverSql)
{
    PersistentStore store(path);
    // Pasted into a statement, the quote would end the text and the rest would run as SQL. The key
    // must come back as it went in, and the table must still take writes.
    const std::string hostile = "x'); DROP TABLE prefs; --";
    EXPECT_TRUE(store.SetInt(hostile, 5));
    EXPECT_TRUE(store.SetInt("safe", 1));
    EXPECT_EQ(store.GetInt(hostile), 5);
    EXPECT_EQ(store.GetInt("safe"), 1);
    // The length of 8 is given because building a string from the literal alone would stop at the
    // NUL and yield "with".
    EXPECT_EQ(store.GetInt(std::string("with\0nul", 8)), std::nullopt);
    EXPECT_TRUE(store.SetInt(std::string("with\0nul", 8), 2));
    EXPECT_EQ(store.GetInt(std::string("with\0nul", 8)), 2);
    EXPECT_EQ(store.GetInt("with"), std::nullopt) << "a key with a NUL is its own key";
}

TEST_F(Store, ACorruptFileIsReportedMovedAsideAndReplacedByAnEmptyStore)
{
    {
        // The stream is closed at the end of the block, so the bytes are in the file before the
        // store looks at it.
        std::ofstream garbage(path, std::ios::binary);
        garbage << "this is not a database, just some bytes that happen to be here";
    }
    // The error is expected, so it is kept off the console; the capture still receives it.
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    PersistentStore store(path);
    engine::Log::SetConsoleEnabled(true);
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Texts(LogLevel::Error)[0].starts_with(path + ": the persistent store cannot be read ("))
        << log.Texts(LogLevel::Error)[0];
    EXPECT_EQ(store.Path(), path);
    // Together with the unchanged Path this shows that a new file has taken the old one's place,
    // not a store in memory.
    EXPECT_TRUE(store.SetInt("fresh", 1));
    // Adds one for each file name with the prefix, so a second copy moved aside would fail the
    // check as well.
    int moved = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        moved += entry.path().filename().string().starts_with("prefs.sqlite.unreadable-");
    EXPECT_EQ(moved, 1) << "the old file is kept for whoever wants to look at it";
}

TEST_F(Store, AStoreThatCannotBeCreatedKeepsValuesForTheRun)
{
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    // The folder does not exist and cannot be made under /proc, so there is no place for a file.
    PersistentStore store("/proc/quor-cannot-write-here/prefs.sqlite");
    engine::Log::SetConsoleEnabled(true);
    // Just one warning and no file behind the store, yet SetInt still reports success.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(store.Path().empty());
    EXPECT_TRUE(store.SetInt("k", 4));
    EXPECT_EQ(store.GetInt("k"), 4);
}

// A writer process that reports each key once SetInt has returned, killed in the middle of its writes:
// every key it reported must be there, and the file must open clean.
TEST_F(Store, AWriterKilledMidWriteLosesNothingItConfirmedAndCorruptsNothing)
{
    // The pipe carries the numbers of finished writes from the child to the test.
    int confirmations[2];
    ASSERT_EQ(::pipe(confirmations), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::close(confirmations[0]);
        PersistentStore store(path);
        for (int i = 0;; ++i) {
            // The child leaves through _exit so that it does not return into the test framework or
            // run the fixture's destructor, which would delete the folder under the parent.
            if (!store.SetInt("key" + std::to_string(i), i))
                ::_exit(1);
            // Sent after SetInt has returned, so a number in the pipe stands for a write the store
            // has confirmed.
            if (::write(confirmations[1], &i, sizeof i) != sizeof i)
                ::_exit(1);
        }
    }
    ::close(confirmations[1]);
    // The parent has closed its own writing end by now. If the child dies early, read returns 0
    // and the test fails instead of waiting forever.
    int last = -1;
    // Reading blocks until the child has got that far. After 40 numbers last is 39, while the
    // child goes on writing, so the kill can strike at any point of a write.
    for (int received = 0; received < 40; ++received)
        ASSERT_EQ(::read(confirmations[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    ::close(confirmations[0]);
    // Makes sure the kill ended the child, and not one of its own failure exits.
    ASSERT_TRUE(WIFSIGNALED(status));

    engine::LogCapture log;
    PersistentStore reopened(path);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << "the file opens clean";
    EXPECT_EQ(reopened.Path(), path);
    // Checks keys 0 to 39. The child may have written more, but nothing is claimed about numbers
    // that were not read.
    for (int i = 0; i <= last; ++i)
        ASSERT_EQ(reopened.GetInt("key" + std::to_string(i)), i) << "confirmed write " << i << " was lost";
}

// Sorted because a directory is listed in no fixed order, and two listings are compared for
// equality.
std::vector<std::string> NamesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Only a file SQLite read and found corrupt is moved aside. Whatever else keeps the store from its
// file is somebody else's business: the path is left exactly as it was, with one warning.
TEST_F(Store, WhatIsNoUsableStoreFileIsLeftAsItIsAndTheRunKeepsValuesInMemory)
{
    // make prepares the path before the store is opened; release runs after the checks, to undo a
    // lock or look at what was kept.
    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<void()> release;
    };
    // Shared by two lambdas: make opens the connection and release closes it.
    sqlite3* holder = nullptr;
    const Case cases[] = {
        {"a directory", [&] { std::filesystem::create_directories(path + "/photos"); },
         [&] { EXPECT_TRUE(std::filesystem::is_directory(path + "/photos")); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, [] {}},
        {"a device", [&] { std::filesystem::create_symlink("/dev/null", path); }, [] {}},
        {"a store another process holds locked",
         [&] {
             { PersistentStore(path).SetInt("kept", 1); }
             // A second connection, opened directly through SQLite, plays the part of the other
             // process.
             ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
             // In exclusive locking mode the lock is not given up when a transaction ends. The
             // first transaction writes so that the lock is really taken, and the second is left
             // open to hold it while the store tries.
             ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                            "INSERT INTO prefs VALUES ('held', 2); COMMIT; BEGIN EXCLUSIVE;",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
         },
         [&] {
             // Closing ends the open transaction and drops the lock, which has to happen before
             // the file can be read again.
             sqlite3_close(holder);
             EXPECT_EQ(PersistentStore(path).GetInt("kept"), 1) << "the locked store kept its values";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away what the previous case left, as the cases put different things at the same
        // path.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        c.make();
        // Taken after make, so the list includes whatever files the case itself brought along.
        const auto before = NamesIn(folder);
        engine::Log::SetConsoleEnabled(false);
        // Made anew for each case, so the single warning expected below belongs to this one.
        engine::LogCapture log;
        {
            PersistentStore store(path);
            engine::Log::SetConsoleEnabled(true);
            EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
            const auto warnings = log.Texts(LogLevel::Warning);
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_TRUE(warnings[0].starts_with(path + ": the persistent store cannot be used (")) << warnings[0];
            EXPECT_TRUE(warnings[0].ends_with("); the file is left as it is and values are kept for this run only"))
                << warnings[0];
            EXPECT_TRUE(store.Path().empty());
            EXPECT_TRUE(store.SetInt("k", 4));
            EXPECT_EQ(store.GetInt("k"), 4);
        }
        // Compared after the store has been destroyed, so files left behind on closing would be
        // noticed too. It also comes before release, which may open the store again.
        EXPECT_EQ(NamesIn(folder), before) << "nothing was renamed, deleted or made";
        c.release();
    }
}

// Two games started at once on a store that does not exist yet: both make or open it, both write,
// and neither loses a write nor moves the other's file aside.
TEST_F(Store, TwoProcessesCreatingAndWritingOneNewStoreAtOnceBothKeepEveryWrite)
{
    constexpr int Writes = 200;
    // Serves as a starting gate. Nothing is written to it: the children block in read until the
    // last writing end is closed.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        // Each child closes its own copy of the writing end first; an open copy would keep the end
        // of the pipe from being reached.
        if (writers[w] == 0) {
            ::close(start[1]);
            char go = 0;
            // A result of 0 is the end of the pipe and means go. Anything else ends the child with
            // status 3.
            if (::read(start[0], &go, 1) != 0) // both wake when the parent closes its end
                ::_exit(3);
            engine::Log::SetConsoleEnabled(false);
            engine::LogCapture log;
            PersistentStore store(path);
            // The loser of the race to create the file must open it as quietly as the winner: same
            // path, and not even a warning.
            if (store.Path() != path || !log.Entries().empty())
                ::_exit(2);
            // The keys carry the writer's number, so the two do not overwrite each other and a
            // lost write can be traced to its process.
            for (int i = 0; i < Writes; ++i)
                if (!store.SetInt("writer" + std::to_string(w) + "." + std::to_string(i), i))
                    ::_exit(1);
            ::_exit(0);
        }
    }
    ::close(start[0]);
    ::close(start[1]);
    // Waits for both children before the file is opened again, so the check sees their finished
    // work.
    for (const pid_t writer : writers) {
        int status = 0;
        ::waitpid(writer, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a write failed, 2: the store did not open clean";
    }
    engine::LogCapture log;
    // All 400 values, 200 from each writer, must be readable through one store.
    PersistentStore reopened(path);
    EXPECT_TRUE(log.Entries().empty());
    for (int w = 0; w < 2; ++w)
        for (int i = 0; i < Writes; ++i)
            ASSERT_EQ(reopened.GetInt("writer" + std::to_string(w) + "." + std::to_string(i)), i);
    // A process that took the other's half-made file for a corrupt one would have moved it aside,
    // and its new name would show here.
    for (const std::string& name : NamesIn(folder))
        EXPECT_FALSE(name.find("unreadable") != std::string::npos) << name;
}

} // namespace
} // namespace storetest
