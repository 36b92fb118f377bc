/*
 * Checks what the pause menu does to running fades: a fade on game time stands still and later
 * finishes, while one on real time carries on. An event sends the Logic state machine into a state
 * whose action runs the fade, and FINISHED moves it on when the fade ends. Both tests therefore
 * check the alpha and the state name together. Time passes only through Ticks, where 60 frames
 * make up one second.
 */
#include <gtest/gtest.h>

#include "effects/SpriteFadingController.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/state/StateMachine.h"
#include "engine/ui/UIGroup.h"
#include "scene_flow/PauseController.h"

namespace sceneflowtest {
namespace {

using Quor::Framework::PauseController;

// A door that fades out on game time and a caption that fades in on real time, with the pause menu.
constexpr const char* PausedFadeScene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Fader", "components": [{"type": "SpriteFadingController"}]},
  {"name": "Door", "components": [{"id": "door", "type": "SpriteRenderer"}]},
  {"name": "Canvas", "components": [{"type": "UICanvas"}], "children": [
    {"name": "Caption", "active": false, "components": [{"id": "caption", "type": "UIGroup"}]},
    {"id": "pausePanel", "name": "PauseMenu", "active": false}]},
  {"name": "Pause", "components": [{"type": "PauseController", "settings": {"_pausePanel": {"ref": "pausePanel"}}}]},
  {"name": "Logic", "components": [{"type": "StateMachine", "machine": {
    "globalTransitions": {"OPEN": "Open", "TITLE": "Title"},
    "states": [
      {"name": "Idle"},
      {"name": "Open", "transitions": {"FINISHED": "Opened"}, "actions": [
        {"type": "SpriteFade", "settings": {"sprite": {"ref": "door"}, "type": "OUT", "duration": 1}}]},
      {"name": "Title", "transitions": {"FINISHED": "Titled"}, "actions": [
        {"type": "UIGroupFadeIn", "settings": {"groupObj": {"ref": "caption"}, "time": 1, "realTime": true}}]},
      {"name": "Opened"},
      {"name": "Titled"}]}}]}
]})";

class FadeWhilePaused : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(world.Scenes().LoadSceneFromText(PausedFadeScene, "paused-fade.json", engine::LoadSceneMode::Single), nullptr);
        world.Tick();
    }

    engine::StateMachine& Logic() { return *engine::StateMachine::Find(*world.FindObject("Logic"), ""); }
    // The search includes inactive objects because the door's object is switched off when its fade
    // ends, and the alpha is still read after that.
    engine::SpriteRenderer& Door() { return *world.FindComponent<engine::SpriteRenderer>(engine::SearchScope::LoadedScenes, true); }
    float DoorAlpha() { return Door().GetColor().a; }
    void Ticks(int frames)
    {
        for (int i = 0; i < frames; ++i)
            world.Tick();
    }

    engine::World world;
};

TEST_F(FadeWhilePaused, AGameTimeFadeHoldsWhileThePauseMenuIsUpAndStillEndsExactlyOnItsEndValue)
{
    Logic().SendEvent("OPEN");
    // Thirty frames are half of the one-second fade, so the alpha should be near 0.5. The
    // tolerance of 0.02 leaves room for about one frame's step of 1/60.
    Ticks(30);
    PauseController::Instance()->OnTogglePause(true);
    ASSERT_EQ(world.GetTime().timeScale, 0.0f);
    const float held = DoorAlpha();
    EXPECT_NEAR(held, 0.5f, 0.02f);
    // Ten seconds of frames, far longer than the rest of the fade, must not move the alpha at all,
    // hence the exact comparison.
    Ticks(600);
    EXPECT_EQ(DoorAlpha(), held);
    EXPECT_EQ(Logic().CurrentStateName(), "Open");

    PauseController::Instance()->OnTogglePause(false);
    // Thirty frames are left of the sixty; the extra one gives the fade room to finish and the
    // state machine to move on.
    Ticks(31);
    EXPECT_EQ(DoorAlpha(), 0.0f);
    EXPECT_FALSE(Door().GetSceneObject().ActiveSelf());
    EXPECT_EQ(Logic().CurrentStateName(), "Opened");
}

TEST_F(FadeWhilePaused, ARealTimeFadeRunsOnUnderThePauseMenuToItsEndValue)
{
    // Paused before the event is sent, so the fade both starts and ends at time scale 0.
    PauseController::Instance()->OnTogglePause(true);
    Logic().SendEvent("TITLE");
    Ticks(60);
    EXPECT_EQ(world.FindComponent<engine::UIGroup>(engine::SearchScope::LoadedScenes, true)->Alpha(), 1.0f);
    EXPECT_EQ(Logic().CurrentStateName(), "Titled");
}

} // namespace
} // namespace sceneflowtest
