#include <gtest/gtest.h>

#include "InteractionTestKit.h"
#include "engine/Log.h"

namespace interactiontest {
namespace {

using Strings = std::vector<std::string>;

// The door on the hotspot layer at the origin tells the logic machine about taps, releases and leaves,
// writing itself into "tapped" first; the wall next to it is a hotspot without a tap event.
std::string DoorScene(const std::string& doorSettings = R"("_activationEvent": "TAP")")
{
    return SceneJson(LogicJson() + ",\n" +
                     HotspotJson("door", "Door", 0, 0, 0,
                                 R"("_fsmController": {"ref": "logic"}, "_storeGAOToVariable": "tapped",
                                    "_activationReleaseOverEvent": "RELEASE", "_activationNoMoreOverEvent": "LEAVE", )" +
                                     doorSettings) +
                     ",\n" + HotspotJson("wall", "Wall", 3, 0, 0, R"("_fsmController": {"ref": "logic"})"));
}

class Taps : public ::testing::TestWithParam<engine::Platform> {
protected:
    void SetUp() override { world.App().platform = GetParam(); }
    engine::World world;
    Scene scene{world};
};

TEST_P(Taps, APressOnAHotspotWritesItIntoTheVariableBeforeTheMachineTakesTheTap)
{
    ASSERT_TRUE(scene.Load(DoorScene()));
    scene.Press({0.2f, 0.1f});
    scene.Tick();
    EXPECT_EQ(scene.Logic().CurrentStateName(), "Tapped");
    EXPECT_EQ(Notes(), Strings{"tapped:Door"}) << "the state that the tap entered saw the door in its variable";
}

TEST_P(Taps, ReleasingOverTheTappedHotspotSendsItsReleaseEventOnce)
{
    ASSERT_TRUE(scene.Load(DoorScene()));
    scene.Tap({0.0f, 0.0f});
    EXPECT_EQ(scene.LogicEvents(), (Strings{"TAP", "RELEASE"}));
    // A press on nothing and its release: the door was already released, so nothing more is sent.
    scene.Tap({-4.0f, 3.0f});
    scene.Tick();
    EXPECT_EQ(scene.LogicEvents(), (Strings{"TAP", "RELEASE"}));
}

INSTANTIATE_TEST_SUITE_P(DesktopAndPhone, Taps, ::testing::Values(engine::Platform::Desktop, engine::Platform::Android),
                         [](const auto& info) { return std::string(engine::PlatformName(info.param)); });

TEST(TapLeave, AnUnseenReleaseThenAPressElsewhereSendsTheLeaveEventWhileHeld)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(DoorScene()));
    scene.Press({0.0f, 0.0f});
    scene.Tick();
    // The release comes while the controller is locked, so it is not seen.
    scene.Controller().SetCursorState(Quor::Framework::CursorState::Locked);
    scene.Release({0.0f, 0.0f});
    scene.Tick();
    scene.Controller().SetCursorState(Quor::Framework::CursorState::Unlocked);
    // The wall has no tap event: it becomes the current hotspot without becoming the tapped one.
    scene.Press({3.0f, 0.0f});
    scene.Tick();
    EXPECT_EQ(scene.LogicEvents(), (Strings{"TAP"}));
    scene.Tick(); // held
    EXPECT_EQ(scene.LogicEvents(), (Strings{"TAP", "LEAVE"}));
    scene.Release({3.0f, 0.0f});
    scene.Tick(2);
    EXPECT_EQ(scene.LogicEvents(), (Strings{"TAP", "LEAVE"})) << "the door is forgotten after its leave event";
}

struct UntappableCase {
    const char* name;
    std::string doorSettings;
    bool enabled;
};

class Untappable : public ::testing::TestWithParam<UntappableCase> {};

TEST_P(Untappable, AHotspotThatIsDisabledOrHasNoTapEventSendsNothing)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(DoorScene(GetParam().doorSettings)));
    world.FindObject("Door")->GetComponent<Quor::Framework::Hotspot>()->SetEnabled(GetParam().enabled);
    scene.Tap({0.0f, 0.0f});
    scene.Tick();
    EXPECT_TRUE(scene.LogicEvents().empty());
    EXPECT_TRUE(Notes().empty());
}

INSTANTIATE_TEST_SUITE_P(Hotspots, Untappable,
                         ::testing::Values(UntappableCase{"Disabled", R"("_activationEvent": "TAP")", false},
                                           UntappableCase{"EmptyEvent", R"("_activationEvent": "")", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TapWithoutMachine, AHotspotWithoutAMachineIsTappedQuietly)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(SceneJson(LogicJson() + ",\n" + HotspotJson("door", "Door", 0, 0, 0, R"("_activationEvent": "TAP")"))));
    engine::LogCapture log;
    scene.Tap({0.0f, 0.0f});
    EXPECT_TRUE(scene.LogicEvents().empty());
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

} // namespace
} // namespace interactiontest

namespace interactiontest {
namespace {

TEST(ClickSound, AnAcceptedPressPlaysTheClickSoundUnlessTheGameIsPausedAndIsHandledEitherWay)
{
    engine::World world;
    world.App().headless = true;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(SceneJson(LogicJson() + ",\n" +
                                         HotspotJson("door", "Door", 0, 0, 0,
                                                     R"("_fsmController": {"ref": "logic"}, "_activationEvent": "TAP")"),
                                     "", R"("_clickSound": "Click")")));
    // The scene has no sound group "Click", so the audio reports the first play of it.
    const std::string report = "AudioManager: no sound group is called \"Click\"; nothing plays, and later plays of it are not reported";
    engine::LogCapture log;
    scene.Tap({-4.0f, 3.0f});
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, report)) << "a press on nothing is silent";
    world.SetTimeScale(0.0f);
    scene.Tap({0.0f, 0.0f});
    EXPECT_EQ(scene.LogicEvents().size(), 1u) << "handled while paused";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, report)) << "silently";
    world.SetTimeScale(1.0f);
    scene.Tap({0.0f, 0.0f});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, report));
}

} // namespace
} // namespace interactiontest
