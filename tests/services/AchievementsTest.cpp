/*
 * Runs the achievement and Steam components in headless worlds set to different platforms and
 * checks which of them stay, whether the game services start, and what unlocking does. The
 * platform is set on the world before a scene loads, because the components act on it when they
 * start. Results are read from three places: the class-wide `Instance()` pointers, the world's
 * `GameServices`, and the captured log. Tests that compare several cases build a new world for
 * each one. The last two tests need no world and check the identifier table alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/services/GameServices.h"
#include "services/AchievementIds.h"
#include "services/DesktopAchievements.h"
#include "services/MobileAchievemements.h"
#include "services/SteamActionsController.h"
#include "services/SteamManager.h"

namespace servicestest {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using Quor::Framework::Mobile::AchievementIds;
using Quor::Framework::Mobile::MobileAchievemements;
using Quor::Framework::Steamwork::SteamActionsController;

constexpr const char* ServicesScene = R"({"objects": [
    {"name": "Achievements", "components": [{"type": "MobileAchievemements"}]},
    {"name": "Steam", "components": [{"type": "SteamManager"}]},
    {"name": "SteamActions", "components": [{"type": "SteamActionsController"}]}]})";

// Holds one world for tests that need a single platform; tests that loop over cases leave it
// without a scene and use `Prepare` on a world of their own.
class Achievements : public testing::Test {
protected:
    Achievements()
    {
        engine::Log::SetConsoleEnabled(false);
        _folder = fs::temp_directory_path() / ("quor-achievements-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        world.App().headless = true;
        world.App().prefsPath = (_folder / "prefs").string();
    }
    // The constructor names the folder without creating it. `remove_all` on a path that does not
    // exist is no error, so a test that stores nothing still ends cleanly.
    ~Achievements() override { fs::remove_all(_folder); }

    void Open(engine::Platform platform)
    {
        // Must come before the load, since the components decide by platform whether to stay.
        world.App().platform = platform;
        ASSERT_NE(world.Scenes().LoadSceneFromText(ServicesScene, "Title", engine::LoadSceneMode::Single), nullptr);
        world.Tick();
        world.Tick();
    }
    engine::GameServices& Services() { return world.GetSystem<engine::GameServices>(); }
    // Makes `fresh` a headless world on `platform` keeping its store in this test's folder, for the
    // tests that need a world of their own per case.
    void Prepare(engine::World& fresh, engine::Platform platform) const
    {
        fresh.App().headless = true;
        fresh.App().prefsPath = (_folder / "prefs").string();
        fresh.App().platform = platform;
    }

    fs::path _folder;
    engine::World world;
    engine::LogCapture log;
};

// The steam actions component is the one of the three that stays on desktop. With the mobile
// component gone, nothing in this scene starts the services.
TEST_F(Achievements, OnDesktopTheAchievementsAndSteamManagerRemoveThemselvesAndTheServicesStayOff)
{
    Open(engine::Platform::Desktop);
    EXPECT_EQ(world.FindObject("Achievements"), nullptr);
    EXPECT_EQ(world.FindObject("Steam"), nullptr);
    EXPECT_NE(SteamActionsController::Instance(), nullptr);
    EXPECT_FALSE(Services().IsInitialized());
}

TEST_F(Achievements, OnAPhoneTheServicesStartTheSignInIsLoggedAndTheComponentSurvivesSceneLoads)
{
    for (bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds);
        // World and log capture live for one pass, so the sign-in result, the log lines and the
        // kept component of one case cannot reach the next.
        engine::World fresh;
        engine::LogCapture lines;
        Prepare(fresh, engine::Platform::Android);
        // Set before the scene loads, because the component signs in when it starts and a later
        // change would miss that.
        fresh.GetSystem<engine::GameServices>().SetSignInSucceeds(succeeds);
        ASSERT_NE(fresh.Scenes().LoadSceneFromText(ServicesScene, "Title", engine::LoadSceneMode::Single), nullptr);
        fresh.Tick();
        fresh.Tick();
        EXPECT_TRUE(fresh.GetSystem<engine::GameServices>().IsInitialized());
        // The two checks together demand exactly one of the messages: for `succeeds` true the
        // first line is present and the second absent, and the other way round for false.
        EXPECT_EQ(lines.Contains(LogLevel::Info, "User logged in successfully."), succeeds);
        EXPECT_EQ(lines.Contains(LogLevel::Info, "User login failed."), !succeeds);

        // A `Single` load of an empty scene replaces the old one, so an object still present
        // afterwards must have been carried across.
        ASSERT_NE(fresh.Scenes().LoadSceneFromText(R"({"objects": []})", "Next", engine::LoadSceneMode::Single), nullptr);
        fresh.Tick();
        EXPECT_NE(MobileAchievemements::Instance(), nullptr);
        EXPECT_EQ(fresh.FindObject("Steam"), nullptr);
    }
}

// A real identifier reaches the services and is recorded there. An empty one sends nothing and
// shows the alert instead, which needs running services, as the next test shows from the other
// side.
TEST_F(Achievements, UnlockingSendsTheIdentifierAndAnEmptyOneShowsTheAlertOnlyOnceTheServicesRun)
{
    Open(engine::Platform::Android);
    MobileAchievemements& achievements = *MobileAchievemements::Instance();
    achievements.UnlockAchievement(std::string(AchievementIds::achievement_sharpshooter));
    EXPECT_TRUE(Services().IsUnlocked(std::string(AchievementIds::achievement_sharpshooter)));

    achievements.UnlockAchievement("");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Alert: Alert: Please select an achievement to unlock."))
        << "a headless run writes the native alert to the log";
}

TEST_F(Achievements, BeforeTheServicesRunAnUnlockIsDroppedWithoutAnAlert)
{
    // An inactive object: the component exists but has not started the services.
    ASSERT_NE(world.Scenes().LoadSceneFromText(R"({"objects": [{"name": "Achievements", "active": false,
        "components": [{"type": "MobileAchievemements"}]}]})", "Title", engine::LoadSceneMode::Single), nullptr);
    // The `true` lets the search find the component on its inactive object; `Instance()` is not
    // relied on, since the component has not started.
    auto* achievements = world.FindComponent<MobileAchievemements>(engine::SearchScope::LoadedScenes, true);
    ASSERT_NE(achievements, nullptr);
    for (const char* id : {"", "CgkQuorVt0Achv0001"})
        achievements->UnlockAchievement(id);
    // An empty log covers both identifiers: neither the alert for the empty one nor any message
    // for the real one was written.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(Services().IsUnlocked("CgkQuorVt0Achv0001"));
}

// Carries both variants at once, so each platform has to keep its own and drop the other.
constexpr const char* BothServicesScene = R"({"objects": [
    {"name": "Phone", "components": [{"type": "MobileAchievemements"}]},
    {"name": "Desktop", "components": [{"type": "DesktopAchievements"}]}]})";

TEST_F(Achievements, OnDesktopTheDesktopAchievementsStartTheServicesAndSurviveSceneLoadsOnAPhoneTheyGo)
{
    using Quor::Framework::DesktopAchievements;
    // Each pair is a platform and whether the desktop variant is expected to stay. The mobile one
    // is expected exactly when this is false.
    const std::pair<engine::Platform, bool> cases[] = {
        {engine::Platform::Desktop, true}, {engine::Platform::Android, false}, {engine::Platform::IOS, false}};
    for (const auto& [platform, desktop] : cases) {
        SCOPED_TRACE(static_cast<int>(platform));
        engine::World fresh;
        engine::LogCapture lines;
        Prepare(fresh, platform);
        ASSERT_NE(fresh.Scenes().LoadSceneFromText(BothServicesScene, "Startup", engine::LoadSceneMode::Single),
                  nullptr);
        fresh.Tick();
        // The empty scene brings no component of its own, so the instance found below is the one
        // started in "Startup".
        ASSERT_NE(fresh.Scenes().LoadSceneFromText(R"({"objects": []})", "Title", engine::LoadSceneMode::Single),
                  nullptr);
        fresh.Tick();
        // Holds in all three cases, because whichever variant stays starts the services.
        EXPECT_TRUE(fresh.GetSystem<engine::GameServices>().IsInitialized());
        EXPECT_EQ(DesktopAchievements::Instance() != nullptr, desktop);
        EXPECT_EQ(MobileAchievemements::Instance() != nullptr, !desktop);
        // Comparing the whole list, rather than testing for emptiness, makes a failure print the
        // unexpected lines.
        EXPECT_EQ(lines.Texts(LogLevel::Warning), std::vector<std::string>{});
    }
}

TEST_F(Achievements, ASceneCarryingItsOwnCopyKeepsTheOneAnEarlierSceneKeptOnEveryPlatform)
{
    using Quor::Framework::DesktopAchievements;
    for (engine::Platform platform : {engine::Platform::Desktop, engine::Platform::Android}) {
        SCOPED_TRACE(static_cast<int>(platform));
        engine::World fresh;
        engine::LogCapture lines;
        Prepare(fresh, platform);
        ASSERT_NE(fresh.Scenes().LoadSceneFromText(BothServicesScene, "Startup", engine::LoadSceneMode::Single),
                  nullptr);
        fresh.Tick();
        // Remembered for its address, which is compared at the end and not dereferenced in
        // between.
        const engine::SceneObject* kept = platform == engine::Platform::Desktop
                                              ? &DesktopAchievements::Instance()->GetSceneObject()
                                              : &MobileAchievemements::Instance()->GetSceneObject();
        for (const char* scene : {"Roof", "Finale"}) {
            ASSERT_NE(fresh.Scenes().LoadSceneFromText(BothServicesScene, scene, engine::LoadSceneMode::Single),
                      nullptr);
            fresh.Tick();
            fresh.Tick();
        }
        const auto desktops = fresh.FindComponents<DesktopAchievements>(engine::SearchScope::LoadedScenes);
        const auto phones = fresh.FindComponents<MobileAchievemements>(engine::SearchScope::LoadedScenes);
        // Three loads brought three copies of each variant, six in all, and one may be left. The
        // address check below then shows that it is the first and not a newer copy that took its
        // place.
        EXPECT_EQ(desktops.size() + phones.size(), 1u);
        const engine::SceneObject* alive = platform == engine::Platform::Desktop
                                               ? &DesktopAchievements::Instance()->GetSceneObject()
                                               : &MobileAchievemements::Instance()->GetSceneObject();
        EXPECT_EQ(alive, kept);
        EXPECT_EQ(lines.Texts(LogLevel::Error), std::vector<std::string>{});
    }
}

TEST_F(Achievements, DesktopUnlocksAreRecordedOnceAndAnEmptyIdentifierIsReported)
{
    using Quor::Framework::DesktopAchievements;
    Open(engine::Platform::Desktop);
    // Loaded additively because `ServicesScene`, which `Open` has just loaded, has no desktop
    // variant.
    ASSERT_NE(world.Scenes().LoadSceneFromText(BothServicesScene, "Startup", engine::LoadSceneMode::Additive), nullptr);
    world.Tick();
    DesktopAchievements& achievements = *DesktopAchievements::Instance();
    const std::string id(AchievementIds::achievement_lets_be_friends);
    achievements.UnlockAchievement(id);
    achievements.UnlockAchievement(id);
    EXPECT_TRUE(Services().IsUnlocked(id));
    // Two unlock calls must give one line. The list is compared whole, so any other info message
    // during the test would fail it as well.
    EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{"Achievement unlocked: " + id})
        << "an achievement already earned is not announced again";

    achievements.UnlockAchievement("");
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"DesktopAchievements: no achievement identifier given; nothing is unlocked"});
}

TEST(AchievementIdentifiers, EachConstantsNameResolvesToItsIdentifierAndAnyOtherTextStaysAsItIs)
{
    // `Resolve` must turn each listed name into the identifier paired with it. Anything not
    // listed, such as a raw identifier, an unknown name or empty text, comes back unchanged, so
    // callers may pass either form.
    for (const auto& [name, id] : AchievementIds::Named)
        EXPECT_EQ(AchievementIds::Resolve(name), id) << name;
    // Equal sizes catch an identifier added to one table and forgotten in the other.
    EXPECT_EQ(std::size(AchievementIds::Named), std::size(AchievementIds::All));
    EXPECT_EQ(AchievementIds::Resolve("CgkQuorVt0Achv0004"), "CgkQuorVt0Achv0004");
    EXPECT_EQ(AchievementIds::Resolve("achievement_unknown"), "achievement_unknown");
    EXPECT_EQ(AchievementIds::Resolve(""), "");
}

TEST(AchievementIdentifiers, SevenDistinctIdentifiersOfEighteenCharacters)
{
    std::set<std::string_view> distinct;
    for (std::string_view id : AchievementIds::All) {
        EXPECT_EQ(id.size(), 18u) << id;
        // A set drops repeats, so two equal entries among the seven would leave six and fail the
        // count below.
        distinct.insert(id);
    }
    EXPECT_EQ(distinct.size(), 7u);
}

} // namespace
} // namespace servicestest
