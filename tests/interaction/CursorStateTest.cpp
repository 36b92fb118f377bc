/*
 * Checks what a cursor state request does to the controller and to the scene objects wired to it.
 * A table of cases loads the same scene, brings the controller into a starting state, sends one
 * request and compares flags, animator, fade, raycaster and arrows, then taps the door to see
 * whether input still gets through. Separate tests cover a repeated request, a scene with some or
 * none of the optional parts, the confined pointer and a stopped controller.
 */
#include <gtest/gtest.h>

#include <vector>

#include "InteractionTestKit.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/render/Cursor.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIRaycaster.h"

namespace interactiontest {
namespace {

using Quor::Framework::CursorState;

// A controller with everything SetCursorState touches: the "disabled" mark, the black bands'
// animator with its "Show" flag, the pause button's group on a canvas whose raycaster takes the
// pointer, and two navigation arrows, one in view and one far outside it.
std::string CursorScene()
{
    // The controller's settings, in the last argument, refer to objects by the ids given here, so
    // the two must change together. The door sits at the origin, where the tests tap, and sends
    // "TAP" to the logic.
    return SceneJson(
        LogicJson() + ",\n" +
            HotspotJson("door", "Door", 0, 0, 0, R"("_fsmController": {"ref": "logic"}, "_activationEvent": "TAP")") + R"(,
      {"id": "mark", "name": "DisabledMark"},
      {"name": "Bands", "components": [{"id": "bands", "type": "Animator", "settings": {"controller": {"ref": "bandsController"}}}]},
      {"name": "Canvas", "components": [{"type": "UICanvas"}, {"type": "UIRaycaster"}], "children": [
        {"name": "PauseButton", "components": [{"type": "UIRect"}, {"id": "pause", "type": "UIGroup"}]}]},
      {"name": "ArrowLeft", "tag": "Navigation", "layer": 8, "position": [-5, 0], "components": [
        {"type": "SpriteRenderer", "settings": {"shape": "Rectangle"}}, {"type": "BoxCollider2D"}, {"type": "Hotspot"}]},
      {"name": "ArrowAway", "tag": "Navigation", "layer": 8, "position": [50, 0], "components": [
        {"type": "SpriteRenderer", "settings": {"shape": "Rectangle"}}, {"type": "BoxCollider2D"}, {"type": "Hotspot"}]})",
        R"({"id": "bandsController", "type": "AnimatorController", "controller": {
             "parameters": [{"name": "Show", "type": "Bool"}], "states": [{"name": "Hidden"}]}})",
        R"("_disableMobileGao": {"ref": "mark"}, "_blackBandsAnimation": {"ref": "bands"}, "_pauseButtonCG": {"ref": "pause"})");
}

// The table fills this by position, so the order of the fields matters, above all among the
// neighbouring bools.
struct Expected {
    CursorState state;
    bool locked;
    bool disabled;
    bool markShown;
    bool bandsShown;
    float pauseAlpha;
    bool arrowInViewEnabled;
    bool tapReachesDoor;
};

// The requests in before are made first and left to settle; only the one in request is judged.
struct CursorCase {
    const char* name;
    std::vector<CursorState> before;
    CursorState request;
    const char* logged;
    Expected expected;
};

class SetCursorState : public ::testing::TestWithParam<CursorCase> {};

TEST_P(SetCursorState, EachRequestSetsTheStateTheBandsThePauseButtonAndTheArrows)
{
    const CursorCase& c = GetParam();
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(CursorScene()));
    auto& controller = scene.Controller();
    for (CursorState state : c.before)
        controller.SetCursorState(state);
    // Lets a fade begun by the earlier requests finish, so that the checks see the effect of the
    // tested request alone.
    scene.Tick(20);
    // Created only now, so that lines logged by the earlier requests cannot satisfy the check.
    engine::LogCapture log;
    controller.SetCursorState(c.request);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.logged));
    scene.Tick(20); // the pause button's fade takes 0.3 s

    const Expected& want = c.expected;
    EXPECT_EQ(controller.GetCursorState(), want.state);
    EXPECT_EQ(controller.Locked(), want.locked);
    EXPECT_EQ(controller.Disabled(), want.disabled);
    EXPECT_EQ(scene.Controller()._disableMobileGao->ActiveSelf(), want.markShown);
    EXPECT_EQ(world.FindObject("Bands")->GetComponent<engine::Animator>()->GetBool("Show"), want.bandsShown);
    EXPECT_FLOAT_EQ(controller._pauseButtonCG->Alpha(), want.pauseAlpha);
    EXPECT_EQ(world.FindObject("Canvas")->GetComponent<engine::UIRaycaster>()->Enabled(), !want.disabled)
        << "the user interface ignores the pointer exactly while disabled";
    EXPECT_EQ(world.FindObject("ArrowLeft")->GetComponent<engine::SpriteRenderer>()->Enabled(), want.arrowInViewEnabled);
    EXPECT_TRUE(world.FindObject("ArrowAway")->GetComponent<engine::SpriteRenderer>()->Enabled())
        << "an arrow out of view is never hidden";

    // Comes last, because a tap that gets through acts on the scene and could disturb the checks
    // above.
    scene.Tap({0.0f, 0.0f});
    EXPECT_EQ(scene.LogicEvents().size(), want.tapReachesDoor ? 1u : 0u);
}

