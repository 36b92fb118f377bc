/*
 * Clicks buttons of a scene written as text and checks the calls listed under their onClick. Each
 * click goes in as pointer events, is handled in one tick, and shows its effect in the pause
 * controller, the Title state machine, the cursor or the error log. The tests cover calls that
 * work, calls that cannot be made, and the conversion of arguments to an enumeration. Title goes
 * back and forth between Waiting and Playing on PLAY, so its state tells an odd number of calls
 * from an even one.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/state/StateMachine.h"
#include "engine/ui/UIButton.h"
#include "interaction/InteractionController.h"

namespace rendertest {
namespace {

using engine::LogLevel;
using engine::UIButton;
using engine::UICall;
using engine::UICallArgument;
using engine::Vector2;
using Quor::Framework::CursorState;
using Quor::Framework::InteractionController;

// Three 20x12 buttons on a 64x48 screen: Pause left of the middle, Play right of it, Broken above.
constexpr const char* TitleScene = R"({
  "assets": [{"id": "play", "type": "UICall", "settings": {
    "target": {"ref": "titleLogic"}, "method": "SendEvent", "argument": "String", "stringArgument": "PLAY"}}],
  "objects": [
    {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Interaction", "components": [{"id": "interaction", "type": "InteractionController"}]},
    {"id": "pausePanel", "name": "PausePanel", "active": false},
    {"id": "pauseObject", "name": "Pause", "components": [
      {"id": "pauseController", "type": "PauseController", "settings": {"_pausePanel": {"ref": "pausePanel"}}}]},
    {"name": "Title", "components": [{"id": "titleLogic", "type": "StateMachine", "settings": {"name": "Title"}, "machine": {
      "states": [{"name": "Waiting", "transitions": {"PLAY": "Playing"}}, {"name": "Playing", "transitions": {"PLAY": "Waiting"}}]}}]},
    {"name": "Doomed", "components": [{"id": "doomed", "type": "StateMachine", "machine": {"states": [{"name": "Idle"}]}}]},
    {"name": "Canvas", "components": [{"type": "UICanvas"}, {"type": "UIRaycaster"}], "children": [
      {"name": "PauseButton", "components": [
        {"type": "UIRect", "settings": {"position": [-16, 0], "size": [20, 12]}}, {"type": "UIImage"},
        {"type": "UIButton", "settings": {"onClick": [{"type": "UICall", "settings": {
          "target": {"ref": "pauseController"}, "method": "OnTogglePause", "argument": "Bool", "boolArgument": true}}]}}]},
      {"name": "PlayButton", "components": [
        {"type": "UIRect", "settings": {"position": [16, 0], "size": [20, 12]}}, {"type": "UIImage"},
        {"type": "UIButton", "settings": {"onClick": [{"ref": "play"}]}}]},
      {"name": "Broken", "components": [
        {"type": "UIRect", "settings": {"position": [0, 16], "size": [20, 12]}}, {"type": "UIImage"},
        {"id": "brokenButton", "type": "UIButton", "settings": {"onClick": [
          {"type": "UICall", "settings": {"target": {"ref": "doomed"}, "method": "SendEvent", "argument": "String"}},
          {"type": "UICall", "settings": {"target": {"ref": "titleLogic"}, "method": "SendEvent", "argument": "Int"}},
          null,
          {"type": "UICall", "settings": {"target": {"ref": "pauseController"}, "method": "Resume"}},
          {"type": "UICall", "settings": {"target": {"ref": "pauseObject"}, "method": "OnTogglePause", "argument": "Bool"}},
          {"type": "UICall", "settings": {"target": {"ref": "brokenButton"}, "method": "Click"}},
          {"ref": "play"}]}}]}]}
  ]})";

// Pointer positions in screen pixels, while the scene places the buttons relative to the middle of
// the screen, (32, 24). Pause at (-16, 0) is therefore at (16, 24), and Broken at (0, 16) is at
// (32, 40). Moving a button in the scene text means moving its point here.
constexpr Vector2 OverPause{16, 24};
constexpr Vector2 OverPlay{48, 24};
constexpr Vector2 OverBroken{32, 40};

class ClickCalls : public RenderFixture {
protected:
    ClickCalls()
    {
        engine::Log::SetConsoleEnabled(false);
        world.App().headless = true;
        EXPECT_NE(world.Scenes().LoadSceneFromText(TitleScene, "Title", engine::LoadSceneMode::Single), nullptr);
        // One frame runs before any test body, so the tests click on a scene that has already
        // started.
        world.Tick();
    }

    // Queues press and release together and then runs a single frame, so the click's listeners and
    // calls have finished when this returns.
    void ClickAt(Vector2 at)
    {
        world.GetInput().Push({engine::PointerEvent::Kind::Down, 0, at});
        world.GetInput().Push({engine::PointerEvent::Kind::Up, 0, at});
        world.Tick();
    }
    // Dereferences without a check: the named object must exist and carry a UIButton.
    UIButton& Button(const char* name) { return *world.FindObject(name)->GetComponent<UIButton>(); }
    engine::StateMachine& Title() { return *engine::StateMachine::Find(*world.FindObject("Title"), "Title"); }
};

TEST_F(ClickCalls, ThePauseAndPlayButtonsOfTheSceneFileRunTheirCallsAfterTheListenersOnEveryClick)
{
    // Pausing first means the clicks on Play below also show that buttons still work at time scale
    // 0.
    ClickAt(OverPause);
    EXPECT_EQ(world.GetTime().timeScale, 0.0f) << "OnTogglePause(true) paused the game";
    EXPECT_TRUE(world.FindObject("PausePanel")->ActiveSelf());
    EXPECT_TRUE(InteractionController::Instance()->Stopped());

    std::vector<std::string> seenByListener;
    // Records the state as the listener finds it. Seeing Waiting on the first click and Playing on
    // the second means the button's own call had not yet sent PLAY either time.
    Button("PlayButton").OnClick().AddListener([&] { seenByListener.push_back(Title().CurrentStateName()); });
    ClickAt(OverPlay);
    EXPECT_EQ(Title().CurrentStateName(), "Playing");
    ClickAt(OverPlay);
    EXPECT_EQ(Title().CurrentStateName(), "Waiting") << "the call runs again on the second click";
    EXPECT_EQ(seenByListener, (std::vector<std::string>{"Waiting", "Playing"})) << "the listener runs first";
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

// The Broken button lists seven calls: five that cannot be made, one that clicks the button
// itself, and last the shared "play" call. Each click must get past the first six and still send
// PLAY exactly once, which is why the state goes to Playing and then back to Waiting.
TEST_F(ClickCalls, ACallThatCannotBeMadeIsReportedOnceAndTheOtherCallsStillRun)
{
    // Destroyed only after the scene has loaded, so the first call had a valid target when it was
    // read and loses it before the click.
    world.Destroy(*world.FindObject("Doomed"));
    ClickAt(OverBroken);
    EXPECT_EQ(Title().CurrentStateName(), "Playing") << "the last call still ran";
    ClickAt(OverBroken);
    EXPECT_EQ(Title().CurrentStateName(), "Waiting");

    const std::string button = "UIButton on \"Canvas/Broken\": ";
    // Compares the whole list, so order and count matter as well as wording. The errors follow the
    // order of the calls, and the second click must add none. The self-click line has no onClick
    // index because it is reported for the button and not for one call.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{
                  button + "onClick[0] StateMachine.SendEvent(string): the target is gone; the call is skipped",
                  button + "onClick[1] StateMachine.SendEvent(int): StateMachine has no such operation (it has "
                           "SendEvent(string)); the call is skipped",
                  button + "onClick[2] is none; it is skipped",
                  button + "onClick[3] PauseController.Resume(): PauseController has no operation Resume, nor has any "
                           "of its bases; the call is skipped",
                  button + "onClick[4] SceneObject.OnTogglePause(bool): SceneObject has no operation OnTogglePause, "
                           "nor has any of its bases (the reference names the object itself: give the component an "
                           "id and reference that); the call is skipped",
                  button + "a click listener or call clicks this button again; that click is skipped",
              }))
        << "each problem once, though the button was clicked twice";
}

TEST_F(ClickCalls, AnIntOrAStringArgumentReachesAnEnumerationParameterWhenItNamesOneOfItsValues)
{
    // One call object serves all the cases. The world takes ownership of it and the test keeps a
    // reference through which it changes the argument.
    UICall& call = world.AddAsset(std::make_unique<UICall>(), world.FindObject("Title")->GetScene());
    call.target = world.FindObject("Interaction")->GetComponent<InteractionController>();
    call.method = "SetCursorState";
    UIButton& button = Button("PlayButton");
    struct Case {
        UICallArgument kind;
        int number;
        const char* name;
        CursorState expected;
        const char* error;
    };
    // The order matters. The first case leaves the cursor Locked, so the second has a visible
    // change to make when it returns to Default. The last two must fail, and they expect the
    // Default that the second case left behind.
    const Case cases[] = {
        {UICallArgument::String, 0, "Locked", CursorState::Locked, ""},
        {UICallArgument::Int, 3, "", CursorState::Default, ""}, // Unlocked leaves the cursor in Default
        {UICallArgument::String, 0, "Lockd", CursorState::Default,
         "UIButton on \"Canvas/PlayButton\": onClick[0] InteractionController.SetCursorState(string): \"Lockd\" is "
         "no CursorState (Default, Locked, Unavailable, Unlocked); the call is skipped"},
        {UICallArgument::Int, 7, "", CursorState::Default,
         "UIButton on \"Canvas/PlayButton\": onClick[0] InteractionController.SetCursorState(int): 7 is no "
         "CursorState (Default, Locked, Unavailable, Unlocked); the call is skipped"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the errors read below belong to this click alone.
        log.Clear();
        call.argument = c.kind;
        call.intArgument = c.number;
        call.stringArgument = c.name;
        // Installs the call again after its fields have changed and before the click that uses it.
        button.SetOnClickCalls({call});
        ClickAt(OverPlay);
        EXPECT_EQ(InteractionController::Instance()->GetCursorState(), c.expected) << c.name << c.number;
        const std::vector<std::string> errors = log.Texts(LogLevel::Error);
        // The first character of the expected text decides: with text there must be exactly that
        // one error, without it none at all.
        EXPECT_EQ(errors, c.error[0] ? std::vector<std::string>{c.error} : std::vector<std::string>{}) << c.name << c.number;
    }
}

} // namespace
} // namespace rendertest
