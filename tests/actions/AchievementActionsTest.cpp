/*
 * Drives state machines loaded from scene text with events, then reads back their current state,
 * their variables, the game services' record and the log. Start builds each world, and the worlds
 * of one test share a preferences folder, so a second world sees what the first one unlocked. The
 * log capture belongs to the fixture and gathers the messages of all worlds in a test until it is
 * cleared. Tests that expect silence compare the list of warnings with an empty one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/GameServices.h"
#include "engine/state/StateMachine.h"
#include "services/AchievementIds.h"

namespace actionstest {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::StateMachine;
using Quor::Framework::Mobile::AchievementIds;

// The start-up objects of a game that offers achievements on every platform, each component on an
// object of its own, and one scene machine that checks and unlocks the achievement named in `which`.
constexpr const char* AchievementScene = R"({"objects": [
  {"name": "PhoneAchievements", "components": [{"type": "MobileAchievemements"}]},
  {"name": "DesktopAchievements", "components": [{"type": "DesktopAchievements"}]},
  {"name": "Logic", "components": [{"type": "StateMachine", "settings": {"name": "Title"}, "machine": {
    "variables": [{"name": "which", "type": "string", "value": "achievement_bad_student"},
                  {"name": "earned", "type": "bool", "value": true}],
    "start": "Idle",
    "globalTransitions": {"UNLOCK": "Unlock", "CHECK": "Check"},
    "states": [
      {"name": "Idle"},
      {"name": "Unlock", "transitions": {"FINISHED": "Idle"}, "actions": [
        {"type": "UnlockSteamAchievement", "settings": {"_achievementId": {"var": "which"}}}]},
      {"name": "Check", "transitions": {"EARNED": "Earned", "NOT_EARNED": "NotEarned"}, "actions": [
        {"type": "CheckAchievement", "settings": {"_achievementId": {"var": "which"}, "isTrueEvent": "EARNED",
                                                   "isFalseEvent": "NOT_EARNED", "storeResult": {"var": "earned"}}}]},
      {"name": "Earned"},
      {"name": "NotEarned"}
    ]}}]}
]})";

// A world of its own per run, with the preferences of the test kept between runs.
class AchievementActions : public testing::Test {
protected:
    // The process id and the test's name make the folder its own for each test, so neither
    // parallel processes nor neighbouring tests share unlocked achievements.
    AchievementActions()
        : _folder(fs::temp_directory_path() / ("quor-achievement-actions-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        engine::Log::SetConsoleEnabled(false);
    }
    // A folder that does not exist is no error for remove_all, so a test that saved nothing ends
    // cleanly too.
    ~AchievementActions() override { fs::remove_all(_folder); }

    // Loads the scene into a new world that the caller owns; destroying that world ends the run,
    // while the preferences stay in the folder for the next one.
    std::unique_ptr<engine::World> Start(engine::Platform platform, const char* scene = AchievementScene)
    {
        auto world = std::make_unique<engine::World>();
        // These settings come before the load, so they are in place for whatever the scene's
        // components do when they are loaded and started.
        world->App().headless = true;
        world->App().platform = platform;
        world->App().prefsPath = (_folder / "prefs").string();
        EXPECT_NE(world->Scenes().LoadSceneFromText(scene, "Title", engine::LoadSceneMode::Single), nullptr);
        // Two frames have run when the test gets the world. The tests whose machines need no event
        // rely on this: they read the end state straight after Start.
        world->Tick();
        world->Tick();
        return world;
    }
    // Both lookups are dereferenced at once, so each scene given to Start must have an object
    // "Logic" with a machine "Title" before this is used.
    static StateMachine& Logic(engine::World& world) { return *StateMachine::Find(*world.FindObject("Logic"), "Title"); }
    // Reads the variable into which the scenes' CheckAchievement stores its result; the scene has
    // to declare it as a bool.
    static bool Earned(StateMachine& logic)
    {
        return logic.FindVariable("earned", engine::ValueType::Bool)->value.AsBool();
    }

    fs::path _folder;
    // Captures from before the constructor's body until the fixture is gone, so messages logged
    // while a scene loads are included.
    engine::LogCapture log;
};

TEST_F(AchievementActions, TheSameLogicUnlocksAndChecksOnEveryPlatformWithoutAWarning)
{
    const std::string id(AchievementIds::achievement_bad_student);
    for (engine::Platform platform : {engine::Platform::Desktop, engine::Platform::Android, engine::Platform::IOS}) {
        SCOPED_TRACE(static_cast<int>(platform));
        // The passes share one folder, so without this the unlock of the first platform would make
        // the opening check of the second one find the achievement earned. The log is cleared for
        // the same reason: the unlock message must come from this pass.
        fs::remove_all(_folder);
        log.Clear();
        auto world = Start(platform);
        StateMachine& logic = Logic(*world);

        // The event is handled within SendEvent, so the new state can be read without a tick.
        logic.SendEvent("CHECK");
        EXPECT_EQ(logic.CurrentStateName(), "NotEarned");
        // The scene starts `earned` as true, so false here proves that the check wrote its result
        // and did not merely leave the variable alone.
        EXPECT_FALSE(Earned(logic));

        // The unlock action finishes at once, and its FINISHED transition has already led back to
        // Idle when the call returns.
        logic.SendEvent("UNLOCK");
        EXPECT_EQ(logic.CurrentStateName(), "Idle");
        EXPECT_TRUE(world->GetSystem<engine::GameServices>().IsUnlocked(id)) << "the constant's name is resolved";
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Achievement unlocked: " + id));

        logic.SendEvent("CHECK");
        EXPECT_EQ(logic.CurrentStateName(), "Earned");
        EXPECT_TRUE(Earned(logic));
        EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{});
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{});
    }
}

TEST_F(AchievementActions, ACheckInALaterRunSeesWhatAnEarlierRunUnlockedByNameOrIdentifier)
{
    {
        // The inner block destroys this world before the later one starts, so the two never run
        // side by side on the same preferences.
        auto first = Start(engine::Platform::Desktop);
        Logic(*first).SendEvent("UNLOCK");
    }
    // No achievements component at all: the record is the game services' own.
    constexpr const char* TitleOnly = R"({"objects": [
      {"name": "Logic", "components": [{"type": "StateMachine", "settings": {"name": "Title"}, "machine": {
        "variables": [{"name": "which", "type": "string"}, {"name": "earned", "type": "bool"}],
        "start": "Idle", "globalTransitions": {"CHECK": "Check"},
        "states": [{"name": "Idle"},
          {"name": "Check", "transitions": {"EARNED": "Earned", "NOT_EARNED": "NotEarned"}, "actions": [
            {"type": "CheckAchievement", "settings": {"_achievementId": {"var": "which"}, "isTrueEvent": "EARNED",
                                                       "isFalseEvent": "NOT_EARNED", "storeResult": {"var": "earned"}}}]},
          {"name": "Earned"}, {"name": "NotEarned"}]}}]}]})";
    // Each case pairs the text put into `which` with the expected result. The name and the
    // identifier must find the same record, while another achievement and an empty text count as
    // not earned.
    const std::pair<std::string, bool> cases[] = {
        {"achievement_bad_student", true},
        {std::string(AchievementIds::achievement_bad_student), true},
        {"achievement_sharpshooter", false},
        {"", false},
    };
    auto later = Start(engine::Platform::Desktop, TitleOnly);
    StateMachine& logic = Logic(*later);
    // One machine serves all cases, since CHECK is a global transition and is taken from Earned
    // and NotEarned as well. The third case follows one that left `earned` true, so it also shows
    // that a negative check overwrites the variable.
    for (const auto& [which, earned] : cases) {
        SCOPED_TRACE(which);
        logic.SetVariable("which", engine::Value(which));
        logic.SendEvent("CHECK");
        EXPECT_EQ(logic.CurrentStateName(), earned ? "Earned" : "NotEarned");
        EXPECT_EQ(Earned(logic), earned);
    }
    // This covers the empty text too: asking about it is not worth a warning.
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{});
}

TEST_F(AchievementActions, ATitleStateShowsTheBadgeOfEachEarnedAchievement)
{
    {
        // The unlock happens on Android and the title scene below runs on Desktop, so the record
        // must not depend on the platform.
        auto first = Start(engine::Platform::Android);
        Logic(*first).SendEvent("UNLOCK");
    }
    // The actions run in order, so both checks have to stand before the SetActive actions that
    // read their variables. The badges start inactive, which means a visible one was switched on
    // by its check.
    constexpr const char* Title = R"({"objects": [
      {"name": "StudentBadge", "active": false, "components": [{"id": "student", "type": "SpriteRenderer"}]},
      {"name": "FriendsBadge", "active": false, "components": [{"id": "friends", "type": "SpriteRenderer"}]},
      {"name": "Logic", "components": [{"type": "StateMachine", "settings": {"name": "Title"}, "machine": {
        "variables": [{"name": "student", "type": "bool"}, {"name": "friends", "type": "bool"}],
        "states": [
          {"name": "Badges", "transitions": {"FINISHED": "Menu"}, "actions": [
            {"type": "CheckAchievement", "settings": {"_achievementId": "achievement_bad_student", "storeResult": {"var": "student"}}},
            {"type": "CheckAchievement", "settings": {"_achievementId": "achievement_lets_be_friends", "storeResult": {"var": "friends"}}},
            {"type": "SetActive", "settings": {"target": {"ref": "student"}, "activate": {"var": "student"}}},
            {"type": "SetActive", "settings": {"target": {"ref": "friends"}, "activate": {"var": "friends"}}}]},
          {"name": "Menu"}]}}]}]})";
    auto later = Start(engine::Platform::Desktop, Title);
    EXPECT_EQ(Logic(*later).CurrentStateName(), "Menu");
    std::map<std::string, bool> shown;
    // The search has to include inactive objects: the friends badge stays switched off and would
    // otherwise be missing from the map instead of showing false.
    for (auto* badge : later->FindComponents<engine::SpriteRenderer>(engine::SearchScope::LoadedScenes, true))
        shown[badge->Name()] = badge->GetSceneObject().ActiveSelf();
    EXPECT_EQ(shown, (std::map<std::string, bool>{{"FriendsBadge", false}, {"StudentBadge", true}}));
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{});
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{});
}

TEST_F(AchievementActions, WithNeitherComponentAnUnlockIsSkippedWithAWarningAndTheStateGoesOn)
{
    // The machine starts in Unlock, so the request is made during Start and the test sends no
    // event.
    constexpr const char* Bare = R"({"objects": [
      {"name": "Logic", "components": [{"type": "StateMachine", "settings": {"name": "Title"}, "machine": {
        "start": "Unlock", "states": [
          {"name": "Unlock", "transitions": {"FINISHED": "Done"}, "actions": [
            {"type": "UnlockSteamAchievement", "settings": {"_achievementId": "achievement_sharpshooter"}}]},
          {"name": "Done"}]}}]}]})";
    auto world = Start(engine::Platform::Desktop, Bare);
    // Done is reached through FINISHED alone, so the action has finished although nothing could
    // carry out the unlock.
    EXPECT_EQ(Logic(*world).CurrentStateName(), "Done");
    // Comparing the whole list also shows that the warning came exactly once.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"UnlockSteamAchievement in state 'Unlock' of machine 'Title' on 'Logic': no "
                                       "MobileAchievemements or DesktopAchievements component alive to unlock "
                                       "'achievement_sharpshooter'; the request is skipped"});
    // A skipped request must leave no trace in the services' record either.
    EXPECT_FALSE(world->GetSystem<engine::GameServices>().IsUnlocked(
        std::string(AchievementIds::achievement_sharpshooter)));
}

} // namespace
} // namespace actionstest
