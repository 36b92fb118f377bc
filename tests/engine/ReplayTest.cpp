/*
 * Checks scripts that replay input and application events into a world frame by frame, from
 * parsing to a full headless run. For each frame, counted up from 1, a caller must call Feed with
 * the frame number and then Tick; Feed returns false once a wait has run out, and the run must end
 * there. A wait holds back the lines after it and restarts their count when it is met. The door's
 * state machine supplies the states and log lines that such waits watch for.
 */
#include <gtest/gtest.h>

#include <string>

#include "HeadlessRun.h"
#include "engine/Log.h"
#include "engine/Replay.h"
#include "engine/World.h"
#include "engine/state/StateMachine.h"
#include "engine/state/actions/FlowActions.h"
#include "engine/state/actions/ObjectActions.h"

namespace enginetest {
namespace {

using engine::Replay;
using engine::Vector2;
using engine::World;

// What one frame of the run showed after its input stage.
struct FrameState {
    long frame;
    // Down and up show only in the frame of the change, while held lasts from the press to the
    // frame before the release.
    bool leftDown, leftHeld, leftUp;
    bool rightDown, rightHeld, rightUp;
    Vector2 position;
    bool focused;
    bool quitRequested;
};

TEST(Replay, FeedsEachEventToTheFrameItNames)
{
    // Blank lines, comments after an event and indented comments are all accepted, and frames
    // without a line are allowed.
    const char* script = R"(# tap the door, then press and cancel with the right button
1 move 100 200
2 down 100 200      # left button by default

3 move 150.5 220
4 up 150.5 220 0
4 down 10 20 1      # same frame: both happen, in file order
5 cancel 10 20 1
  # an indented comment
6 focus off
7 focus on
8 quit
)";
    std::string error;
    std::optional<Replay> replay = Replay::Parse(script, "tap.txt", error);
    ASSERT_TRUE(replay.has_value()) << error;
    EXPECT_EQ(replay->LastFrame(), 8);