using S = CursorState;
// The state is Default for a request of Unlocked as well: unlocking leads back to Default and is
// not a state the controller rests in.
const Expected Free{S::Default, false, false, false, false, 1.0f, true, true};
// A lock stops the tap on the door but leaves the interface, the pause button and the arrows as
// they were.
const Expected LockedDown{S::Locked, true, false, false, false, 1.0f, true, false};
// Locked is false even when the controller was locked before, so becoming unavailable drops the
// lock.
const Expected Unavailable{S::Unavailable, false, true, true, true, 0.0f, false, false};

// Once unavailable, only Default leads out: Locked and Unlocked are still logged, but the expected
// outcome stays Unavailable, with the lock flag false.
INSTANTIATE_TEST_SUITE_P(
    Requests, SetCursorState,
    ::testing::Values(CursorCase{"Locked", {}, S::Locked, "Cursor State : Locked", LockedDown},
                      CursorCase{"UnlockedAfterLocked", {S::Locked}, S::Unlocked, "Cursor State : Unlocked", Free},
                      CursorCase{"DefaultAfterLocked", {S::Locked}, S::Default, "Cursor State : Default", Free},
                      CursorCase{"Unavailable", {}, S::Unavailable, "Cursor State : Unavailable", Unavailable},
                      CursorCase{"UnavailableWhileLocked", {S::Locked}, S::Unavailable, "Cursor State : Unavailable",
                                 Unavailable},
                      CursorCase{"DefaultAfterUnavailable", {S::Unavailable}, S::Default, "Cursor State : Default", Free},
                      CursorCase{"LockedWhileUnavailable", {S::Unavailable}, S::Locked, "Cursor State : Locked",
                                 Unavailable},
                      CursorCase{"UnlockedWhileUnavailable", {S::Unavailable}, S::Unlocked, "Cursor State : Unlocked",
                                 Unavailable}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SetCursorStateTwice, TheBandsAndTheFadeComeOnlyWithTheFirstUnavailable)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(CursorScene()));
    auto& controller = scene.Controller();
    controller.SetCursorState(CursorState::Unavailable);
    scene.Tick(20);
    // Put the bands and the button back by hand: a second request must not touch them again.
    auto* bands = world.FindObject("Bands")->GetComponent<engine::Animator>();
    bands->SetBool("Show", false);
    engine::UIGroup* pause = controller._pauseButtonCG.Get();
    pause->SetAlpha(1.0f);
    // Clears only the flag; the controller's state is still Unavailable, which is what makes the
    // next request a repeated one.
    controller.SetDisabled(false);
    controller.SetCursorState(CursorState::Unavailable);
    // Long enough for a second fade to show in the alpha, had one been started.
    scene.Tick(20);
    EXPECT_FALSE(bands->GetBool("Show"));
    EXPECT_FLOAT_EQ(pause->Alpha(), 1.0f);
    EXPECT_TRUE(controller.Disabled()) << "disabled both times";
}

TEST(SetCursorStateParts, BandsWithoutAPauseButtonStillComeAndTheMarkIsOptional)
{
    engine::World world;
    Scene scene(world);
    std::string json = CursorScene();
    const std::string pauseRef = R"(, "_pauseButtonCG": {"ref": "pause"})";
    // The text must match the settings in CursorScene exactly: if it is not found, erase throws
    // std::out_of_range. The leading comma goes with it, to keep the JSON valid.
    json.erase(json.find(pauseRef), pauseRef.size());
    ASSERT_TRUE(scene.Load(json));
    scene.Controller().SetCursorState(CursorState::Unavailable);
    scene.Tick();
    EXPECT_TRUE(world.FindObject("Bands")->GetComponent<engine::Animator>()->GetBool("Show"));

    // Here the controller has no mark, bands or pause button at all, and going to Unavailable and
    // back must still work.
    engine::World bare;
    Scene plain(bare);
    ASSERT_TRUE(plain.Load(SceneJson("")));
    plain.Controller().SetCursorState(CursorState::Unavailable);
    plain.Controller().SetCursorState(CursorState::Default);
    EXPECT_EQ(plain.Controller().GetCursorState(), CursorState::Default);
}

TEST(FrameLoop, ThePointerIsConfinedToTheWindowEveryFrameWhateverTheState)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(CursorScene()));
    // Stopping the controller shows that confining the pointer does not depend on it running.
    scene.Controller().SetStopped(true);
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
    scene.Tick();
    EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::Confined);
    // The cursor's lock state is shared by the whole process, so put it back for the tests that
    // follow.
    engine::Cursor::Reset();
}

TEST(StoppedController, AStoppedControllerIgnoresPressesUntilItRuns)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(CursorScene()));
    scene.Controller().SetStopped(true);
    scene.Tap({0.0f, 0.0f});
    EXPECT_TRUE(scene.LogicEvents().empty());
    scene.Controller().SetStopped(false);
    scene.Tap({0.0f, 0.0f});
    // One event after two taps: the press made while stopped was dropped, not kept for later.
    EXPECT_EQ(scene.LogicEvents().size(), 1u);
}

} // namespace
} // namespace interactiontest
