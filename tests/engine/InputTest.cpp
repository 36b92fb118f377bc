/*
 * Checks how Input turns queued key and pointer events into per-frame answers: down, held, up,
 * position and simulated touches. Events go in through Push and take effect at the next
 * BeginFrame, which also ends the previous frame's down and up. Most tests are tables in which
 * each row is one frame fed to the same Input, so a row depends on those above it and cannot be
 * moved alone.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/Input.h"

namespace enginetest {
namespace {

using engine::Input;
using engine::PointerEvent;
using engine::TouchPhase;

using Kind = PointerEvent::Kind;

// Shortens the tables. The button defaults to 0, the one that acts as a finger when touches are
// simulated.
PointerEvent Event(Kind kind, float x, float y, int button = 0) { return PointerEvent{kind, button, {x, y}}; }

// The events that arrive before one frame's input stage.
using Frame = std::vector<PointerEvent>;

// One frame of pointer events and the state of button 0 expected after that frame's input stage.
struct ButtonFrame {
    Frame events;
    bool down, held, up;
};

// The same for keys, with the answers expected for Escape.
struct KeyFrame {
    std::vector<engine::KeyEvent> events;
    bool down, held, up;
};

TEST(Input, AKeyIsDownAndHeldInItsPressFrameAndUpInTheFrameOfItsRelease)
{
    using engine::Key;
    // Down and up last for one frame and held spans the frames between. In the fifth row the key
    // is pressed and released before the input stage, so both edges show while held is false;
    // looking at the final state alone would lose the tap.
    const KeyFrame frames[] = {
        {{{Key::Escape, true}}, true, true, false},
        {{}, false, true, false},
        {{{Key::Escape, false}}, false, false, true},
        {{}, false, false, false},
        // A press and a release in one frame show both edges.
        {{{Key::Escape, true}, {Key::Escape, false}}, true, false, true},
        // Releasing a key that is not held is no release; other keys leave Escape alone.
        {{{Key::Escape, false}, {Key::Space, true}}, false, false, false},
    };
    // One Input for all rows, since held keys must carry over from frame to frame.
    Input input;
    int number = 0;
    for (const KeyFrame& frame : frames) {
        SCOPED_TRACE("frame " + std::to_string(++number));
        for (const engine::KeyEvent& event : frame.events)
            input.Push(event);
        input.BeginFrame();
        EXPECT_EQ(input.GetKeyDown(Key::Escape), frame.down);
        EXPECT_EQ(input.GetKey(Key::Escape), frame.held);
        EXPECT_EQ(input.GetKeyUp(Key::Escape), frame.up);
        // Key::None is what KeyNamed gives for an unknown name, so asking about it has to be false
        // always.
        EXPECT_FALSE(input.GetKeyDown(Key::None) || input.GetKey(Key::None)) << "no key is None";
    }
    // Space was pressed in the last row and not released, so it is still held.
    EXPECT_TRUE(input.GetKey(Key::Space));
}

// Names are matched exactly, with their case. An unknown or empty name gives Key::None and no
// error, so the caller has to check for it.
TEST(Input, KeysAreNamedAsScenesAndReplaysWriteThem)
{
    using engine::Key;
    EXPECT_EQ(engine::KeyNamed("Escape"), Key::Escape);
    EXPECT_EQ(engine::KeyNamed("A"), Key::A);
    EXPECT_EQ(engine::KeyNamed("Z"), Key::Z);
    EXPECT_EQ(engine::KeyNamed("Alpha9"), Key::Alpha9);
    EXPECT_EQ(engine::KeyNamed("F12"), Key::F12);
    EXPECT_EQ(engine::KeyNamed("RightArrow"), Key::RightArrow);
    EXPECT_EQ(engine::KeyNamed("escape"), Key::None);
    EXPECT_EQ(engine::KeyNamed(""), Key::None);
}

TEST(Input, AButtonIsDownAndHeldInItsPressFrameAndUpInTheFrameOfItsRelease)
{
    // Follows button 0 through a press, a drag and a release, then the edges: a click within one
    // frame, a cancelled press, and a release without a press, which must not produce an up.
    const ButtonFrame frames[] = {
        {{Event(Kind::Move, 5, 5)}, false, false, false},
        {{Event(Kind::Down, 10, 10)}, true, true, false},
        {{}, false, true, false},
        {{Event(Kind::Move, 20, 10)}, false, true, false},
        {{Event(Kind::Up, 20, 10)}, false, false, true},
        {{}, false, false, false},
        // A press and a release in one frame show both edges, and the button is not held after it.
        {{Event(Kind::Down, 1, 1), Event(Kind::Up, 1, 1)}, true, false, true},
        {{}, false, false, false},
        // A cancelled press ends like a release.
        {{Event(Kind::Down, 2, 2)}, true, true, false},
        {{Event(Kind::Cancel, 2, 2)}, false, false, true},
        // Releasing a button that is not held is no release.
        {{Event(Kind::Up, 3, 3)}, false, false, false},
    };
    Input input;
    int number = 0;
    for (const ButtonFrame& frame : frames) {
        SCOPED_TRACE("frame " + std::to_string(++number));
        for (const PointerEvent& event : frame.events)
            input.Push(event);
        input.BeginFrame();
        EXPECT_EQ(input.GetMouseButtonDown(0), frame.down);
        EXPECT_EQ(input.GetMouseButton(0), frame.held);
        EXPECT_EQ(input.GetMouseButtonUp(0), frame.up);
        // Events of button 0 must not show on another button.
        EXPECT_FALSE(input.GetMouseButtonDown(1) || input.GetMouseButton(1) || input.GetMouseButtonUp(1));
        // The position is that of the frame's last event, whatever its kind. The check is skipped
        // for an empty frame, where back() would be undefined.
        if (!frame.events.empty()) {
            EXPECT_EQ(input.MousePosition(), frame.events.back().position);
        }
        EXPECT_EQ(input.TouchCount(), 0) << "no touches unless they are simulated";
    }
}

// Answers must not change in the middle of a frame, so a pushed event stays unseen until
// BeginFrame.
TEST(Input, EventsWaitForTheNextInputStage)
{
    Input input;
    input.Push(Event(Kind::Down, 40, 30, 2));
    EXPECT_FALSE(input.GetMouseButton(2));
    // Before any input stage the pointer is at the origin, not at the position of the waiting
    // event.
    EXPECT_EQ(input.MousePosition(), (engine::Vector2{0, 0}));
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(2));
    EXPECT_TRUE(input.GetMouseButton(2));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.MousePosition(), (engine::Vector2{40, 30}));
}

TEST(Input, QuestionsAboutButtonsOutOfRangeAreFalse)
{
    Input input;
    // ButtonCount itself is the first number past the valid range 0 to ButtonCount - 1. Such
    // events must be accepted without touching the button state.
    for (int button : {-1, Input::ButtonCount, 7})
        input.Push(Event(Kind::Down, 8, 9, button));
    input.BeginFrame();
    for (int button : {-1, Input::ButtonCount, 7, 1000}) {
        SCOPED_TRACE("button " + std::to_string(button));
        EXPECT_FALSE(input.GetMouseButtonDown(button));
        EXPECT_FALSE(input.GetMouseButton(button));
        EXPECT_FALSE(input.GetMouseButtonUp(button));
    }
    // None of the valid buttons may have picked up a press meant for a number out of range.
    for (int button = 0; button < Input::ButtonCount; ++button)
        EXPECT_FALSE(input.GetMouseButton(button));
    // The pointer still moved to where the events happened.
    EXPECT_EQ(input.MousePosition(), (engine::Vector2{8, 9}));
}

const char* PhaseName(TouchPhase phase)
{
    // There is no default case, so a compiler that checks switches over enums can point out a
    // phase added later.
    switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

// "none", or the finger's phase and position: "Began 10,20".
std::string Touches(const Input& input)
{
    if (input.TouchCount() == 0)
        return "none";
    std::ostringstream text;
    // tellp() is 0 until something is written, so "; " goes between fingers and not before the
    // first.
    for (const engine::Touch& touch : input.Touches())
        text << (text.tellp() > 0 ? "; " : "") << "finger " << touch.fingerId << " " << PhaseName(touch.phase) << " "
             << touch.position.x << "," << touch.position.y;
    return text.str();
}

// A sequence of frames with the touches expected after each; both lists need the same length,
// because RunTouches returns one entry per frame.
struct TouchScenario {
    const char* name;
    std::vector<Frame> frames;
    std::vector<std::string> touches; // after each frame's input stage
};

// Uses a new Input for each scenario, so a touch left over from one cannot show up in the next.
std::vector<std::string> RunTouches(const TouchScenario& scenario)
{
    Input input;
    // Touches are off by default and have to be switched on before the first frame.
    input.SetSimulateTouches(true);
    std::vector<std::string> seen;
    for (const Frame& frame : scenario.frames) {
        for (const PointerEvent& event : frame)
            input.Push(event);
        input.BeginFrame();
        seen.push_back(Touches(input));
    }
    return seen;
}

TEST(Input, TheLeftButtonActsAsAFingerWhenTouchesAreSimulated)
{
    // A finger shows one phase per frame, and that shapes the odd cases. A move and a release in
    // the same frame give only Ended, at the release position 18,22. A tap within one frame is
    // spread over two: Began in frame 1, Ended in frame 2 though no event arrives then, and none
    // in frame 3.
    const TouchScenario scenarios[] = {
        {"press, hold, drag, release",
         {{Event(Kind::Down, 10, 20)}, {}, {Event(Kind::Move, 30, 40)}, {}, {Event(Kind::Up, 30, 40)}, {}},
         {"finger 0 Began 10,20", "finger 0 Stationary 10,20", "finger 0 Moved 30,40", "finger 0 Stationary 30,40",
          "finger 0 Ended 30,40", "none"}},
        {"release where the finger moved to",
         {{Event(Kind::Down, 10, 20)}, {Event(Kind::Move, 15, 20), Event(Kind::Up, 18, 22)}, {}},
         {"finger 0 Began 10,20", "finger 0 Ended 18,22", "none"}},
        {"the system takes the pointer away",
         {{Event(Kind::Down, 10, 20)}, {}, {Event(Kind::Cancel, 10, 20)}, {}},
         {"finger 0 Began 10,20", "finger 0 Stationary 10,20", "finger 0 Canceled 10,20", "none"}},
        {"a tap within one frame still begins first",
         {{Event(Kind::Down, 5, 6), Event(Kind::Up, 5, 6)}, {}, {}},
         {"finger 0 Began 5,6", "finger 0 Ended 5,6", "none"}},
        {"a cancelled tap within one frame",
         {{Event(Kind::Down, 5, 6), Event(Kind::Cancel, 5, 6)}, {}, {}},
         {"finger 0 Began 5,6", "finger 0 Canceled 5,6", "none"}},
        {"a second press after the first one ended",
         {{Event(Kind::Down, 1, 1)}, {Event(Kind::Up, 1, 1)}, {Event(Kind::Down, 7, 8)}, {Event(Kind::Up, 7, 8)}},
         {"finger 0 Began 1,1", "finger 0 Ended 1,1", "finger 0 Began 7,8", "finger 0 Ended 7,8"}},
        {"other buttons are no finger",
         {{Event(Kind::Down, 10, 20, 1)}, {Event(Kind::Up, 10, 20, 1)}, {Event(Kind::Move, 3, 3)}},
         {"none", "none", "none"}},
    };
    for (const TouchScenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        EXPECT_EQ(RunTouches(scenario), scenario.touches);
    }
}

// The new press arrives in the frame where the old touch reports its end. As one finger cannot end
// and begin in the same frame, the press has to wait for the next.
TEST(Input, APressRightAfterATouchEndsBeginsANewTouch)
{
    // The expected touches are left empty because only the last frame is compared. In the second
    // scenario frame 1 begins at 1,1, frame 2 receives the release and the new press, and frame 3,
    // with no events of its own, must show Began at 7,8.
    const TouchScenario scenarios[] = {
        {"a press in the frame a one-frame tap ends",
         {{Event(Kind::Down, 1, 1), Event(Kind::Up, 1, 1)}, {Event(Kind::Down, 7, 8)}, {}},
         {}},
        {"a release and a new press in one frame",
         {{Event(Kind::Down, 1, 1)}, {Event(Kind::Up, 1, 1), Event(Kind::Down, 7, 8)}, {}},
         {}},
    };
    for (const TouchScenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        // The first touch has ended by the second frame; the held press is a new finger by the third.
        EXPECT_EQ(RunTouches(scenario).back(), "finger 0 Began 7,8");
    }
}

} // namespace
} // namespace enginetest
