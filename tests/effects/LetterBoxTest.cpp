/*
 * Checks that ForceLetterBox fits camera viewports to a fixed aspect ratio, centred on the screen.
 * The tests set the screen size, load or build a rig of cameras, and tick, since the first fit
 * happens in the first frame; later fits follow a resize or regained focus. Viewports are
 * fractions of the screen, so the expected values come from dividing the picture's size by the
 * screen's. The captured log shows how often a fit ran and which cameras it reached.
 */
#include <gtest/gtest.h>

#include <string>

#include "effects/ForceLetterBox.h"
#include "engine/Log.h"
#include "engine/Replay.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/Camera.h"

namespace effectstest {
namespace {

using engine::Rect;

// A rig with the letterbox on its root: the main camera on the root itself, an overlay camera on an
// active child and one on an inactive child, which is left out.
constexpr const char* RigScene = R"({"objects": [
  {"name": "Rig", "position": [0, 0, -10], "components": [{"type": "Camera"}, {"type": "ForceLetterBox"}], "children": [
    {"name": "Overlay", "components": [{"type": "Camera", "settings": {"depth": 1}}]},
    {"name": "Asleep", "active": false, "components": [{"type": "Camera", "settings": {"depth": 2}}]}]}
]})";

class LetterBox : public ::testing::Test {
protected:
    void Load(int width, int height)
    {
        // The size is set before the scene is loaded and ticked, so the first fit already uses it.
        world.GetScreen().width = width;
        world.GetScreen().height = height;
        ASSERT_NE(world.Scenes().LoadSceneFromText(RigScene, "rig.json", engine::LoadSceneMode::Single), nullptr);
        world.Tick();
    }
    engine::Camera& CameraOn(const char* name) const { return *world.FindObject(name)->GetComponent<engine::Camera>(); }
    Rect Viewport() const { return CameraOn("Rig").Viewport(); }

    // Declared before the world, so it is constructed first and destroyed after it, and spans the
    // world's whole life.
    engine::LogCapture log;
    engine::World world;
};

// Compares with a small tolerance because fractions such as 1600 / 2100 have no exact float value.
void ExpectRect(Rect actual, Rect expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.width, expected.width, 1e-4f);
    EXPECT_NEAR(actual.height, expected.height, 1e-4f);
}

struct ScreenCase {
    const char* name;
    int width, height;
    Rect viewport;
    int pixelWidth, pixelHeight;
};

TEST(LetterBoxScreens, EachScreenGetsTheLargestCentredPictureOfSixteenByNine)
{
    // On 1024x768 a full-width 16:9 picture is 576 high: 576 / 768 = 0.75, and half the remainder,
    // 0.125, goes on each side. On 2400x1080 the height limits it: 1920 / 2400 = 0.8, leaving 0.1
    // left and right. The portrait phone needs 1080 * 9 / 16 = 607.5 rows, a fraction of 0.253125,
    // and reports 608 pixels.
    const ScreenCase cases[] = {
        {"16:9 keeps the whole screen", 1280, 720, {0, 0, 1, 1}, 1280, 720},
        {"4:3 gets bands above and below", 1024, 768, {0, 0.125f, 1, 0.75f}, 1024, 576},
        {"a wide phone gets bands left and right", 2400, 1080, {0.1f, 0, 0.8f, 1}, 1920, 1080},
        {"21:9 gets bands left and right", 2100, 900, {0.119048f, 0, 0.761905f, 1}, 1600, 900},
        {"a portrait phone gets tall bands above and below", 1080, 2400, {0, 0.3734375f, 1, 0.253125f}, 1080, 608},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own log and world, because the full list of info lines is compared
        // below.
        engine::LogCapture log;
        engine::World fresh;
        fresh.GetScreen().width = c.width;
        fresh.GetScreen().height = c.height;
        ASSERT_NE(fresh.Scenes().LoadSceneFromText(RigScene, "rig.json", engine::LoadSceneMode::Single), nullptr);
        fresh.Tick();
        const engine::Camera& rig = *fresh.FindObject("Rig")->GetComponent<engine::Camera>();
        ExpectRect(rig.Viewport(), c.viewport);
        EXPECT_EQ(rig.PixelWidth(), c.pixelWidth);
        EXPECT_EQ(rig.PixelHeight(), c.pixelHeight);
        // Compared exactly, unlike the rig's own rectangle: both cameras must hold the same
        // values, or their pictures would not line up.
        EXPECT_EQ(fresh.FindObject("Overlay")->GetComponent<engine::Camera>()->Viewport(), rig.Viewport());
        EXPECT_EQ(fresh.FindObject("Rig")->FindChild("Asleep")->GetComponent<engine::Camera>()->Viewport(), (Rect{0, 0, 1, 1}))
            << "a camera under an inactive object is not letterboxed";
        const std::string size = std::to_string(c.pixelWidth) + " | " + std::to_string(c.pixelHeight);
        // The root's camera is logged before its child's, with sizes in pixels after the fit.
        // Having just two lines also shows that the sleeping camera was passed over.
        EXPECT_EQ(log.Texts(engine::LogLevel::Info),
                  (std::vector<std::string>{"Camera Rig, Size : " + size, "Camera Overlay, Size : " + size}));
    }
}

