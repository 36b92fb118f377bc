/*
 * Drives volume actions through a Mixer machine in a headless world and checks where the volumes
 * end up: in the machine's variables for reads, on the playlist players for writes. An event
 * enters the state that holds the request, and reaching Done shows that its actions finished. The
 * variables that receive a volume start at -1, so one that was not written cannot be taken for a
 * real volume. The fixture writes the tracks and one stored bus volume before the scene loads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "TestWav.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/PlaylistPlayer.h"
#include "engine/state/StateMachine.h"
#include "engine/store/PersistentStore.h"

namespace actionstest {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::StateMachine;

// Two playlist players and a machine with a state per request, entered by global transitions.
constexpr const char* MixerScene = R"({"objects": [
  {"name": "Radio", "components": [{"type": "PlaylistPlayer", "settings": {"tracks": ["music/a.wav"]}}]},
  {"name": "Theme", "components": [{"type": "PlaylistPlayer", "settings": {"tracks": ["music/b.wav"]}}]},
  {"name": "Mixer", "components": [{"type": "StateMachine", "settings": {"name": "Mixer"}, "machine": {
    "variables": [{"name": "voice", "type": "float", "value": -1.0}, {"name": "ambience", "type": "float", "value": -1.0},
                  {"name": "master", "type": "float", "value": -1.0}, {"name": "level", "type": "float", "value": 0.5},
                  {"name": "unset", "type": "float", "value": -1.0}],
    "start": "Idle",
    "globalTransitions": {"READ": "Read", "RADIO": "Radio", "ALL": "All", "ONLY": "Only", "MASTER": "Master", "NONAME": "NoName"},
    "states": [
      {"name": "Idle"}, {"name": "Done"},
      {"name": "Read", "transitions": {"FINISHED": "Done"}, "actions": [
        {"type": "BusGetVolume", "settings": {"busName": "Voice", "volumeVar": {"var": "voice"}}},
        {"type": "BusGetVolume", "settings": {"busName": "Ambience", "volumeVar": {"var": "ambience"}}}]},
      {"name": "NoName", "transitions": {"FINISHED": "Done"}, "actions": [
        {"type": "BusGetVolume", "settings": {"volumeVar": {"var": "unset"}}}]},
      {"name": "Radio", "transitions": {"FINISHED": "Done"}, "actions": [
        {"type": "PlaylistControllerSetVolume", "settings": {"playlistControllerName": "Radio", "newVolume": 0.25}}]},
      {"name": "All", "actions": [
        {"type": "PlaylistControllerSetVolume", "settings": {"allPlaylistControllers": true, "newVolume": {"var": "level"},
                                                              "everyFrame": true}}]},
      {"name": "Only", "transitions": {"FINISHED": "Done"}, "actions": [
        {"type": "PlaylistControllerSetVolume", "settings": {"newVolume": 0.1}}]},
      {"name": "Master", "transitions": {"FINISHED": "Done"}, "actions": [
        {"type": "PlaylistGetVolume", "settings": {"volumeVar": {"var": "master"}}}]}
    ]}}]}
]})";

class VolumeActions : public ::testing::Test {
protected:
    VolumeActions()
    {
        engine::Log::SetConsoleEnabled(false);
        // Process id and test name together keep parallel runs out of each other's files; the
        // removal below clears what an interrupted run with the same name left behind.
        folder = fs::temp_directory_path() / ("quor-volume-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        testsupport::WriteWav(folder / "music" / "a.wav", 5.0);
        testsupport::WriteWav(folder / "music" / "b.wav", 5.0);
        world.App().headless = true;
        world.App().dataPath = folder.string();
        world.App().prefsPath = (folder / "prefs.sqlite").string();
        // Bus volumes are stored as whole thousandths: 400 here is read back as 0.4. Ambience gets
        // no entry, which makes it the bus that was never stored.
        world.GetSystem<engine::PersistentStore>().SetInt(engine::AudioManager::BusVolumeKey("Voice"), 400);
        EXPECT_NE(world.Scenes().LoadSceneFromText(MixerScene, "Mixer", engine::LoadSceneMode::Single), nullptr);
        world.Tick();
    }
    ~VolumeActions() override { fs::remove_all(folder); }

    StateMachine& Mixer() { return *StateMachine::Find(*world.FindObject("Mixer"), "Mixer"); }
    float Variable(const char* name) { return Mixer().FindVariable(name)->value.AsFloat(); }
    engine::PlaylistPlayer& Player(const char* name)
    {
        return *world.FindObject(name)->GetComponent<engine::PlaylistPlayer>();
    }

    fs::path folder;
    // Members are destroyed in reverse order, so the capture is in place before the world is built
    // and outlasts it.
    engine::LogCapture log;
    engine::World world;
};

TEST_F(VolumeActions, ABusReadsItsStoredVolumeAndOneNeverStoredReadsOne)
{
    Mixer().SendEvent("READ");
    EXPECT_EQ(Mixer().CurrentStateName(), "Done");
    EXPECT_FLOAT_EQ(Variable("voice"), 0.4f);
    EXPECT_FLOAT_EQ(Variable("ambience"), 1.0f);

    // With no busName set, the action logs an error and leaves its variable at -1, yet it still
    // finishes, so the machine moves on.
    Mixer().SendEvent("NONAME");
    EXPECT_EQ(Mixer().CurrentStateName(), "Done") << "an empty name still finishes";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "You must enter the Bus Name"));
    EXPECT_FLOAT_EQ(Variable("unset"), -1.0f);
}

TEST_F(VolumeActions, ANamedPlayerHearsItsNewVolumeAtOnce)
{
    ASSERT_EQ(Player("Radio").State(), engine::PlaylistState::Playing);
    // No Tick follows the event, so the player has to apply the volume within the call. Theme is
    // checked to show that the name limits the change to one player.
    Mixer().SendEvent("RADIO");
    EXPECT_FLOAT_EQ(Player("Radio").PlaylistVolume(), 0.25f);
    EXPECT_FLOAT_EQ(Player("Radio").AppliedVolume(), 0.25f) << "applied, not only stored";
    EXPECT_FLOAT_EQ(Player("Theme").AppliedVolume(), 1.0f);
}

TEST_F(VolumeActions, EveryFrameFollowsTheVariableOnEveryPlayer)
{
    Mixer().SendEvent("ALL");
    EXPECT_FLOAT_EQ(Player("Radio").AppliedVolume(), 0.5f);
    EXPECT_FLOAT_EQ(Player("Theme").AppliedVolume(), 0.5f);
    // All has no transition on FINISHED and its action runs every frame, so the variable's new
    // value arrives with the next Tick; the 0.5 before it was applied on entry.
    Mixer().SetVariable("level", engine::Value(0.75f));
    world.Tick();
    EXPECT_FLOAT_EQ(Player("Radio").AppliedVolume(), 0.75f);
    EXPECT_FLOAT_EQ(Player("Theme").AppliedVolume(), 0.75f);
}

TEST_F(VolumeActions, WithoutANameAndTwoPlayersNothingIsSetAndTheSceneIsTold)
{
    // With neither a name nor allPlaylistControllers, the action needs exactly one enabled player.
    // Two are enabled here, so both keep their 1.0 instead of taking 0.1, and the state still
    // finishes.
    Mixer().SendEvent("ONLY");
    EXPECT_EQ(Mixer().CurrentStateName(), "Done");
    EXPECT_FLOAT_EQ(Player("Radio").PlaylistVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Player("Theme").PlaylistVolume(), 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PlaylistControllerSetVolume in state 'Only' of state machine 'Mixer' "
                                                "on 'Mixer': no playlistControllerName, and 2 playlist players are "
                                                "enabled where one is needed; no volume is set (name the player)"));
}

TEST_F(VolumeActions, TheMasterPlaylistVolumeIsRead)
{
    // This volume is held by the AudioManager, not by a single player, so the action needs no
    // player name to read it.
    world.GetSystem<engine::AudioManager>().SetMasterPlaylistVolume(0.6f);
    Mixer().SendEvent("MASTER");
    EXPECT_FLOAT_EQ(Variable("master"), 0.6f);
}

} // namespace
} // namespace actionstest
