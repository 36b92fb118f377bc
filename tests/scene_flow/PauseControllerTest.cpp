/*
 * Loads one scene holding two playlists, a subtitle, a shake, an interaction controller and a
 * pause panel, then toggles the pause controller and checks what happens to each of them. The
 * tests reach these parts through class-wide `Instance()` calls or by object name in the fixture's
 * world, so the scene must be loaded before any helper is used. Game time moves when a test calls
 * `Ticks`, which lets a check made straight after a toggle show what the call did by itself. A
 * last test leaves the fixture out and pauses a bare world that holds nothing but the pause
 * controller.
 */
#include <gtest/gtest.h>

#include "LocalizedSceneTest.h"
#include "TestWav.h"
#include "effects/ShakePostEffectController.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/PlaylistPlayer.h"
#include "engine/ui/UIGroup.h"
#include "interaction/InteractionController.h"
#include "localization/SpeechController.h"
#include "scene_flow/PauseController.h"

namespace sceneflowtest {
namespace {

using engine::PlaylistPlayer;
using engine::PlaylistState;
using Quor::Framework::InteractionController;
using Quor::Framework::PauseController;
using Quor::Framework::ShakePostEffectController;
using Quor::Framework::SpeechController;

// Its constructor loads the whole scene, so each test starts with the "Playing" playlist running
// and the pause panel hidden.
class Pausing : public testsupport::LocalizedSceneTest {
protected:
    // The second argument is the speech table: a header row and one line whose key, `hello`, is
    // what the first test passes to `PlaySpeech`.
    Pausing() : LocalizedSceneTest("quor-pause", "Key,Character,Delay,English\nhello,Narrator,0,Hello there\n")
    {
        // The sound file and the buses come before `LoadScene`, because the "Playing" playlist
        // names this file and starts by itself once the scene is loaded.
        testsupport::WriteWav(_folder / "music" / "theme.wav", 30.0, 22050, 0.0);
        Audio().AddBus("Music");
        Audio().AddBus("Voices");
        // Components are wired by `id`: a `ref` must match an `id` in the same text, as
        // `pausePanel` does. The two playlists share a track and differ in `playOnStart`, so
        // "Silent" shows what pausing does to a playlist that never ran. The panel starts
        // inactive, so that it becomes visible through the pause alone.
        const std::string scene = R"({"objects": [
            {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "Canvas", "components": [{"type": "UICanvas"}], "children": [
              {"name": "Panel", "components": [{"id": "group", "type": "UIGroup"}], "children": [
                {"name": "Subtitle", "components": [{"id": "text", "type": "UIText"}]}]},
              {"id": "pausePanel", "name": "PauseMenu", "active": false}]},
            {"name": "Speech", "components": [{"type": "SpeechController", "settings": {
              "_speechGroup": {"ref": "group"}, "_textUI": {"ref": "text"}}}]},
            {"name": "Shake", "components": [{"type": "ShakePostEffectController"}]},
            {"name": "Interaction", "components": [{"type": "InteractionController"}]},
            {"name": "Playing", "components": [{"type": "PlaylistPlayer",
              "settings": {"tracks": ["music/theme.wav"], "playOnStart": true}}]},
            {"name": "Silent", "components": [{"type": "PlaylistPlayer",
              "settings": {"tracks": ["music/theme.wav"], "playOnStart": false}}]},
            {"name": "Pause", "components": [{"type": "PauseController",
              "settings": {"_pausePanel": {"ref": "pausePanel"}, "_audioBusNames": ["Music", "Voices"]}}]}]})";
        LoadScene(scene, "Hall");
    }

    engine::AudioManager& Audio() { return world.GetSystem<engine::AudioManager>(); }
    PauseController& Controller() { return *PauseController::Instance(); }
    // Both lookups are dereferenced unchecked, so the name must belong to an active object in the
    // scene that carries a `PlaylistPlayer`.
    PlaylistPlayer& Player(std::string_view name) { return *world.FindObject(name)->GetComponent<PlaylistPlayer>(); }
    float SubtitleAlpha() { return world.FindObject("Panel")->GetComponent<engine::UIGroup>()->Alpha(); }
};

