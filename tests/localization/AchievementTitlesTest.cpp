/*
 * Checks the text of the notice shown when an achievement is unlocked. The fixture loads a small
 * string table and a scene with two owners of titles, and collects the notices that GameServices
 * hands to its handler. The tests then change the scene, the language or the active owner between
 * unlocks and compare the whole list of notices in order.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/services/GameServices.h"
#include "localization/LocalizationManager.h"

namespace localizationtest {
namespace {

using Quor::Framework::LocalizationManager;

// Two owners of titles, each on an object of its own: one kept across scene loads, as the demo keeps
// its achievements, and a scene's own.
constexpr const char* TitlesScene = R"({"objects": [
  {"name": "Shared", "survivesLoads": true, "components": [{"type": "AchievementTitles", "settings": {"_noticeTextId": "unlocked", "_titles": [
    {"type": "AchievementTitle", "settings": {"achievement": "Achv1", "textId": "ach_student"}},
    {"type": "AchievementTitle", "settings": {"achievement": "Achv2", "textId": "ach_missing"}}]}}]},
  {"name": "Override", "components": [{"type": "AchievementTitles", "settings": {"_noticeTextId": "unlocked", "_titles": [
    {"type": "AchievementTitle", "settings": {"achievement": "Achv3", "textId": "ach_student"}}]}}]}]})";

class AchievementTitlesTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetConsoleEnabled(false);
        // The string table is static and outlives a fixture, so it is emptied before each test as
        // well as after it.
        LocalizationManager::Unload();
        std::istringstream table("Key,Character,Delay,English,French\n"
                                 "unlocked,,,Achievement unlocked,Succès débloqué\n"
                                 "ach_student,,,Bad student,Mauvais élève\n");
        ASSERT_TRUE(LocalizationManager::LoadLocalizationFile(&table));
        // A store of the test's own: ctest runs this fixture's tests at the same time, and an achievement
        // one of them unlocks must not be found already unlocked by another.
        world.App().prefsPath = testing::TempDir() + "achievement-titles-" +
                                testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite";
        // A store left by an earlier run would already hold the unlocks, so it goes before the
        // services start.
        std::remove(world.App().prefsPath.c_str());
        services.SetNoticeHandler([this](const std::string& notice) { notices.push_back(notice); });
        services.Initialize();
        ASSERT_NE(world.Scenes().LoadSceneFromText(TitlesScene, "titles.json", engine::LoadSceneMode::Single), nullptr);
        world.Tick();
    }
    void TearDown() override { LocalizationManager::Unload(); }

    // Members are built in this order: the log capture is there before the world, and the world
    // before the reference to its services.
    engine::LogCapture log;
    engine::World world;
    engine::GameServices& services = world.GetSystem<engine::GameServices>();
    std::vector<std::string> notices;
};

TEST_F(AchievementTitlesTest, TheNoticeNamesTheAchievementInTheCurrentLanguageInLaterScenes)
{
    // A single load drops the scene's own Override but keeps Shared, so the titles must come from
    // the surviving object.
    ASSERT_NE(world.Scenes().LoadSceneFromText(R"({"objects": []})", "next.json", engine::LoadSceneMode::Single), nullptr);
    world.Tick();
    ASSERT_EQ(world.FindObject("Override"), nullptr);
    services.UnlockAchievement("Achv1");
    // The text is looked up at the unlock, so the next two notices start in French. Achv2 has a
    // title whose key is not in the table; Achv9 has no title at all.
    ASSERT_TRUE(LocalizationManager::SetLanguage(1));
    services.UnlockAchievement("Achv2");
    services.UnlockAchievement("Achv9");
    EXPECT_EQ(notices, (std::vector<std::string>{"Achievement unlocked\nBad student", "Succès débloqué\nach_missing",
                                                 "Succès débloqué\nAchv9"}))
        << "a key without a text shows itself, an achievement without a title its identifier";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Achievement unlocked: Achv1")) << "the log keeps the identifier";
}

TEST_F(AchievementTitlesTest, TheTitlesEnabledLastAreUsedUntilTheyGo)
{
    engine::SceneObject& override = *world.FindObject("Override");
    // Override has a title for Achv3, which gives "Bad student".
    services.UnlockAchievement("Achv3");
    // With Override inactive, Shared answers again and supplies the title of Achv1.
    override.SetActive(false);
    services.UnlockAchievement("Achv1");
    // Override is now the one enabled last. It has no title for Achv2, and the titles of Shared
    // are not searched as well, so the notice shows the identifier.
    override.SetActive(true);
    services.UnlockAchievement("Achv2");
    world.Destroy(override);
    world.Destroy(*world.FindObject("Shared"));
    world.Tick();
    // With no titles left, the notice is one line with the identifier, without the table's text.
    services.UnlockAchievement("Achv4");
    EXPECT_EQ(notices, (std::vector<std::string>{"Achievement unlocked\nBad student", "Achievement unlocked\nBad student",
                                                 "Achievement unlocked\nAchv2", "Achievement unlocked: Achv4"}));
}

} // namespace
} // namespace localizationtest
