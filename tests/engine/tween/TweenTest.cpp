/*
 * Runs tweens inside a small World and checks values, callbacks and counts after an exact number
 * of frames. At the normal time scale a tick here advances game time by 1/60 second, so a duration
 * turns into a frame count: 0.5 s is 30 ticks. The fixture ticks the world, the Tweens system
 * moves the values during the tick, and the tests then read what the setters and callbacks left
 * behind. Glow and Dull stand for components with and without an alpha.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/tween/HasAlpha.h"
#include "engine/tween/Tweens.h"

namespace tweentest {
namespace {

using engine::Ease;
using engine::World;

// A component with an overall alpha, as sprites and labels have.
class Glow : public engine::Component, public engine::HasAlpha {
    QUOR_OBJECT(Glow, engine::Component)

public:
    float alpha = 1.0f;
    float Alpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }
};

QUOR_REGISTER(Glow) {}

class Dull : public engine::Component {
    QUOR_OBJECT(Dull, engine::Component)
};

QUOR_REGISTER(Dull) {}

class Tweening : public ::testing::Test {
protected:
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            world.Tick();
    }
    long Frame() const { return world.GetTime().frameCount; }

    // World comes first because members initialise in declaration order and the two references
    // below are taken from it.
    World world;
    engine::Tweens& tweens = world.GetSystem<engine::Tweens>();
    engine::SceneObject& object = world.CreateObject("Mover");
};

TEST_F(Tweening, ATweenStartsInTheNextFrameAndEndsExactlyOnItsDuration)
{
    std::vector<std::string> calls;
    float value = 0.0f;
    long completedIn = 0;
    tweens.Float(&object, 0.0f, 10.0f, 1.0f, [&](float v) { value = v; })
        .SetEase(Ease::Linear)
        .OnStart([&] { calls.push_back("start " + std::to_string(Frame())); })
        .OnComplete([&] { completedIn = Frame(); });
    // The first tick both starts the tween and applies one frame of it: 10 * 1/60.
    world.Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"start 1"}));
    EXPECT_NEAR(value, 10.0f / 60.0f, 1e-4f);
    Ticks(29);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    Ticks(30);
    EXPECT_EQ(value, 10.0f) << "the end value is exact";
    EXPECT_EQ(completedIn, 60);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Tweening, EasingShapesTheWayAndQuadraticEaseOutIsTheDefault)
{
    float linear = 0.0f, eased = 0.0f;
    tweens.Float(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { linear = v; }).SetEase(Ease::Linear);
    tweens.Float(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { eased = v; });
    Ticks(30);
    EXPECT_NEAR(linear, 0.5f, 1e-4f);
    EXPECT_NEAR(eased, 0.75f, 1e-4f) << "ease-out quad at half time: 1 - (1 - 0.5)^2";
    const Ease all[] = {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                        Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::OutBack, Ease::OutBounce};
    // Just the ends are checked: a curve may leave the range in between, as OutBack does when it
    // passes 1.
    for (Ease ease : all) {
        EXPECT_NEAR(engine::Evaluate(ease, 0.0f), 0.0f, 1e-5f) << static_cast<int>(ease);
        EXPECT_NEAR(engine::Evaluate(ease, 1.0f), 1.0f, 1e-5f) << static_cast<int>(ease);
    }
}

TEST_F(Tweening, GameTimeTweensStopWhileTheTimeScaleIsZeroAndRealTimeTweensComplete)
{
    bool gameDone = false, realDone = false;
    tweens.Float(nullptr, 0.0f, 1.0f, 0.5f, [](float) {}).OnComplete([&] { gameDone = true; });
    tweens.Float(nullptr, 0.0f, 1.0f, 0.5f, [](float) {}).SetRealTime(true).OnComplete([&] { realDone = true; });
    // Thirty ticks are the full 0.5 s of real time but no game time, so the game tween needs
    // thirty more once the scale is back.
    world.SetTimeScale(0.0f);
    Ticks(30);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(gameDone);
    world.SetTimeScale(1.0f);
    Ticks(30);
    EXPECT_TRUE(gameDone);
}

TEST_F(Tweening, StoppedTweensAndTweensOfDestroyedTargetsEndWithoutCompleting)
{
    int completions = 0;
    float stoppedAt = -1.0f;
    // This tween names the same object as the move below, so StopAll would return 2 if the stopped
    // one still counted.
    const auto one = tweens.Float(&object, 0.0f, 1.0f, 1.0f, [&](float v) { stoppedAt = v; })
                         .OnComplete([&] { ++completions; });
    tweens.Move(object, {5.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++completions; });
    auto& other = world.CreateObject("Other");
    tweens.Move(other, {1.0f, 1.0f, 0.0f}, 1.0f).OnComplete([&] { ++completions; });
    Ticks(10);
    tweens.Stop(one);
    const float frozen = stoppedAt;
    EXPECT_FALSE(one.IsActive());
    EXPECT_EQ(tweens.StopAll(object), 1) << "the move; the stopped one no longer counts";
    world.Destroy(other);
    Ticks(60);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(stoppedAt, frozen);
    EXPECT_LT(object.Position().x, 5.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Tweening, MovesGoOverADurationOrAtASpeedAndFadesTakeAnyAlpha)
{
    object.SetPosition({0.0f, 0.0f, 0.0f});
    long arrivedIn = 0;
    // The distance from the origin to (3, 4) is 5, so the move takes 5 / 2.5 = 2 s, or 120 frames.
    tweens.MoveAtSpeed(object, {3.0f, 4.0f, 0.0f}, 2.5f).SetEase(Ease::Linear).OnComplete([&] { arrivedIn = Frame(); });
    Glow& glow = object.AddComponent<Glow>();
    tweens.Fade(glow, 0.0f, 0.5f).SetEase(Ease::Linear);
    Ticks(15);
    EXPECT_NEAR(glow.alpha, 0.5f, 1e-4f);
    Ticks(105);
    EXPECT_EQ(arrivedIn, 120) << "5 units at 2.5 units per second";
    EXPECT_EQ(object.Position(), (engine::Vector3{3.0f, 4.0f, 0.0f}));
    EXPECT_EQ(glow.alpha, 0.0f);

    engine::LogCapture log;
    // Fade takes components with or without an alpha and finds out at run time; without one it
    // logs the error and returns a tween that is not active.
    auto& dull = world.CreateObject("Dull").AddComponent<Dull>();
    EXPECT_FALSE(tweens.Fade(dull, 0.0f, 1.0f).IsActive());
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), (std::vector<std::string>{"Fade: Dull has no alpha to fade"}));
}

// A routine outlives the call that makes it, so its parameters are held by value; the shared
// pointer keeps the number alive for both the routine and the test.
engine::Routine FadeThenNote(engine::Tweens* tweens, engine::Handle<Glow> glow, std::shared_ptr<long> frame)
{
    co_await engine::WaitForTween(tweens->Fade(*glow, 0.0f, 0.25f));
    *frame = engine::World::Current().GetTime().frameCount;
}

TEST_F(Tweening, ARoutineWaitingForATweenResumesInTheFrameItCompletes)
{
    Glow& glow = object.AddComponent<Glow>();
    auto frame = std::make_shared<long>(0);
    glow.StartRoutine(FadeThenNote(&tweens, &glow, frame));
    Ticks(20);
    // 0.25 s is 15 frames; a resume one frame late would give 16.
    EXPECT_EQ(*frame, 15);
}

} // namespace
} // namespace tweentest
