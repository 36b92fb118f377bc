/*
 * Checks what the mouse and the touch version of ICrossPlatformInput answer for pointer events
 * pushed into a world's input. The parameterized test pushes one frame's events, ticks the world
 * once and compares the three button answers, so a case reads as a timeline. The position test
 * drives both versions from one world to show where they differ.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Input.h"
#include "engine/World.h"
#include "interaction/MobileInput.h"
#include "interaction/StandaloneInput.h"

namespace interactiontest {
namespace {

using engine::PointerEvent;
using Quor::Framework::ICrossPlatformInput;

struct Answers {
    bool down;
    bool held;
    bool up;
};

struct InputCase {
    const char* name;
    bool touches;
    // Events of each frame (one list per frame) and what pointer 0 answers in that frame.
    std::vector<std::vector<PointerEvent::Kind>> frames;
    // Needs an entry for each frame, since the loop indexes it by frame without a check. In
    // FingerTouch, the Down frame wants down only, and the empty frame after it wants held only.
    std::vector<Answers> expected;
};

class PointerInput : public ::testing::TestWithParam<InputCase> {};

// A press is never a hold in its first frame with a finger; a mouse button is both; ended and
// cancelled touches are releases.
TEST_P(PointerInput, AnswersEachFrameAsItsPlatformDoes)
{
    const InputCase& c = GetParam();
    engine::World world;
    world.GetInput().SetSimulateTouches(c.touches);
    Quor::Framework::StandaloneInput mouse;
    Quor::Framework::MobileInput finger;
    // The cast gives both branches the interface type, so the reference binds to one of the two
    // objects above without a copy.
    const ICrossPlatformInput& input = c.touches ? static_cast<const ICrossPlatformInput&>(finger) : mouse;
    for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
        for (PointerEvent::Kind kind : c.frames[frame])
            world.GetInput().Push({kind, 0, {120.0f, 80.0f}});
        // A frame with no events still ticks; that is how a press turns into a hold and a release
        // is forgotten.
        world.Tick();
        const Answers& want = c.expected[frame];
        EXPECT_EQ(input.GetMouseButtonDown(0), want.down) << "frame " << frame;
        EXPECT_EQ(input.GetMouseButton(0), want.held) << "frame " << frame;
        EXPECT_EQ(input.GetMouseButtonUp(0), want.up) << "frame " << frame;
        EXPECT_FALSE(input.GetMouseButtonDown(1) || input.GetMouseButton(1) || input.GetMouseButtonUp(1));
    }
}

using K = PointerEvent::Kind;
INSTANTIATE_TEST_SUITE_P(
    Platforms, PointerInput,
    ::testing::Values(
        InputCase{"MouseClick", false, {{K::Down}, {}, {K::Up}, {}},
                  {{true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}}},
        InputCase{"FingerTouch", true, {{K::Down}, {}, {K::Move}, {K::Up}, {}},
                  {{true, false, false}, {false, true, false}, {false, true, false}, {false, false, true},
                   {false, false, false}}},
        InputCase{"FingerCancelled", true, {{K::Down}, {K::Cancel}},
                  {{true, false, false}, {false, false, true}}},
        InputCase{"NoFinger", true, {{}, {K::Move}}, {{false, false, false}, {false, false, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PointerInputPosition, AFingerGivesTheFirstTouchsPositionAndNoFingerGivesTheOrigin)
{
    engine::World world;
    world.GetInput().SetSimulateTouches(true);
    Quor::Framework::MobileInput finger;
    Quor::Framework::StandaloneInput mouse;
    // A move without a press: the mouse has a position from it, but no touch has begun.
    world.GetInput().Push({K::Move, 0, {30.0f, 40.0f}});
    world.Tick();
    EXPECT_EQ(finger.Position(), (engine::Vector3{0.0f, 0.0f, 0.0f})) << "no touch yet";
    EXPECT_EQ(mouse.Position(), (engine::Vector3{30.0f, 40.0f, 0.0f}));
    world.GetInput().Push({K::Down, 0, {50.0f, 60.0f}});
    world.Tick();
    EXPECT_EQ(finger.Position(), (engine::Vector3{50.0f, 60.0f, 0.0f}));
}

} // namespace
} // namespace interactiontest
