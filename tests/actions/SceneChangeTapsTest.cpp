#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioManager.h"
#include "scene_flow/LoadingController.h"

namespace rendertest {
namespace {

using engine::LogLevel;
using engine::Vector2;

// RoomA and RoomB: a loading controller behind a fade, a pause controller, and four buttons in a
// row on the 64x48 screen: Pause, Resume, Restart (resume, then reload this room) and Next (load
// the other room).
constexpr Vector2 OverPause{8, 24};
constexpr Vector2 OverResume{24, 24};
constexpr Vector2 OverRestart{40, 24};
constexpr Vector2 OverNext{56, 24};

class SceneChangeTaps : public RenderFixture {
protected:
    SceneChangeTaps()
    {
        engine::Log::SetConsoleEnabled(false);
        world.App().headless = true;
        world.GetSystem<engine::AudioManager>().AddBus("Music");
        EXPECT_TRUE(world.Scenes().LoadBuildList(QUOR_ACTIONS_DATA "/scene-changes"));
        EXPECT_TRUE(world.Scenes().LoadScene("RoomA"));
        world.Tick();
    }

    void Tap(Vector2 at)
    {
        world.GetInput().Push({engine::PointerEvent::Kind::Down, 0, at});
        world.GetInput().Push({engine::PointerEvent::Kind::Up, 0, at});
        world.Tick();
    }
    std::string Active() { return world.ActiveScene()->Name(); }
    double RealNow() const { return world.GetTime().unscaledTime; }
    // Ticks until a newly loaded `scene` is the active scene, at most 10 s of real time.
    bool TickUntilScene(const std::string& scene)
    {
        const auto before = world.ActiveScene()->Handle();
        const auto arrived = [&] { return Active() == scene && world.ActiveScene()->Handle() != before; };
        const double start = RealNow();
        while (!arrived() && RealNow() - start < 10.0)
            world.Tick();
        return arrived();
    }
};

// The change asked first goes through; a request while it is under way is refused with a warning;
// and whatever was tapped, the next scene runs unpaused and can change scenes again.
TEST_F(SceneChangeTaps, EveryButtonTappedDuringEveryFadeOfASceneChangeLeavesScenesChangingAndTimeRunning)
{
    const std::pair<const char*, Vector2> buttons[] = {
        {"Pause", OverPause}, {"Resume", OverResume}, {"Restart", OverRestart}, {"Next", OverNext}};
    // Into the sprite's fade, the panel's fade in, the panel's fade out, and just before the new
    // scene is let in.
    const double moments[] = {0.5, 1.5, 2.5, 2.95};
    for (const double moment : moments)
        for (const auto& [button, at] : buttons) {
            SCOPED_TRACE(std::string(button) + " at " + std::to_string(moment) + " s");
            ASSERT_EQ(Active(), "RoomA");
            log.Clear();
            Tap(OverNext);
            const double asked = RealNow();
            while (RealNow() - asked < moment)
                world.Tick();
            ASSERT_EQ(Active(), "RoomA") << "still changing";
            Tap(at);
            EXPECT_TRUE(TickUntilScene("RoomB")) << "the change under way goes through";
            EXPECT_EQ(world.GetTime().timeScale, 1.0f) << "the new scene does not start paused";
            EXPECT_FALSE(world.GetSystem<engine::AudioManager>().IsBusPaused("Music"));
            if (std::string(button) == "Restart" || std::string(button) == "Next") {
                EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                         "LoadingController: the change to 'RoomB' is under way; the request for '" +
                                             std::string(button == std::string("Next") ? "RoomB" : "RoomA") +
                                             "' is ignored"))
                    << testing::PrintToString(log.Texts(LogLevel::Warning));
            }
            EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << testing::PrintToString(log.Texts(LogLevel::Error));
            Tap(OverNext);
            EXPECT_TRUE(TickUntilScene("RoomA")) << "and the next change happens too";
        }
}

// A load started in the background and never let in would hold back every load after it.
TEST_F(SceneChangeTaps, ABackgroundLoadNeverLetInIsDroppedForTheNextChange)
{
    auto& loading = *Quor::Framework::LoadingController::Instance();
    loading.Load("RoomB", engine::LoadSceneMode::Single, false);
    const auto waiting = loading.LastAsyncOperation();
    for (int frame = 0; frame < 30; ++frame)
        world.Tick();
    Tap(OverRestart);
    EXPECT_TRUE(TickUntilScene("RoomA")) << "the restart goes through";
    EXPECT_TRUE(waiting->Failed());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "LoadingController: the load of 'RoomB' was never let in; it is dropped "
                                                "for the load of 'RoomA'"))
        << testing::PrintToString(log.Texts(LogLevel::Warning));
    Tap(OverNext);
    EXPECT_TRUE(TickUntilScene("RoomB"));
}

} // namespace
} // namespace rendertest
