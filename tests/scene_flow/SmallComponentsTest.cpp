/*
 * Tests two small components, a save icon and a video starter, in headless worlds built from scene
 * text. The fixture gives each test its own data folder with a short clip, and its `Open` loads a
 * scene and runs the first tick. From there the tests drive time by hand with `Ticks` and read the
 * results from neighbouring components: the icon's animator, the video player and the image.
 * Changing the time scale or an object's active state decides when a component gets to act.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "../engine/video/GifWriter.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/ui/UIRawImage.h"
#include "engine/video/VideoPlayer.h"
#include "scene_flow/SaveIcon.h"
#include "scene_flow/StreamVideo.h"

namespace sceneflowtest {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using Quor::Framework::SaveIcon;

// Member order matters: `world` and `log` exist before the constructor body runs, and the
// destructor body removes the folder while both are still alive.
class SmallComponents : public testing::Test {
protected:
    SmallComponents()
    {
        engine::Log::SetConsoleEnabled(false);
        // The process id and the test's name make the folder unique, so tests running side by side
        // do not delete each other's clip.
        _folder = fs::temp_directory_path() / ("quor-small-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_folder / "videos");
        // The clip's place under `dataPath` must match the `videos/intro.gif` of the video scene.
        // `EXPECT_TRUE` is used because the `ASSERT` macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(videotest::WriteSolidGif((_folder / "videos" / "intro.gif").string(), 8, 4, {{engine::Color{1, 0, 0, 1}, 10}, {engine::Color{0, 0, 1, 1}, 10}}));
        world.App().headless = true;
        world.App().dataPath = _folder.string();
    }
    ~SmallComponents() override { fs::remove_all(_folder); }

    void Open(const std::string& scene)
    {
        // A failed `ASSERT` leaves `Open` but not the calling test, which then goes on with no
        // scene loaded.
        ASSERT_NE(world.Scenes().LoadSceneFromText(scene, "Room", engine::LoadSceneMode::Single), nullptr);
        world.Tick();
    }
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            world.Tick();
    }

    fs::path _folder;
    engine::World world;
    engine::LogCapture log;
};

constexpr const char* IconScene = R"({"assets": [
    {"id": "iconController", "type": "AnimatorController", "controller": {
      "parameters": [{"name": "Counter", "type": "Int"}], "states": [{"name": "Spin"}]}}],
  "objects": [{"name": "SaveIcon", "components": [
    {"type": "Animator", "settings": {"controller": {"ref": "iconController"}}}, {"type": "SaveIcon"}]}]})";

TEST_F(SmallComponents, TheSaveIconCountsItsTwoStepsThenHidesAndStartsOverWhenShownAgain)
{
    Open(IconScene);
    engine::SceneObject& object = *world.FindObject("SaveIcon");
    SaveIcon& icon = *object.GetComponent<SaveIcon>();
    engine::Animator& animation = *object.GetComponent<engine::Animator>();
    // The second round repeats the same checks to prove that showing the icon again puts the
    // counter back to 0. Each round goes 0, 1, hidden.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(animation.GetInteger("Counter"), 0);
        icon.IncrementAnimationCounter();
        EXPECT_EQ(animation.GetInteger("Counter"), 1);
        EXPECT_TRUE(object.ActiveSelf());
        icon.IncrementAnimationCounter();
        EXPECT_FALSE(object.ActiveSelf());
        EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"Counter : 0", "Counter : 1"}));
        // Cleared before the icon is shown again, so whatever the next round logs is compared on
        // its own.
        log.Clear();
        object.SetActive(true);
        world.Tick();
    }
}

// `streamActive` is spliced in as a JSON literal. With `false`, the `StreamVideo` object does
// nothing until a test activates it. `playOnAwake` is off, so the player does not start by itself.
std::string VideoScene(bool streamActive)
{
    return std::string(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "UICanvas"}], "children": [
        {"name": "Screen", "components": [{"id": "image", "type": "UIRawImage"}]}]},
      {"name": "Player", "components": [{"id": "player", "type": "VideoPlayer",
        "settings": {"clip": "videos/intro.gif", "playOnAwake": false}}]},
      {"name": "Stream", "active": )") + (streamActive ? "true" : "false") + R"(, "components": [{"type": "StreamVideo",
        "settings": {"_image": {"ref": "image"}, "_player": {"ref": "player"}}}]}]})";
}

TEST_F(SmallComponents, AVideoThatIsNotReadyAtTheFirstCheckPlaysAtTheNextCheckASecondLaterAndPausedTimeHoldsTheChecks)
{
    // Stopped before the scene opens, so the first check finds an unprepared player and the wait
    // for the second cannot advance. Preparing does not depend on game time, so after 120 ticks
    // the player is ready yet still idle.
    world.SetTimeScale(0.0f);
    Open(VideoScene(true));
    auto& player = *world.FindObject("Player")->GetComponent<engine::VideoPlayer>();
    auto& image = *world.FindObject("Screen")->GetComponent<engine::UIRawImage>();
    Ticks(120);
    EXPECT_TRUE(player.IsPrepared());
    EXPECT_FALSE(player.IsPlaying()) << "the checks wait on game time";

    world.SetTimeScale(1.0f);
    // After 58 ticks the second is not yet over, and after 61 it is. The gap of three leaves room
    // for rounding in the summed tick times.
    Ticks(58);
    EXPECT_FALSE(player.IsPlaying());
    Ticks(3);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(image.GetTexture(), player.GetTexture());
}

TEST_F(SmallComponents, AVideoPreparedAtTheFirstCheckPlaysWithoutWaiting)
{
    Open(VideoScene(false));
    auto& player = *world.FindObject("Player")->GetComponent<engine::VideoPlayer>();
    // The stream object is still inactive, so the player can finish preparing before the first
    // check is made.
    player.Prepare();
    Ticks(2);
    ASSERT_TRUE(player.IsPrepared());
    // The `true` includes inactive objects in the search, which is needed because the stream
    // object is still switched off. The single tick that follows leaves no room for a one-second
    // wait.
    world.FindComponent<Quor::Framework::StreamVideo>(engine::SearchScope::LoadedScenes, true)->GetSceneObject().SetActive(true);
    world.Tick();
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(world.FindObject("Screen")->GetComponent<engine::UIRawImage>()->GetTexture(), player.GetTexture());
}

} // namespace
} // namespace sceneflowtest
