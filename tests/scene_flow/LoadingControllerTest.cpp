/*
 * Checks scene changes made through the LoadingController: sprite cover, loading panel, background
 * loads, failed loads and the reveal of the new scene. The tests ask for a load, tick the world
 * until a condition holds, and compare the real time that took with the expected fade lengths. A
 * load started without activation waits at progress 0.9 until it is let in, and a waiting load
 * also blocks the loads behind it. A single-mode load replaces the scene that holds the
 * controller, so objects must be looked up again after each change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIGroup.h"
#include "scene_flow/LoadingController.h"

namespace sceneflowtest {
namespace {

using engine::LoadSceneMode;
using Quor::Framework::LoadingController;

class Loading : public testing::Test {
protected:
    Loading()
    {
        engine::Log::SetConsoleEnabled(false);
        world.App().headless = true;
        EXPECT_TRUE(world.Scenes().LoadBuildList(QUOR_SCENE_FLOW_DATA));
        EXPECT_TRUE(world.Scenes().LoadScene("Start"));
        world.Tick();
    }

    LoadingController& Controller() { return *LoadingController::Instance(); }
    std::string ActiveScene() { return world.ActiveScene()->Name(); }
    // Unscaled time, so the measured durations also hold when the time scale is 0.
    float RealNow() const { return static_cast<float>(world.GetTime().unscaledTime); }
    // Ticks until `done` holds, at most 20 s; the real time it took.
    float TickUntil(const std::function<bool()>& done)
    {
        // The condition is tested before each tick, so a condition that already holds returns 0
        // without running a frame. On a timeout the result is about 20, which fails the duration
        // checks; callers that ignore the result must check the outcome themselves.
        const float start = RealNow();
        while (!done() && RealNow() - start < 20.0f)
            world.Tick();
        return RealNow() - start;
    }
    // Includes inactive objects, so the alpha can be read while the panel is switched off. It
    // still needs a loaded scene with a UIGroup.
    float PanelAlpha() { return world.FindComponent<engine::UIGroup>(engine::SearchScope::LoadedScenes, true)->Alpha(); }
    // The lookup by name does not find an object that is switched off, so null means hidden. The
    // tests use "Fade" in the same way.
    bool PanelShown() { return world.FindObject("LoadingPanel") != nullptr; }
    float FadeAlpha()
    {
        return world.FindComponent<engine::SpriteRenderer>(engine::SearchScope::LoadedScenes, true)->Alpha();
    }

    engine::World world;
    engine::LogCapture log;
};

TEST_F(Loading, TheInterfaceCoverFadesInWithTheSprite)
{
    Controller().Load(1, LoadSceneMode::Single, true);
    // The cover is found by name only once it is active, so one frame has to run before the lambda
    // below may dereference it.
    world.Tick();
    ASSERT_NE(world.FindObject("Cover"), nullptr) << "the cover's object is switched on as it starts";
    const auto coverAlpha = [&] { return world.FindObject("Cover")->GetComponent<engine::UIGroup>()->Alpha(); };
    TickUntil([&] { return FadeAlpha() >= 0.5f; });
    EXPECT_NEAR(coverAlpha(), FadeAlpha(), 0.02f) << "the interface darkens with the scene";
    TickUntil([&] { return FadeAlpha() == 1.0f; });
    EXPECT_EQ(coverAlpha(), 1.0f);
}

TEST_F(Loading, LoadAndActivateFadesTheSpriteThenShowsAndHidesThePanelBeforeTheNewSceneTakesOver)
{
    // Runs the same change at normal speed and paused; the fades must take equally long in both.
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        // The first round ends in Hall, whose single-mode load removed the controller, so the
        // second round has to go back to Start first.
        if (ActiveScene() != "Start") {
            world.SetTimeScale(1.0f);
            ASSERT_TRUE(world.Scenes().LoadScene("Start"));
            world.Tick();
        }
        world.SetTimeScale(timeScale);
        EXPECT_FALSE(Controller().ChangingScene());
        Controller().Load(1, LoadSceneMode::Single, true);
        EXPECT_TRUE(Controller().ChangingScene()) << "from the first fade on";

        const float covered = TickUntil([&] { return FadeAlpha() == 1.0f; });
        EXPECT_NEAR(covered, 1.0f, 0.05f) << "the sprite covers the screen in 1 s, paused or not";
        EXPECT_NE(world.FindObject("Fade"), nullptr) << "the sprite's object is switched on";

        const float panelUp = TickUntil([&] { return PanelShown() && PanelAlpha() == 1.0f; });
        EXPECT_NEAR(panelUp, 1.0f, 0.05f);
        EXPECT_EQ(ActiveScene(), "Start") << "the load waits at 0.9 behind the panel";

        float lastPanelAlpha = 1.0f;
        // The active scene is checked first because the panel is gone once Hall has taken over.
        // The alpha kept is thus the one from the last frame in Start, and its starting value of 1
        // fails the check below if it is never sampled.
        const float entered = TickUntil([&] {
            if (ActiveScene() == "Hall")
                return true;
            lastPanelAlpha = PanelAlpha();
            return false;
        });
        EXPECT_LT(lastPanelAlpha, 0.05f) << "the panel has faded out when the scene activates";
        // One second each for the sprite fading in, the panel fading in and the panel fading out
        // make 3.0; the upper limit allows 0.2 s for the frames in between.
        EXPECT_GE(covered + panelUp + entered, 3.0f);
        EXPECT_LT(covered + panelUp + entered, 3.2f);
        EXPECT_EQ(world.FindObject("HallObject") != nullptr, true);
        EXPECT_EQ(world.FindObject("LoadingController"), nullptr) << "a single-mode load unloads the controller's scene";
    }
}

TEST_F(Loading, ABackgroundLoadActivatedLaterFadesTheSpriteAndEntersWithoutShowingThePanel)
{
    // Both values of useFading are held to the same result: no panel, and the scene entered after
    // about one second.
    for (bool useFading : {true, false}) {
        SCOPED_TRACE(useFading);
        if (ActiveScene() != "Start") {
            ASSERT_TRUE(world.Scenes().LoadScene("Start"));
            world.Tick();
        }
        Controller().Load("Garden", LoadSceneMode::Single, false);
        ASSERT_NE(Controller().LastAsyncOperation(), nullptr);
        EXPECT_EQ(world.Scenes().BackgroundLoadingPriority(), engine::ThreadPriority::BelowNormal);
        // Five seconds of frames give the load ample time to reach 0.9 and show that it does not
        // activate by itself.
        for (int frame = 0; frame < 300; ++frame)
            world.Tick();
        EXPECT_EQ(ActiveScene(), "Start") << "a background load stays inactive until asked";
        EXPECT_FALSE(world.FindObject("Fade")) << "nothing is shown while it loads";
        EXPECT_FLOAT_EQ(Controller().LastAsyncOperation()->Progress(), 0.9f);

        Controller().ActivateLastAsyncOperation(useFading);
        bool panelSeen = false;
        const float entered = TickUntil([&] {
            // The panel counts only while Start is active, so nothing in the new scene can set the
            // flag.
            panelSeen = panelSeen || (ActiveScene() == "Start" && PanelShown());
            return ActiveScene() == "Garden";
        });
        EXPECT_FALSE(panelSeen);
        EXPECT_NEAR(entered, 1.0f, 0.05f) << "only the sprite's fade comes before the scene";
        EXPECT_NE(world.FindObject("GardenObject"), nullptr);
    }
}

TEST_F(Loading, ActivatingALoadThatIsNotReadyKeepsThePanelUpUntilItIs)
{
    // A held-back load holds back the loads after it, so Hall cannot reach 0.9 until Garden is let in.
    const auto slow = world.Scenes().LoadSceneAsync("Garden", LoadSceneMode::Additive);
    slow->SetAllowSceneActivation(false);
    Controller().Load("Hall", LoadSceneMode::Additive, false);
    // Asked for while Hall is still queued behind Garden, so the controller has to cover the
    // screen and wait.
    Controller().ActivateLastAsyncOperation(true);

    const float panelUp = TickUntil([&] { return PanelShown() && PanelAlpha() == 1.0f; });
    EXPECT_NEAR(panelUp, 2.0f, 0.05f) << "sprite in, then panel in";
    // Three more seconds, longer than the panel's one-second fade out, so a panel that did not
    // wait would be gone by the check.
    for (int frame = 0; frame < 180; ++frame)
        world.Tick();
    EXPECT_TRUE(PanelShown()) << "the panel stays up while the load is not ready";
    EXPECT_EQ(world.FindObject("HallObject"), nullptr);

    // Letting Garden in frees the queue: Hall becomes ready, and only then does the panel start
    // its one-second fade out.
    slow->SetAllowSceneActivation(true);
    const float entered = TickUntil([&] { return world.FindObject("HallObject") != nullptr; });
    EXPECT_FALSE(PanelShown()) << "the panel is switched off when the scene activates";
    EXPECT_NEAR(entered, 1.0f, 0.05f) << "the panel fades out, then the scene activates";
    EXPECT_NE(world.FindObject("LoadingController"), nullptr) << "an additive load keeps the controller's scene";
}

TEST_F(Loading, TheLastRequestDecidesBetweenNameAndIndex)
{
    struct Case {
        std::function<void()> requests;
        std::string loaded;
    };
    const Case cases[] = {
        {[&] { Controller().Load(2, LoadSceneMode::Additive, false); Controller().Load("Hall", LoadSceneMode::Additive, false); },
         "Hall"},
        {[&] { Controller().Load("Hall", LoadSceneMode::Additive, false); Controller().Load(2, LoadSceneMode::Additive, false); },
         "Garden"},
    };
    // No frame runs here. Load must record its operation at once, and the second request must
    // replace the first whether it came by name or by index; index 2 is Garden.
    for (const Case& c : cases) {
        c.requests();
        EXPECT_EQ(Controller().LastAsyncOperation()->SceneName(), c.loaded);
        EXPECT_EQ(Controller().LastAsyncOperation()->Mode(), LoadSceneMode::Additive);
    }
}

TEST_F(Loading, AnUnknownOrBrokenSceneEndsTheChangeInsteadOfWaitingForEver)
{
    // The engine reports both; the controller's routines end, and a later request still works.
    Controller().Load("Attic", LoadSceneMode::Single, true);
    EXPECT_EQ(Controller().LastAsyncOperation(), nullptr);
    Controller().Load("Broken", LoadSceneMode::Additive, false);
    Controller().ActivateLastAsyncOperation(true);
    // Waits for the panel as well as the operation, because the load can fail while the panel is
    // still on screen. The checks that follow catch a timeout.
    TickUntil([&] { return Controller().LastAsyncOperation()->IsDone() && !PanelShown(); });
    EXPECT_TRUE(Controller().LastAsyncOperation()->Failed());
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(ActiveScene(), "Start");

    // A full change after both failures shows that neither left the controller stuck in the middle
    // of a change.
    Controller().Load(1, LoadSceneMode::Single, true);
    TickUntil([&] { return ActiveScene() == "Hall"; });
    EXPECT_EQ(ActiveScene(), "Hall");
}

TEST_F(Loading, ActivatingBeforeAnyLoadShowsNothing)
{
    Controller().ActivateLastAsyncOperation(true);
    // Two seconds, twice the length of the sprite's fade, so a cover started by mistake would have
    // shown itself.
    for (int frame = 0; frame < 120; ++frame)
        world.Tick();
    EXPECT_EQ(world.FindObject("Fade"), nullptr);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(ActiveScene(), "Start");
}

TEST_F(Loading, AQuickGamesChangeFadesShortlySkipsThePanelForAReadySceneAndRevealsTheNewOne)
{
    ASSERT_TRUE(world.Scenes().LoadScene("Quick"));
    world.Tick(); // the scene is let in at the end of this frame and starts in the next
    world.Tick();
    // The first scene comes in from black too.
    EXPECT_GT(FadeAlpha(), 0.9f);
    EXPECT_NEAR(TickUntil([&] { return world.FindObject("Fade") == nullptr; }), 0.25f, 0.05f)
        << "the reveal ends with the cover switched off";

    Controller().Load("QuickHall", LoadSceneMode::Single, true);
    bool panelSeen = false;
    const float entered = TickUntil([&] {
        panelSeen = panelSeen || PanelShown();
        return ActiveScene() == "QuickHall";
    });
    EXPECT_FALSE(panelSeen) << "a scene read before the screen is covered needs no panel";
    EXPECT_NEAR(entered, 0.25f, 0.05f);
    // The new scene's own controller does the reveal, so it gets one frame to start before its
    // cover is measured.
    world.Tick();
    EXPECT_GT(FadeAlpha(), 0.9f) << "the new scene starts as black as the last one ended";
    const float revealed = TickUntil([&] { return world.FindObject("Fade") == nullptr; });
    EXPECT_NEAR(revealed, 0.25f, 0.05f);
    EXPECT_LT(entered + revealed, 0.6f) << "half a second from the request to the scene in full view";
}

TEST_F(Loading, AChangeAskedForDuringTheRevealCoversTheSceneAgain)
{
    ASSERT_TRUE(world.Scenes().LoadScene("Quick"));
    for (int frame = 0; frame < 3; ++frame)
        world.Tick();
    const float during = FadeAlpha();
    // Makes sure the reveal has begun; with a full cover the test below would prove nothing.
    ASSERT_LT(during, 1.0f);
    Controller().Load("QuickHall", LoadSceneMode::Single, true);
    float lowest = during;
    TickUntil([&] {
        // Stops before reading the alpha once QuickHall is active, because its own reveal lowers
        // the cover and would spoil the minimum.
        if (ActiveScene() == "QuickHall")
            return true;
        lowest = std::min(lowest, FadeAlpha());
        return false;
    });
    EXPECT_GE(lowest, during - 0.001f) << "the reveal stops pulling the cover away";
    EXPECT_EQ(ActiveScene(), "QuickHall");
}

TEST_F(Loading, ABackgroundLoadWhoseControllerIsDestroyedIsDroppedAndLaterScenesStillLoad)
{
    Controller().Load("Hall", LoadSceneMode::Additive, false);
    // Held weakly so that the test does not keep the operation alive after its controller is gone.
    // The lock may be dereferenced only while the controller still exists.
    const std::weak_ptr<engine::AsyncOperation> held = Controller().LastAsyncOperation();
    TickUntil([&] { return held.lock()->Progress() == 0.9f; });
    ASSERT_EQ(held.lock()->Progress(), 0.9f) << "the load waits to be let in";

    world.Destroy(*world.FindObject("LoadingController"));
    // Runs a frame after the controller is destroyed and before the next load is asked for.
    world.Tick();
    ASSERT_TRUE(world.Scenes().LoadScene("Garden"));
    TickUntil([&] { return ActiveScene() == "Garden"; });

    EXPECT_EQ(ActiveScene(), "Garden") << "the orphaned load no longer holds back the loads after it";
    EXPECT_EQ(world.FindObject("HallObject"), nullptr) << "nothing let the held-back scene in";
    EXPECT_FALSE(world.Scenes().HasPendingLoads());
    const auto warnings = log.Texts(engine::LogLevel::Warning);
    // Counts only the warnings that name Hall, so an unrelated warning does not fail the test but
    // a repeated one for the dropped scene does.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& text) { return text.find("'Hall'") != std::string::npos; }),
              1)
        << "one warning names the dropped scene";
}

} // namespace
} // namespace sceneflowtest
