#include <gtest/gtest.h>

#include <string>

#include "engine/Replay.h"
#include "engine/World.h"

namespace enginetest {
namespace {

using engine::Replay;
using engine::Vector2;
using engine::World;

// What one frame of the run showed after its input stage.
struct FrameState {
    long frame;
    bool leftDown, leftHeld, leftUp;
    bool rightDown, rightHeld, rightUp;
    Vector2 position;
    bool focused;
    bool quitRequested;
};

TEST(Replay, FeedsEachEventToTheFrameItNames)
{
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
    replay->Feed(world, 1);
    EXPECT_TRUE(world.App().focused);
    EXPECT_FALSE(world.App().quitRequested);
    world.Tick();
    replay->Feed(world, 2);
    EXPECT_FALSE(world.App().focused);
    EXPECT_TRUE(world.App().quitRequested);
}

TEST(Replay, AResizeChangesTheScreenBeforeItsFrameRuns)
{
    std::string error;
    std::optional<Replay> replay = Replay::Parse("2 resize 1024 768\n3 resize 2400 1080\n", "turn.txt", error);
    ASSERT_TRUE(replay.has_value()) << error;
    World world;
    const std::pair<int, int> expected[] = {{1280, 720}, {1024, 768}, {2400, 1080}, {2400, 1080}};
    for (long frame = 1; frame <= 4; ++frame) {
        replay->Feed(world, frame);
        world.Tick();
        EXPECT_EQ(world.GetScreen().width, expected[frame - 1].first) << "frame " << frame;
        EXPECT_EQ(world.GetScreen().height, expected[frame - 1].second) << "frame " << frame;
    }
}

struct BadScript {
    const char* text;
    const char* error;
};

TEST(Replay, EachBadLineNamesTheFileAndTheLine)
{
    const BadScript cases[] = {
        {"0 down 1 2", "tap.txt:1: frames are numbered from 1"},
        {"-3 down 1 2", "tap.txt:1: frames are numbered from 1"},
        {"5 move 1 2\n3 move 1 2", "tap.txt:2: frame 3 comes after frame 5"},
        {"# intro\n\n2", "tap.txt:3: expected an event after the frame number: move, down, up, cancel, focus, resize or quit"},
        {"2 # only a comment after the frame",
         "tap.txt:1: expected an event after the frame number: move, down, up, cancel, focus, resize or quit"},
        {"1 move 1 2\n1 tap 1 2", R"(tap.txt:2: unknown event "tap": expected move, down, up, cancel, focus, resize or quit)"},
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
    };
    for (const BadScript& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(Replay::Parse(c.text, "tap.txt", error).has_value());
        EXPECT_EQ(error, c.error);
    }

    std::string error;
    EXPECT_FALSE(Replay::Read("/nonexistent/quor/tap.txt", error).has_value());
    EXPECT_EQ(error, "/nonexistent/quor/tap.txt: cannot be read");
}

} // namespace
} // namespace enginetest
