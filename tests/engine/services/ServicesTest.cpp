/*
 * Runs web requests, sign-in, achievements and alerts in a headless World and reads their outcomes
 * from callbacks, the captured log, the stored preferences and the pixels of a rendered frame. The
 * fixture keeps preferences and test files in a temporary folder of its own for each test.
 * Requests and the sign-in outcome arrive during World::Tick, so a test starts the work, ticks,
 * and only then looks. Unlocking an achievement has an effect only once GameServices is
 * initialised, so Initialize comes first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/services/Alert.h"
#include "engine/services/GameServices.h"
#include "engine/services/WebRequest.h"
#include "engine/store/PersistentStore.h"

namespace servicestest {
namespace {

using engine::LogLevel;
using engine::WebRequest;
using engine::World;

class Services : public ::testing::Test {
protected:
    Services()
    {
        // The process id and the test's name together make the folder unique, so test runs going
        // on side by side do not share files.
        folder = std::filesystem::temp_directory_path() /
                 ("quor-services-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        // Preferences land in the test's folder, so an unlock stored by one test is not found by
        // another.
        world.App().prefsPath = (folder / "prefs.sqlite").string();
        world.App().headless = true;
    }
    // The body runs before the members are destroyed, so folder is still valid here.
    ~Services() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    World world;
};

TEST_F(Services, AWebRequestReadsAShippedFileOrAFileUrlAndReportsWhatFails)
{
    {
        // The stream is a temporary that dies at the end of this statement, which flushes and
        // closes the file before a request reads it.
        std::ofstream(folder / "Localization.csv") << "key,en\nhello,Hello\n";
    }
    const std::string file = (folder / "Localization.csv").string();
    struct Case {
        std::string location;
        WebRequest::Result result;
        std::string error;
    };
    // The first two cases reach the same file by path and by file URL. A missing file is reported
    // in the manner of an HTTP 404, a remote host as a failed connection; the .invalid domain is
    // reserved and never resolves.
    const Case cases[] = {
        {file, WebRequest::Result::Success, ""},
        {"file://" + file, WebRequest::Result::Success, ""},
        {(folder / "Missing.csv").string(), WebRequest::Result::ProtocolError, "HTTP/1.1 404 Not Found"},
        {"https://example.invalid/Localization.csv", WebRequest::Result::ConnectionError,
         "Cannot connect to destination host"},
    };
    auto& requests = world.GetSystem<engine::WebRequests>();
    for (const Case& c : cases) {
        const auto request = requests.Get(c.location);
        EXPECT_FALSE(request->IsDone()) << "polled once per frame, not inside Get";
        // One tick has to complete the request, whether it succeeds or fails.
        world.Tick();
        ASSERT_TRUE(request->IsDone()) << c.location;
        EXPECT_EQ(request->GetResult(), c.result) << c.location;
        EXPECT_EQ(request->Error(), c.error) << c.location;
        if (c.result == WebRequest::Result::Success) {
            EXPECT_EQ(std::string(request->Bytes().begin(), request->Bytes().end()), "key,en\nhello,Hello\n");
        }
    }
}

TEST_F(Services, SignInReportsItsOutcomeInTheFrameAfterInitialisation)
{
    auto& services = world.GetSystem<engine::GameServices>();
    std::vector<std::string> events;
    services.OnSignInSucceeded([&] { events.push_back("succeeded"); });
    // The handle is kept so that this listener can be removed at the end of the test.
    const auto failed = services.OnSignInFailed([&] { events.push_back("failed"); });
    services.Initialize();
    EXPECT_TRUE(services.IsInitialized());
    EXPECT_TRUE(events.empty());
    // The first tick delivers the outcome; the second shows that it is not delivered again, as
    // events must hold a single entry.
    world.Tick();
    world.Tick();
    EXPECT_EQ(events, (std::vector<std::string>{"succeeded"}));

    World other;
    auto& refused = other.GetSystem<engine::GameServices>();
    other.App().prefsPath = world.App().prefsPath;
    std::vector<std::string> outcome;
    refused.OnSignInFailed([&] { outcome.push_back("failed"); });
    // The outcome is chosen before Initialize, which sets the sign-in going.
    refused.SetSignInSucceeds(false);
    refused.Initialize();
    other.Tick();
    EXPECT_EQ(outcome, (std::vector<std::string>{"failed"}));
    services.RemoveListener(failed);
}

TEST_F(Services, UnlockedAchievementsAreAnnouncedOnceAndRememberedAcrossRuns)
{
    const std::string id = "CgkI4pLs9YkVEAIQAQ";
    {
        auto& services = world.GetSystem<engine::GameServices>();
        std::vector<std::string> notices;
        services.SetNoticeHandler([&](const std::string& notice) { notices.push_back(notice); });
        services.UnlockAchievement(id);
        EXPECT_FALSE(services.IsUnlocked(id)) << "nothing happens before initialisation";
        services.Initialize();
        // Of these three calls only the first may give a notice: the second repeats the id and the
        // third has an empty one.
        services.UnlockAchievement(id);
        services.UnlockAchievement(id);
        services.UnlockAchievement("");
        EXPECT_TRUE(services.IsUnlocked(id));
        EXPECT_EQ(notices, (std::vector<std::string>{"Achievement unlocked: " + id}));
    }
    // A second store on the same file stands for the next run. The World is still alive here, so
    // the unlock must already have been written, not left for shutdown.
    engine::PersistentStore store(world.App().prefsPath);
    EXPECT_EQ(store.GetInt("achievement." + id), 1);
}

TEST_F(Services, AnUnlockShowsANoticeAtTheTopForAFewSecondsLeavingTheCornersFree)
{
    world.GetScreen().width = 320;
    world.GetScreen().height = 200;
    auto& renderer = world.GetSystem<engine::Renderer>();
    renderer.Open({.headless = true});
    // LastFrame is read below, so capturing is switched on before the first tick.
    renderer.SetCapturesFrames(true);
    engine::SceneObject& eye = world.CreateObject("Camera");
    eye.SetPosition({0.0f, 0.0f, -10.0f});
    // On a white background, a pixel that is not white shows that something was drawn there.
    eye.AddComponent<engine::Camera>().SetBackgroundColor({1.0f, 1.0f, 1.0f, 1.0f});
    auto& services = world.GetSystem<engine::GameServices>();
    services.Initialize();
    world.Tick();
    const auto isWhite = [&](int x, int y) {
        const engine::Color pixel = renderer.LastFrame().PixelAt(x, y);
        return pixel.r > 0.9f && pixel.g > 0.9f && pixel.b > 0.9f;
    };
    // Taken before the unlock, so the later change at this pixel is due to the notice. Row 180 of
    // 200 is near the top, as y counts upwards.
    EXPECT_TRUE(isWhite(160, 180));

    engine::LogCapture log;
    services.UnlockAchievement("A1");
    world.Tick();
    EXPECT_FALSE(isWhite(160, 180)) << "the notice covers the top's middle";
    // Both points lie 6 pixels in from the edges: 320 - 6 = 314 across and 200 - 6 = 194 up.
    EXPECT_TRUE(isWhite(314, 194) && isWhite(6, 194)) << "and leaves the top corners to the game's buttons";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Achievement unlocked: A1"));
    // At 60 ticks a second, 60 * 3 = 180 ticks make the three seconds.
    for (int frame = 0; frame < 60 * 3; ++frame)
        world.Tick();
    EXPECT_TRUE(isWhite(160, 180)) << "gone after three seconds";
}

TEST_F(Services, AnAlertInAHeadlessRunGoesToTheLog)
{
    engine::LogCapture log;
    engine::ShowAlert(world, "Alert", "Please select an achievement to unlock.");
    // The first "Alert" is the log line's prefix and the second is the title passed in. Comparing
    // the whole list also shows that nothing else was logged at this level.
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{"Alert: Alert: Please select an achievement to unlock."}));
}

} // namespace
} // namespace servicestest