    // In frame 4 the left button goes up and the right one goes down, and the position is that of
    // the later line, 10 20. The cancel in frame 5 shows as a release. Frame 9 lies past the end
    // of the script: nothing is fed, while the position and the quit request stay.
    const FrameState expected[] = {
        {1, false, false, false, false, false, false, {100, 200}, true, false},
        {2, true, true, false, false, false, false, {100, 200}, true, false},
        {3, false, true, false, false, false, false, {150.5f, 220}, true, false},
        {4, false, false, true, true, true, false, {10, 20}, true, false},
        {5, false, false, false, false, false, true, {10, 20}, true, false},
        {6, false, false, false, false, false, false, {10, 20}, false, false},
        {7, false, false, false, false, false, false, {10, 20}, true, false},
        {8, false, false, false, false, false, false, {10, 20}, true, true},
        {9, false, false, false, false, false, false, {10, 20}, true, true},
    };
    World world;
    for (const FrameState& want : expected) {
        SCOPED_TRACE("frame " + std::to_string(want.frame));
        // The events have to be in place before the tick, whose input stage turns them into the
        // state read below.
        replay->Feed(world, want.frame);
        world.Tick();
        const engine::Input& input = world.GetInput();
        EXPECT_EQ(input.GetMouseButtonDown(0), want.leftDown);
        EXPECT_EQ(input.GetMouseButton(0), want.leftHeld);
        EXPECT_EQ(input.GetMouseButtonUp(0), want.leftUp);
        EXPECT_EQ(input.GetMouseButtonDown(1), want.rightDown);
        EXPECT_EQ(input.GetMouseButton(1), want.rightHeld);
        EXPECT_EQ(input.GetMouseButtonUp(1), want.rightUp);
        EXPECT_EQ(input.MousePosition().x, want.position.x);
        EXPECT_EQ(input.MousePosition().y, want.position.y);
        EXPECT_EQ(world.App().focused, want.focused);
        EXPECT_EQ(world.App().quitRequested, want.quitRequested);
    }
}

TEST(Replay, FocusAndQuitTakeEffectWhenTheirFrameIsFedBeforeItRuns)
{
    std::string error;
    std::optional<Replay> replay = Replay::Parse("2 focus off\n2 quit\n", "focus.txt", error);
    ASSERT_TRUE(replay.has_value()) << error;
    World world;
    // Feeding frame 1 must not bring forward anything written for frame 2.
    replay->Feed(world, 1);
    EXPECT_TRUE(world.App().focused);
    EXPECT_FALSE(world.App().quitRequested);
    world.Tick();
    replay->Feed(world, 2);
    // Checked with no tick after the feed: focus and quit reach the application state in Feed
    // itself, unlike buttons, which the other tests read after a tick.
    EXPECT_FALSE(world.App().focused);
    EXPECT_TRUE(world.App().quitRequested);
}

TEST(Replay, AResizeChangesTheScreenBeforeItsFrameRuns)
{
    std::string error;
    std::optional<Replay> replay = Replay::Parse("2 resize 1024 768\n3 resize 2400 1080\n", "turn.txt", error);
    ASSERT_TRUE(replay.has_value()) << error;
    World world;
    // A new world starts at 1280 by 720. Frame 4 has no line and keeps the size set in frame 3.
    const std::pair<int, int> expected[] = {{1280, 720}, {1024, 768}, {2400, 1080}, {2400, 1080}};
    for (long frame = 1; frame <= 4; ++frame) {
        replay->Feed(world, frame);
        world.Tick();
        EXPECT_EQ(world.GetScreen().width, expected[frame - 1].first) << "frame " << frame;
        EXPECT_EQ(world.GetScreen().height, expected[frame - 1].second) << "frame " << frame;
    }
}

TEST(Replay, KeyLinesPressAndReleaseKeysInTheFramesTheyName)
{
    std::string error;
    std::optional<Replay> replay =
        Replay::Parse("2 key down Escape\n2 key down F1\n3 key up F1\n5 key up Escape\n", "keys.txt", error);
    ASSERT_TRUE(replay.has_value()) << error;
    World world;
    struct KeyFrame {
        bool escapeDown, escapeHeld, escapeUp, f1Down, f1Up;
    };
    // Escape stays held from frame 2 to frame 4 and shows its release in frame 5. F1 goes down in
    // the same frame and up in frame 3, so the two keys are tracked apart.
    const KeyFrame expected[] = {{false, false, false, false, false}, {true, true, false, true, false},
                                 {false, true, false, false, true},   {false, true, false, false, false},
                                 {false, false, true, false, false},  {false, false, false, false, false}};
    for (long frame = 1; frame <= 6; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        replay->Feed(world, frame);
        world.Tick();
        const engine::Input& input = world.GetInput();
        const KeyFrame& want = expected[frame - 1];
        EXPECT_EQ(input.GetKeyDown(engine::Key::Escape), want.escapeDown);
        EXPECT_EQ(input.GetKey(engine::Key::Escape), want.escapeHeld);
        EXPECT_EQ(input.GetKeyUp(engine::Key::Escape), want.escapeUp);
        EXPECT_EQ(input.GetKeyDown(engine::Key::F1), want.f1Down);
        EXPECT_EQ(input.GetKeyUp(engine::Key::F1), want.f1Up);
    }
}

struct BadScript {
    const char* text;
    const char* error;
};

TEST(Replay, EachBadLineNamesTheFileAndTheLine)
{
    // Messages are compared whole, so a change of wording in the parser must be made here too.
    // Blank and comment lines count towards the line reported. Zero and -3 are numbers out of
    // range, while "1.5" and "3x" are not frame numbers at all and get another message. The last
    // two rows show the count starting again after a wait: frame 3 may follow "5 wait", but frame
    // 2 may not follow that 3.
    const BadScript cases[] = {
        {"0 down 1 2", "tap.txt:1: frames are numbered from 1"},
        {"-3 down 1 2", "tap.txt:1: frames are numbered from 1"},
        {"5 move 1 2\n3 move 1 2", "tap.txt:2: frame 3 comes after frame 5"},
        {"# intro\n\n2", "tap.txt:3: expected an event after the frame number: move, down, up, cancel, key, focus, resize, wait or quit"},
        {"2 # only a comment after the frame",
         "tap.txt:1: expected an event after the frame number: move, down, up, cancel, key, focus, resize, wait or quit"},
        {"1 move 1 2\n1 tap 1 2", R"(tap.txt:2: unknown event "tap": expected move, down, up, cancel, key, focus, resize, wait or quit)"},
        {"1 down 10", R"(tap.txt:1: expected the x and y of the pointer in screen pixels after "down")"},
        {"1 cancel", R"(tap.txt:1: expected the x and y of the pointer in screen pixels after "cancel")"},
        {"1 up 10 20 3", R"(tap.txt:1: the button must be 0, 1 or 2, not "3")"},
        {"1 down 10 20 -1", R"(tap.txt:1: the button must be 0, 1 or 2, not "-1")"},
        {"1 down 10 20 1.5", R"(tap.txt:1: the button must be 0, 1 or 2, not "1.5")"},
        {"1 down 10 20 left", R"(tap.txt:1: the button must be 0, 1 or 2, not "left")"},
        {"down 10 20", R"(tap.txt:1: expected a frame number at the start of the line, not "down")"},
        {"1 move 1 2\n1.5 move 1 2", R"(tap.txt:2: expected a frame number at the start of the line, not "1.5")"},
        {"3x down 1 2", R"(tap.txt:1: expected a frame number at the start of the line, not "3x")"},
        {"1 focus", R"(tap.txt:1: expected "focus on" or "focus off")"},
        {"1 focus maybe", R"(tap.txt:1: expected "focus on" or "focus off")"},
        {"1 focus off now", R"(tap.txt:1: unexpected "now" at the end of the line)"},
        {"1 quit now", R"(tap.txt:1: unexpected "now" at the end of the line)"},
        {"1 move 1 2 0 extra", R"(tap.txt:1: unexpected "extra" at the end of the line)"},
        {"1 resize 1024", R"(tap.txt:1: expected the width and height of the screen in pixels (1 to 16384) after "resize")"},
        {"1 resize 0 768", R"(tap.txt:1: expected the width and height of the screen in pixels (1 to 16384) after "resize")"},
        {"1 resize 1024 -768", R"(tap.txt:1: expected the width and height of the screen in pixels (1 to 16384) after "resize")"},
        {"1 resize 20000 768", R"(tap.txt:1: expected the width and height of the screen in pixels (1 to 16384) after "resize")"},
        {"1 resize wide 768", R"(tap.txt:1: expected the width and height of the screen in pixels (1 to 16384) after "resize")"},
        {"1 resize 1024 768 1", R"(tap.txt:1: unexpected "1" at the end of the line)"},
        {"1 key", R"(tap.txt:1: expected "key down NAME" or "key up NAME")"},
        {"1 key down", R"(tap.txt:1: expected "key down NAME" or "key up NAME")"},
        {"1 key press Escape", R"(tap.txt:1: expected "key down NAME" or "key up NAME")"},
        {"1 key down Esc", R"(tap.txt:1: unknown key "Esc": expected a key name such as Escape, Space, A, Alpha1 or F1)"},
        {"1 key down None", R"(tap.txt:1: unknown key "None": expected a key name such as Escape, Space, A, Alpha1 or F1)"},
        {"1 key up Escape twice", R"(tap.txt:1: unexpected "twice" at the end of the line)"},
        {"1 wait", R"(tap.txt:1: expected "wait log TEXT" or "wait state OBJECT STATE", then "within FRAMES" if need be)"},
        {"1 wait frame 20", R"(tap.txt:1: expected "wait log TEXT" or "wait state OBJECT STATE", then "within FRAMES" if need be)"},
        {"1 wait log", R"(tap.txt:1: expected "wait log TEXT" or "wait state OBJECT STATE", then "within FRAMES" if need be)"},
        {"1 wait log \"\"", R"(tap.txt:1: expected "wait log TEXT" or "wait state OBJECT STATE", then "within FRAMES" if need be)"},
        {"1 wait state DoorLogic", R"(tap.txt:1: expected "wait log TEXT" or "wait state OBJECT STATE", then "within FRAMES" if need be)"},
        {"1 wait log \"the door", R"(tap.txt:1: the text in quotes has no closing ")"},
        {"1 wait state \"Door Logic Open", R"(tap.txt:1: the text in quotes has no closing ")"},
        {"1 wait log the door opens",
         R"(tap.txt:1: unexpected "door" at the end of the line (a text with spaces goes in double quotes))"},
        {"1 wait log opens within", R"(tap.txt:1: expected the number of frames (1 or more) after "within")"},
        {"1 wait log opens within 0", R"(tap.txt:1: expected the number of frames (1 or more) after "within")"},
        {"1 wait log opens within 2.5", R"(tap.txt:1: expected the number of frames (1 or more) after "within")"},
        {"1 wait state DoorLogic Open within 60 more", R"(tap.txt:1: unexpected "more" at the end of the line)"},
        {"5 wait log opens\n0 down 1 2", "tap.txt:2: frames are numbered from 1"},
        {"5 wait log opens\n3 down 1 2\n2 up 1 2", "tap.txt:3: frame 2 comes after frame 3"},
    };
    for (const BadScript& c : cases) {
        SCOPED_TRACE(c.text);
        // A new string for each row, so a message left by an earlier one cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(Replay::Parse(c.text, "tap.txt", error).has_value());
        EXPECT_EQ(error, c.error);
    }

    std::string error;
    EXPECT_FALSE(Replay::Read("/nonexistent/quor/tap.txt", error).has_value());
    // The message names only the path, as there is no line to point at when the file cannot be
    // opened.
    EXPECT_EQ(error, "/nonexistent/quor/tap.txt: cannot be read");
}

// A door that opens on its own: Closed for a fifth of a second, then through Unlocking (no actions, so
// entered and left in one frame) to Open, which writes "the door opens".
class DoorReplay : public testing::Test {
protected:
    DoorReplay()
    {
        auto& machine = world.CreateObject("DoorLogic").AddComponent<engine::StateMachine>();
        machine.AddState("Closed");
        // Wait is the only action of Closed, so its end is what finishes the state and sends the
        // machine on.
        machine.AddAction<engine::Wait>("Closed").time = engine::FsmValue<float>(0.2f);
        // With no actions there is nothing to wait for, so the state finishes as soon as it is
        // entered.
        machine.AddState("Unlocking");
        machine.AddState("Open");
        machine.AddAction<engine::WriteLog>("Open").text = engine::FsmValue<std::string>(std::string("the door opens"));
        machine.AddTransition("Closed", engine::FinishedEvent, "Unlocking");
        machine.AddTransition("Unlocking", engine::FinishedEvent, "Open");
        // The world owns the machine, and this pointer only lets Play ask for the current state.
        _machine = &machine;
    }

