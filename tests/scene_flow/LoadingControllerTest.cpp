#include <gtest/gtest.h>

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
    float RealNow() const { return static_cast<float>(world.GetTime().unscaledTime); }
    // Ticks until `done` holds, at most 20 s; the real time it took.
    float TickUntil(const std::function<bool()>& done)
    {
        const float start = RealNow();
        while (!done() && RealNow() - start < 20.0f)
            world.Tick();
        return RealNow() - start;
    }
    float PanelAlpha() { return world.FindComponent<engine::UIGroup>(engine::SearchScope::LoadedScenes, true)->Alpha(); }
    bool PanelShown() { return world.FindObject("LoadingPanel") != nullptr; }
    float FadeAlpha()
    {
        return world.FindComponent<engine::SpriteRenderer>(engine::SearchScope::LoadedScenes, true)->Alpha();
    }

    engine::World world;
    engine::LogCapture log;
};

TEST_F(Loading, LoadAndActivateFadesTheSpriteThenShowsAndHidesThePanelBeforeTheNewSceneTakesOver)
{
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        if (ActiveScene() != "Start") {
            world.SetTimeScale(1.0f);
            ASSERT_TRUE(world.Scenes().LoadScene("Start"));
            world.Tick();
        }
        world.SetTimeScale(timeScale);
        Controller().Load(1, LoadSceneMode::Single, true);

        const float covered = TickUntil([&] { return FadeAlpha() == 1.0f; });
        EXPECT_NEAR(covered, 1.0f, 0.05f) << "the sprite covers the screen in 1 s, paused or not";
        EXPECT_NE(world.FindObject("Fade"), nullptr) << "the sprite's object is switched on";

        const float panelUp = TickUntil([&] { return PanelShown() && PanelAlpha() == 1.0f; });
        EXPECT_NEAR(panelUp, 1.0f, 0.05f);
        EXPECT_EQ(ActiveScene(), "Start") << "the load waits at 0.9 behind the panel";

        float lastPanelAlpha = 1.0f;
        const float entered = TickUntil([&] {
            if (ActiveScene() == "Hall")
                return true;
            lastPanelAlpha = PanelAlpha();
            return false;
        });
        EXPECT_LT(lastPanelAlpha, 0.05f) << "the panel has faded out when the scene activates";
        EXPECT_GE(covered + panelUp + entered, 3.0f);
        EXPECT_LT(covered + panelUp + entered, 3.2f);
        EXPECT_EQ(world.FindObject("HallObject") != nullptr, true);
        EXPECT_EQ(world.FindObject("LoadingController"), nullptr) << "a single-mode load unloads the controller's scene";
    }
}

TEST_F(Loading, ABackgroundLoadActivatedLaterFadesTheSpriteAndEntersWithoutShowingThePanel)
{
    for (bool useFading : {true, false}) {
        SCOPED_TRACE(useFading);
        if (ActiveScene() != "Start") {
            ASSERT_TRUE(world.Scenes().LoadScene("Start"));
            world.Tick();
        }
        Controller().Load("Garden", LoadSceneMode::Single, false);
        ASSERT_NE(Controller().LastAsyncOperation(), nullptr);
        EXPECT_EQ(world.Scenes().BackgroundLoadingPriority(), engine::ThreadPriority::BelowNormal);
        for (int frame = 0; frame < 300; ++frame)
            world.Tick();
        EXPECT_EQ(ActiveScene(), "Start") << "a background load stays inactive until asked";
        EXPECT_FALSE(world.FindObject("Fade")) << "nothing is shown while it loads";
        EXPECT_FLOAT_EQ(Controller().LastAsyncOperation()->Progress(), 0.9f);

        Controller().ActivateLastAsyncOperation(useFading);
        bool panelSeen = false;
        const float entered = TickUntil([&] {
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
    Controller().Load("Garden", LoadSceneMode::Additive, false);
    const auto slow = Controller().LastAsyncOperation();
    Controller().Load("Hall", LoadSceneMode::Additive, false);
    Controller().ActivateLastAsyncOperation(true);

    const float panelUp = TickUntil([&] { return PanelShown() && PanelAlpha() == 1.0f; });
    EXPECT_NEAR(panelUp, 2.0f, 0.05f) << "sprite in, then panel in";
    for (int frame = 0; frame < 180; ++frame)
        world.Tick();
    EXPECT_TRUE(PanelShown()) << "the panel stays up while the load is not ready";
    EXPECT_EQ(world.FindObject("HallObject"), nullptr);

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
    TickUntil([&] { return Controller().LastAsyncOperation()->IsDone() && !PanelShown(); });
    EXPECT_TRUE(Controller().LastAsyncOperation()->Failed());
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(ActiveScene(), "Start");

    Controller().Load(1, LoadSceneMode::Single, true);
    TickUntil([&] { return ActiveScene() == "Hall"; });
    EXPECT_EQ(ActiveScene(), "Hall");
}

TEST_F(Loading, ActivatingBeforeAnyLoadShowsNothing)
{
    Controller().ActivateLastAsyncOperation(true);
    for (int frame = 0; frame < 120; ++frame)
        world.Tick();
    EXPECT_EQ(world.FindObject("Fade"), nullptr);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(ActiveScene(), "Start");
}

} // namespace
} // namespace sceneflowtest
