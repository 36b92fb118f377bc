/*
 * Checks that SDL events reach the engine's input, application state and window. The main test
 * plays the same gestures twice, once through Replay::Feed and once as SDL events, takes an
 * InputState after each tick and requires the two series to be equal frame by frame. In both runs
 * the input is supplied before world.Tick(), which takes it in. The remaining tests push focus and
 * quit events and change the resolution, then look at the result after a tick.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "RenderFixture.h"
#include "engine/Replay.h"

namespace rendertest {
namespace {

// What a component could read of the pointer in one frame.
struct InputState {
    engine::Vector2 position;
    // Indexed by mouse button, as the engine numbers them.
    bool down[3], held[3], up[3];
    std::vector<std::pair<engine::TouchPhase, engine::Vector2>> touches;
    // Compares everything exactly, touches and their order included. That works for the positions
    // because the gestures use whole pixels.
    friend bool operator==(const InputState&, const InputState&) = default;
};

// To be called after the frame's tick and before the next one, since the down and up flags belong
// to a single frame.
InputState Read(const engine::Input& input)
{
    InputState state{input.MousePosition(), {}, {}, {}, {}};
    for (int b = 0; b < 3; ++b) {
        state.down[b] = input.GetMouseButtonDown(b);
        state.held[b] = input.GetMouseButton(b);
        state.up[b] = input.GetMouseButtonUp(b);
    }
    for (const engine::Touch& touch : input.Touches())
        state.touches.emplace_back(touch.phase, touch.position);
    return state;
}

void PushMouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event event{};
    event.type = type;
    // SDL keeps motion and button data in different members of a union, so the position has to go
    // into the one that matches the type. The button argument is ignored for motion.
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.x = x;
        event.button.y = y;
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    // SDL_PushEvent returns 1 on success, 0 if a filter dropped the event and a negative value on
    // error. A failure here leaves this helper and marks the test as failed, but the test itself
    // runs on.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void PushWindow(SDL_Window* window, Uint8 what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.windowID = SDL_GetWindowID(window);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// The same gestures, written as a replay (y from the bottom of the 48-pixel screen) and as SDL
// events of a window (y from the top), frame by frame.
constexpr const char* Gestures = R"(
1 move 10 42
2 down 10 42
3 move 20 30
3 move 25 27
4 up 25 27
4 down 5 5 1
5 up 5 5 1
6 down 30 10
6 up 30 10
)";

// SDL's y is 47 minus the replay's y: 42 becomes 5 and 30 becomes 17. Change both lists together.
// Button 1 of the replay is SDL's right button.
void PushGestures(long frame)
{
    switch (frame) {
    case 1: PushMouse(SDL_MOUSEMOTION, 10, 5); break;
    case 2: PushMouse(SDL_MOUSEBUTTONDOWN, 10, 5); break;
    case 3:
        // Two moves in one frame: the last one sets the position, which the test checks as (25,
        // 27).
        PushMouse(SDL_MOUSEMOTION, 20, 17);
        PushMouse(SDL_MOUSEMOTION, 25, 20);
        break;
    case 4:
        PushMouse(SDL_MOUSEBUTTONUP, 25, 20);
        PushMouse(SDL_MOUSEBUTTONDOWN, 5, 42, SDL_BUTTON_RIGHT);
        break;
    case 5: PushMouse(SDL_MOUSEBUTTONUP, 5, 42, SDL_BUTTON_RIGHT); break;
    case 6:
        // Press and release fall in the same frame, so neither may swallow the other.
        PushMouse(SDL_MOUSEBUTTONDOWN, 30, 37);
        PushMouse(SDL_MOUSEBUTTONUP, 30, 37);
        break;
    default: break;
    }
}

// The parameter says whether the mouse also simulates touches.
class EventPump : public ::testing::TestWithParam<bool> {};

TEST_P(EventPump, SdlMouseEventsGiveTheSameInputAsTheReplayOfTheGestures)
{
    const bool touches = GetParam();
    // Two frames more than the gestures last, so that a button or touch that fails to end shows up
    // as a difference.
    constexpr int frames = 8;
    std::vector<InputState> replayed;
    {
        // Each run has its own scope, so this world is gone before the second one is made.
        engine::World world;
        world.GetScreen().height = 48;
        world.GetInput().SetSimulateTouches(touches);
        std::string error;
        auto replay = engine::Replay::Parse(Gestures, "gestures", error);
        ASSERT_TRUE(replay) << error;
        for (long frame = 1; frame <= frames; ++frame) {
            replay->Feed(world, frame);
            world.Tick();
            replayed.push_back(Read(world.GetInput()));
        }
    }
    std::vector<InputState> pumped;
    {
        engine::World world;
        world.GetScreen().width = 64;
        world.GetScreen().height = 48;
        world.GetInput().SetSimulateTouches(touches);
        ASSERT_TRUE(world.GetSystem<engine::Renderer>().Open({.headless = true}));
        // Opening the window can produce events of its own. Pumping first brings waiting ones into
        // the queue, where the flush can drop them before frame 1.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (long frame = 1; frame <= frames; ++frame) {
            PushGestures(frame);
            world.Tick();
            pumped.push_back(Read(world.GetInput()));
        }
    }
    ASSERT_EQ(pumped.size(), replayed.size());
    for (std::size_t i = 0; i < replayed.size(); ++i)
        EXPECT_TRUE(pumped[i] == replayed[i]) << "frame " << i + 1;
    // Two runs that both ignored their input would be equal too; these checks prove that the
    // gestures arrived. Index 1 is frame 2.
    EXPECT_EQ(replayed[1].down[0], true);
    EXPECT_EQ(replayed[2].position, (engine::Vector2{25.0f, 27.0f}));
}

INSTANTIATE_TEST_SUITE_P(MouseAndSimulatedTouches, EventPump, ::testing::Values(false, true));

TEST_F(RenderFixture, WindowFocusReachesTheComponentsAndClosingTheWindowQuits)
{
    // Clears out events from opening the window, which could otherwise change the focus state
    // under test.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    PushWindow(renderer.Window(), SDL_WINDOWEVENT_FOCUS_LOST);
    world.Tick();
    EXPECT_FALSE(world.App().focused);
    PushWindow(renderer.Window(), SDL_WINDOWEVENT_FOCUS_GAINED);
    world.Tick();
    EXPECT_TRUE(world.App().focused);
    EXPECT_FALSE(world.App().quitRequested);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    world.Tick();
    EXPECT_TRUE(world.App().quitRequested);
}

TEST_F(RenderFixture, TheWindowFollowsTheScreenResolution)
{
    world.Tick();
    world.GetScreen().SetResolution(80, 40, false);
    // The new size is checked after another tick, both on the SDL window and on the frame drawn
    // into it.
    world.Tick();
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(renderer.Window(), &width, &height);
    EXPECT_EQ(width, 80);
    EXPECT_EQ(height, 40);
    EXPECT_EQ(renderer.LastFrame().width, 80);
    EXPECT_EQ(renderer.LastFrame().height, 40);
}

} // namespace
} // namespace rendertest