    Replay Parse(const char* script)
    {
        std::string error;
        std::optional<Replay> replay = Replay::Parse(script, "door.txt", error);
        EXPECT_TRUE(replay.has_value()) << error;
        // The failed expectation above does not leave the function, so a bad script must yield an
        // empty replay here; dereferencing the empty optional would be undefined.
        return replay ? std::move(*replay) : Replay();
    }

    // Runs `frames` frames, feeding each one first; the frames whose input showed a press, and the frame
    // the door opened in.
    struct Run {
        std::vector<long> presses;
        // Zero means the door did not open, which cannot be mistaken for a frame because they
        // start at 1.
        long opened = 0;
        // Zero means that no wait ran out during the run.
        long failedAt = 0;
    };
    Run Play(Replay& replay, long frames)
    {
        Run run;
        for (long frame = 1; frame <= frames; ++frame) {
            // A frame whose feed fails is not ticked, so the world stops at the frame before
            // failedAt.
            if (!replay.Feed(world, frame)) {
                run.failedAt = frame;
                break;
            }
            world.Tick();
            if (world.GetInput().GetMouseButtonDown(0))
                run.presses.push_back(frame);
            // Looked at after the tick, and only until the first hit, so this is the frame in
            // which the machine reached Open.
            if (run.opened == 0 && _machine->CurrentStateName() == "Open")
                run.opened = frame;
        }
        return run;
    }