TEST_F(Pausing, PausingFreezesAudioSubtitleShakeInteractionAndTimeAndResumingGivesEachBack)
{
    ASSERT_EQ(Player("Playing").State(), PlaylistState::Playing);
    bool spoken = false;
    // The callback sets `spoken` when the line has run out, which tells a line that is merely
    // hidden from one that has finished.
    SpeechController::Instance()->PlaySpeech("hello", [&] { spoken = true; });
    ShakePostEffectController::Instance()->Shake(50.0f, 0.0f, 0.0f);
    Ticks(30);
    ASSERT_EQ(SubtitleAlpha(), 1.0f);
    // Kept so that the resume can be held to this exact value. No tick runs between the resume and
    // the later comparison, so the shake has no time to move on.
    const float intensity = ShakePostEffectController::Instance()->Intensity();
    ASSERT_GT(intensity, 0.0f);

    Controller().OnTogglePause(true);
    // Long enough to prove the freeze: the same 600 ticks after the resume are enough for the line
    // to end, so `spoken` would be true here if its timing had gone on.
    Ticks(600);
    EXPECT_EQ(world.GetTime().timeScale, 0.0f);
    EXPECT_EQ(Player("Playing").State(), PlaylistState::Paused);
    EXPECT_EQ(Player("Silent").State(), PlaylistState::Stopped);
    for (const char* bus : {"Music", "Voices"}) {
        EXPECT_TRUE(Audio().IsBusMuted(bus)) << bus;
        EXPECT_TRUE(Audio().IsBusPaused(bus)) << bus;
    }
    EXPECT_EQ(SubtitleAlpha(), 0.0f);
    EXPECT_FALSE(spoken) << "the line's timing stops with the time scale";
    EXPECT_EQ(ShakePostEffectController::Instance()->Intensity(), 0.0f);
    EXPECT_TRUE(InteractionController::Instance()->Stopped());
    // `FindObject` passes over inactive objects, so a non-null result means the panel is shown.
    // The null expected after the resume means it is hidden again.
    EXPECT_NE(world.FindObject("PauseMenu"), nullptr);

    Controller().OnTogglePause(false);
    // These checks follow the call without a tick between, so the resume must restore everything
    // before it returns.
    EXPECT_EQ(world.GetTime().timeScale, 1.0f);
    EXPECT_EQ(Player("Playing").State(), PlaylistState::Playing);
    EXPECT_EQ(Player("Silent").State(), PlaylistState::Stopped) << "a playlist that was not playing stays so";
    for (const char* bus : {"Music", "Voices"}) {
        EXPECT_FALSE(Audio().IsBusMuted(bus)) << bus;
        EXPECT_FALSE(Audio().IsBusPaused(bus)) << bus;
    }
    EXPECT_EQ(SubtitleAlpha(), 1.0f);
    EXPECT_EQ(ShakePostEffectController::Instance()->Intensity(), intensity);
    EXPECT_FALSE(InteractionController::Instance()->Stopped());
    EXPECT_EQ(world.FindObject("PauseMenu"), nullptr);
    Ticks(600);
    EXPECT_TRUE(spoken) << "the line runs out after the resume";
}

// At the second call the playlist is already paused, so a record of running playlists rebuilt at
// that moment would be empty and the single resume would start nothing.
TEST_F(Pausing, PausingTwiceNeedsOneResume)
{
    Controller().OnTogglePause(true);
    Controller().OnTogglePause(true);
    Controller().OnTogglePause(false);
    EXPECT_FALSE(Controller().InGUIPause());
    EXPECT_EQ(world.GetTime().timeScale, 1.0f);
    EXPECT_EQ(Player("Playing").State(), PlaylistState::Playing) << "the second pause did not forget the playlist";
}

// A restart differs from a resume: time runs and the pause flag clears, but the playlist and the
// "Music" bus stay paused. The later `Unpause` shows that the record of what to resume is gone
// too.
TEST_F(Pausing, RestartRunsTimeAgainAndLeavesThePausedPlaylistsPaused)
{
    Controller().OnTogglePause(true);
    Controller().Restart();
    EXPECT_FALSE(Controller().InGUIPause());
    EXPECT_EQ(world.GetTime().timeScale, 1.0f);
    EXPECT_EQ(Player("Playing").State(), PlaylistState::Paused);
    EXPECT_TRUE(Audio().IsBusPaused("Music"));
    Controller().Unpause();
    EXPECT_EQ(Player("Playing").State(), PlaylistState::Paused) << "a restart forgets the paused playlists";
}

TEST(PausingAlone, ASceneWithoutSpeechShakeOrInteractionControllersStillPausesAndResumesTime)
{
    engine::Log::SetConsoleEnabled(false);
    engine::World world;
    world.App().headless = true;
    // The scene holds the pause controller alone and names a bus that nobody added, so both calls
    // must cope with the absent controllers and with an unknown bus.
    ASSERT_NE(world.Scenes().LoadSceneFromText(R"({"objects": [{"name": "Pause", "components": [
        {"type": "PauseController", "settings": {"_audioBusNames": ["Unknown"]}}]}]})",
                                               "Menu", engine::LoadSceneMode::Single),
              nullptr);
    world.Tick();
    PauseController::Instance()->OnTogglePause(true);
    world.Tick();
    EXPECT_EQ(world.GetTime().timeScale, 0.0f);
    PauseController::Instance()->OnTogglePause(false);
    world.Tick();
    EXPECT_EQ(world.GetTime().timeScale, 1.0f);
}

} // namespace
} // namespace sceneflowtest