TEST_F(LetterBox, AResizeBackAndForthRefitsFromTheWholeScreenEveryTime)
{
    Load(1280, 720);
    std::string error;
    // The leading number on each line is the frame at which the resize is fed in. Load has already
    // run one frame, so the loop starts at 2.
    std::optional<engine::Replay> replay =
        engine::Replay::Parse("3 resize 1024 768\n5 resize 1280 720\n7 resize 1024 768\n9 resize 2400 1080\n11 resize 1024 768\n",
                              "turns.txt", error);
    ASSERT_TRUE(replay.has_value()) << error;
    const Rect full{0, 0, 1, 1}, letterbox{0, 0.125f, 1, 0.75f}, pillarbox{0.1f, 0, 0.8f, 1};
    // One entry for each of the frames 2 to 12, hence the index frame - 2. A resize shows in the
    // very frame it is fed. Fitting inside the previous viewport would already fail at frame 5,
    // where 1280x720 must return to the full screen.
    const Rect expected[] = {full, letterbox, letterbox, full, full, letterbox, letterbox, pillarbox, pillarbox, letterbox, letterbox};
    for (long frame = 2; frame <= 12; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        replay->Feed(world, frame);
        world.Tick();
        ExpectRect(Viewport(), expected[frame - 2]);
        EXPECT_EQ(CameraOn("Overlay").Viewport(), Viewport());
    }
}

TEST_F(LetterBox, FocusRefitsOnlyWhenGainedAndNeverShrinksThePicture)
{
    Load(1024, 768);
    // Drops the lines of the first fit, so that the count at the end covers the focus changes
    // alone.
    log.Clear();
    world.SetApplicationFocus(false);
    EXPECT_TRUE(log.Texts(engine::LogLevel::Info).empty()) << "losing focus changes nothing";
    // The 4:3 screen needs a height of 0.75. A refit that scaled the current viewport would reach
    // 0.75 * 0.75 = 0.5625 on the first pass.
    for (int i = 0; i < 3; ++i) {
        world.SetApplicationFocus(true);
        world.Tick();
        ExpectRect(Viewport(), {0, 0.125f, 1, 0.75f});
    }
    // Three gains times two active cameras; the ticks in between must add no lines.
    EXPECT_EQ(log.Texts(engine::LogLevel::Info).size(), 6u) << "one line per camera at each regained focus";
}

TEST_F(LetterBox, FocusBeforeTheFirstFrameIsIgnored)
{
    world.GetScreen().width = 1024;
    world.GetScreen().height = 768;
    // Built in code rather than with Load, which would tick and so run the first fit before focus
    // arrives.
    engine::SceneObject& rig = world.CreateObject("Rig");
    rig.AddComponent<engine::Camera>();
    rig.AddComponent<Quor::Utils::ForceLetterBox>();
    world.SetApplicationFocus(true);
    EXPECT_EQ(rig.GetComponent<engine::Camera>()->Viewport(), (Rect{0, 0, 1, 1}));
    world.Tick();
    ExpectRect(rig.GetComponent<engine::Camera>()->Viewport(), {0, 0.125f, 1, 0.75f});
}

TEST_F(LetterBox, WithoutACameraItWarnsAndLeavesTheScreenAlone)
{
    ASSERT_NE(world.Scenes().LoadSceneFromText(R"({"objects": [{"name": "Bare", "components": [{"type": "ForceLetterBox"}]}]})",
                                               "bare.json", engine::LoadSceneMode::Single),
              nullptr);
    world.Tick();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Bare: ForceLetterBox found no camera on its object or its active children; nothing is letterboxed"));
}

TEST_F(LetterBox, ARatioThatIsNotTwoPositiveNumbersIsReportedAndChangesNothing)
{
    // On this 4:3 screen a fallback to 16:9 would give bands, so a full viewport below proves that
    // no fit took place.
    world.GetScreen().width = 1024;
    world.GetScreen().height = 768;
    ASSERT_NE(world.Scenes().LoadSceneFromText(R"({"objects": [{"name": "Rig", "components": [
                    {"type": "Camera"}, {"type": "ForceLetterBox", "settings": {"_ratio": [16, 0]}}]}]})",
                                               "flat.json", engine::LoadSceneMode::Single),
              nullptr);
    world.Tick();
    // A second frame gives the error a chance to repeat; the comparison with a one-entry list
    // fails if it does.
    world.Tick();
    EXPECT_EQ(CameraOn("Rig").Viewport(), (Rect{0, 0, 1, 1}));
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"Rig: ForceLetterBox needs a _ratio of two positive numbers, not [16, 0]; the viewports "
                                       "are left as they are"})
        << "reported once, not at every frame";
}

TEST_F(LetterBox, AnAuthoredRatioIsKept)
{
    // The screen is exactly 16:9, so the usual ratio would fill it. At 4:3 the picture is 720 * 4
    // / 3 = 960 wide, and 960 / 1280 = 0.75 leaves 0.125 on each side.
    world.GetScreen().width = 1280;
    world.GetScreen().height = 720;
    ASSERT_NE(world.Scenes().LoadSceneFromText(R"({"objects": [{"name": "Rig", "components": [
                    {"type": "Camera"}, {"type": "ForceLetterBox", "settings": {"_ratio": [4, 3]}}]}]})",
                                               "square.json", engine::LoadSceneMode::Single),
              nullptr);
    world.Tick();
    ExpectRect(CameraOn("Rig").Viewport(), {0.125f, 0, 0.75f, 1});
}

} // namespace
} // namespace effectstest