    // Declared before the world, so it is built first and destroyed last and covers whatever the
    // world logs in its lifetime.
    engine::LogCapture log;
    World world;
    engine::StateMachine* _machine = nullptr;
};

TEST_F(DoorReplay, TheLinesAfterAWaitCountTheirFramesFromTheFrameItWasMetIn)
{
    // The first wait begins in frame 3. If the door opens in frame 14, the next line's frame 1 is
    // frame 15 of the run and the log wait begins in frame 16, two frames after the text was
    // written. That wait therefore holds back the press in the last lines.
    Replay replay = Parse(R"(2 down 10 10
3 up 10 10
3 wait state DoorLogic Open
1 down 20 20   # the first frame after the one the door opened in
2 up 20 20
2 wait log "the door opens"   # written long ago: only lines from here on count
4 down 30 30
5 up 30 30
)");
    const Run run = Play(replay, 40);
    // The door must still be closed when the wait begins, or the test would not show a wait at
    // all.
    ASSERT_GT(run.opened, 3);
    EXPECT_EQ(run.presses, (std::vector<long>{2, run.opened + 1})) << "the log wait is never met";
    // The log wait does not fail either: it has the default limit of 3600 frames, and only 40 are
    // played.
    EXPECT_EQ(run.failedAt, 0);
}

TEST_F(DoorReplay, AStateWaitIsMetByAnEntryFromItsFrameOnEvenOneLeftInTheSameFrame)
{
    // Unlocking is never the current state at the end of a tick, so a wait that merely compared
    // the current state would miss it. Quotes around a name without spaces change nothing.
    Replay replay = Parse(R"(1 wait state DoorLogic Unlocking   # entered and left within one frame
1 down 20 20
1 up 20 20
1 wait state "DoorLogic" Closed within 30   # the start state was entered before this wait
)");
    const Run run = Play(replay, 60);
    ASSERT_GT(run.opened, 1);
    // Press and release fall in the same frame, and the press still shows as down in it.
    EXPECT_EQ(run.presses, std::vector<long>{run.opened + 1});
    // The second wait begins in the frame after the door opened. If that is frame 15, it watches
    // frames 15 to 44 and the feed of frame 45 fails.
    EXPECT_EQ(run.failedAt, run.opened + 1 + 30) << "watched for 30 frames from the one after the door opened";
    EXPECT_EQ(replay.Failure(), "door.txt:4: waited 30 frames for 'DoorLogic' to enter the state 'Closed'");
}

TEST_F(DoorReplay, ALogWaitIsMetByAnEntryContainingItsText)
{
    // The text is only part of "the door opens", and it needs its quotes because of the space.
    Replay replay = Parse("1 wait log \"door opens\"\n3 down 20 20\n");
    const Run run = Play(replay, 40);
    ASSERT_GT(run.opened, 1);
    // The entry is written in the frame the door opens, which counts as zero, so "3 down" falls
    // three frames later.
    EXPECT_EQ(run.presses, std::vector<long>{run.opened + 3});
    EXPECT_EQ(run.failedAt, 0);
}

TEST(ReplayWait, AWaitThatIsNotMetInTimeFailsNamingTheFileTheLineAndWhatItAwaited)
{
    struct Case {
        const char* script;
        long failsAt;
        const char* failure;
    };
    // The first wait begins in frame 3 and watches frames 3 to 7, so it fails when frame 8 is fed.
    // The second has no limit of its own and fails at 2 + 3600 = 3602. The world holds no
    // DoorLogic, which is not an error in itself: the wait simply runs out.
    const Case cases[] = {
        {"# nothing logs this\n3 wait log \"the door opens\" within 5\n1 down 1 1", 8,
         R"(door.txt:2: waited 5 frames for a log line containing "the door opens")"},
        {"1 move 1 1\n2 wait state DoorLogic Open", 2 + Replay::DefaultWaitFrames,
         "door.txt:2: waited 3600 frames for 'DoorLogic' to enter the state 'Open'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::string error;
        std::optional<Replay> replay = Replay::Parse(c.script, "door.txt", error);
        ASSERT_TRUE(replay.has_value()) << error;
        World world;
        long failedAt = 0;
        // The bound of 4000 lies above the later failure at 3602, and it ends the test should a
        // wait never fail.
        for (long frame = 1; frame <= 4000 && failedAt == 0; ++frame) {
            if (!replay->Feed(world, frame))
                failedAt = frame;
            else
                world.Tick();
        }
        EXPECT_EQ(failedAt, c.failsAt);
        EXPECT_EQ(replay->Failure(), c.failure);
        // A caller that goes on after a failure gets the same answer for later frames and cannot
        // restart the script by accident.
        EXPECT_FALSE(replay->Feed(world, failedAt + 1)) << "a failed replay stays failed";
        // Both checks guard the order of a script: an event behind an unmet wait must not reach
        // the input, as the press in the first script would.
        EXPECT_FALSE(world.GetInput().GetMouseButton(0)) << "nothing after the wait was fed";
    }
}

TEST(ReplayWait, ARunWhoseWaitRunsOutStopsWithExitCodeThreeAndLogsTheFailure)
{
    // The scene describes the same door in data, going straight from Closed to Open. Its second
    // wait asks for a line already written when it begins, so it is bound to run out.
    const testsupport::HeadlessRun run("quor-replay-wait", "Door", R"({"objects": [
  {"name": "DoorLogic", "components": [{"type": "StateMachine", "machine": {"states": [
    {"name": "Closed", "transitions": {"FINISHED": "Open"}, "actions": [{"type": "Wait", "settings": {"time": 0.2}}]},
    {"name": "Open", "actions": [{"type": "WriteLog", "settings": {"text": "the door opens"}}]}]}}]}]})",
                                       "1 wait state DoorLogic Open\n1 wait log \"door opens\" within 10\n");
    // The exit code tells a script that started the program that a wait ran out, without reading
    // the log.
    EXPECT_EQ(run.Run(), 3);
    // The wait, a float a hair above 0.2 s, opens the door in frame 14; it logs then, before the second
    // wait begins, which watches frames 15-24 and fails before frame 25.
    EXPECT_EQ(run.Log(), "14 info the door opens\n24 error " + run.ReplayPath().string() +
                             ":2: waited 10 frames for a log line containing \"door opens\"\n");
}

} // namespace
} // namespace enginetest
