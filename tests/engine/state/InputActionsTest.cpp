/*
 * Feeds key events to a state machine loaded from scene text and checks in which frame its key
 * actions answer. Frame queues the events and ticks the World once, so the expectations after it
 * describe that one frame. The machine's state and variables are the evidence, and the log must
 * stay free of errors.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/state/StateMachine.h"

namespace statetest {
namespace {

using engine::Key;
using engine::KeyEvent;

// Menu goes to Open when Escape goes down and back to Closed when it comes up; `held` follows Space
// every frame, and `pressed` reads the frame Escape went down.
constexpr const char* KeyScene = R"({"objects": [
  {"name": "Menu", "components": [{"type": "StateMachine", "settings": {"name": "Keys"}, "machine": {
    "variables": [{"name": "held", "type": "bool"}, {"name": "pressed", "type": "bool"}],
    "states": [
      {"name": "Closed", "transitions": {"ESCAPE": "Open"}, "actions": [
        {"type": "GetKeyDown", "settings": {"key": "Escape", "sendEvent": "ESCAPE", "storeResult": {"var": "pressed"}}},
        {"type": "GetKey", "settings": {"key": "Space", "storeResult": {"var": "held"}, "everyFrame": true}}]},
      {"name": "Open", "transitions": {"RELEASED": "Closed"}, "actions": [
        {"type": "GetKeyUp", "settings": {"key": "Escape", "sendEvent": "RELEASED"}}]}]}}]}
]})";

class InputActions : public ::testing::Test {
protected:
    InputActions()
    {
        // EXPECT is used because an ASSERT returns from the function, which GoogleTest does not
        // allow in a constructor.
        EXPECT_NE(world.Scenes().LoadSceneFromText(KeyScene, "keys.json", engine::LoadSceneMode::Single), nullptr);
        // One frame without keys, so the machine is already in Closed when a test presses the
        // first one.
        world.Tick();
    }
    engine::StateMachine& Keys() { return *engine::StateMachine::Find(*world.FindObject("Menu"), "Keys"); }
    bool Bool(const char* name) { return Keys().FindVariable(name)->value.AsBool(); }
    void Frame(std::initializer_list<KeyEvent> events)
    {
        // Events are pushed before the tick so that this frame sees them; an empty list makes a
        // frame in which no key changes.
        for (const KeyEvent& event : events)
            world.GetInput().Push(event);
        world.Tick();
    }

    engine::World world;
    engine::LogCapture log;
};

TEST_F(InputActions, AKeyDownSendsItsEventInThePressFrameAndAKeyUpInTheReleaseFrame)
{
    Frame({{Key::Space, true}});
    EXPECT_EQ(Keys().CurrentStateName(), "Closed") << "another key sends nothing";
    EXPECT_TRUE(Bool("held"));
    EXPECT_FALSE(Bool("pressed"));

    Frame({{Key::Escape, true}});
    EXPECT_EQ(Keys().CurrentStateName(), "Open");
    // The result is stored in the same frame in which the event leads out of Closed, so leaving
    // the state does not lose it.
    EXPECT_TRUE(Bool("pressed"));

    Frame({});
    Frame({});
    EXPECT_EQ(Keys().CurrentStateName(), "Open") << "holding the key is no release";

    // Open hears only the release of Escape. Space comes up in the same frame, but the action that
    // follows it belongs to Closed.
    Frame({{Key::Escape, false}, {Key::Space, false}});
    EXPECT_EQ(Keys().CurrentStateName(), "Closed");
    // Back in Closed, GetKey gets one more frame to bring `held` up to date.
    Frame({});
    EXPECT_FALSE(Bool("held")) << "GetKey follows the key every frame";
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

} // namespace
} // namespace statetest
