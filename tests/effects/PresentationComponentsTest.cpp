/*
 * Loads a small JSON scene into a fresh SceneWorld for each case, runs a set number of frames and
 * reads back what the component under test did to colours, rotations, scales, label text, pixels
 * or the log. Time is simulated with a default frame of 1/60 s, so frame counts stand for seconds:
 * 30 frames are half a second. Settings reach a component through the scene text or, after
 * loading, through its public members. Warning texts are matched as well, so rewording a message
 * in a component means changing its test.
 */
#include "EffectsScene.h"

#include <cmath>
#include <string>

#include "effects/AutoDestroy.h"
#include "effects/AutoStretchSprite.h"
#include "effects/ClearScreenBeforeRender.h"
#include "effects/DebugSpeed.h"
#include "effects/DisableOnDelay.h"
#include "effects/FPSDisplay.h"
#include "effects/LookPosition.h"
#include "effects/MassFadeOut.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/state/StateMachine.h"
#include "engine/text/TextLabel.h"

namespace effectstest {
namespace {

// [SECTION] MassFadeOut

constexpr const char* FadeScene = R"({"objects": [
  {"id": "a", "name": "A", "components": [{"type": "SpriteRenderer", "settings": {"shape": "Rectangle", "color": [0, 0, 1, 1]}}]},
  {"id": "b", "name": "B", "components": [{"type": "SpriteRenderer", "settings": {"shape": "Rectangle", "color": [0, 1, 0, 0.5]}}]},
  {"name": "Fader", "components": [{"type": "MassFadeOut", "settings": {"_time": 1, "_startColor": [1, 0, 0, 1],
                                                                         "_sprites": [{"ref": "a"}, {"ref": "b"}]}}]}
]})";

// The sprites start blue and half-transparent green, so a shared red can only come from the
// fader's start colour. The checks after 30 and 60 frames fall in the middle and at the end of the
// one-second fade.
TEST(MassFadeOut, EverySpriteTakesTheStartColourAndFadesToExactlyTransparentTogether)
{
    SceneWorld scene;
    scene.Load(FadeScene);
    scene.Run(1);
    scene.Get<MassFadeOut>("Fader").StartFade();
    scene.Run(30);
    const engine::Color a = scene.Get<engine::SpriteRenderer>("A").GetColor();
    EXPECT_EQ(a, scene.Get<engine::SpriteRenderer>("B").GetColor()) << "one colour for all, whatever each had";
    // Building the colour from three channels leaves alpha at its default of 1, so this compares
    // red, green and blue only.
    EXPECT_EQ((engine::Color{a.r, a.g, a.b}), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_GT(a.a, 0.0f);
    EXPECT_LT(a.a, 1.0f);
    scene.Run(30);
    // Compared exactly, without a tolerance: rounding over 60 steps must not leave a faint
    // remainder or a negative alpha.
    EXPECT_EQ(scene.Get<engine::SpriteRenderer>("A").GetColor(), (engine::Color{1.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(scene.Get<engine::SpriteRenderer>("B").GetColor(), (engine::Color{1.0f, 0.0f, 0.0f, 0.0f}));
}

TEST(MassFadeOut, ASecondFadeGoesOnFromTheCurrentAlphaAndAFinishedFadeStaysTransparent)
{
    SceneWorld scene;
    scene.Load(FadeScene);
    scene.Run(1);
    auto& fader = scene.Get<MassFadeOut>("Fader");
    const auto alpha = [&] { return scene.Get<engine::SpriteRenderer>("A").GetColor().a; };
    fader.StartFade();
    scene.Run(30);
    const float halfway = alpha();
    fader.StartFade();
    scene.Run(1);
    // From about 0.5, one frame may take only a little. The upper bound rejects a restart from 1,
    // the lower one a drop straight to 0.
    EXPECT_LE(alpha(), halfway) << "no jump back to opaque";
    EXPECT_GT(alpha(), halfway - 0.1f);
    scene.Run(60);
    EXPECT_EQ(alpha(), 0.0f);
    // Starting from alpha 0 leaves nothing to fade, so a caller that wants the sprites visible
    // again must restore their alpha itself.
    fader.StartFade();
    scene.Run(30);
    EXPECT_EQ(alpha(), 0.0f) << "the alpha is not put back to 1";
}

TEST(MassFadeOut, AnEntryThatNamesNoSpriteIsReportedAndTheOthersStillFade)
{
    SceneWorld scene;
    scene.Load(FadeScene);
    scene.Run(1);
    auto& fader = scene.Get<MassFadeOut>("Fader");
    // The null goes in at the front, so the warning must name index 0, while A and B move to 1 and
    // 2 and must still be reached after it.
    fader._sprites.insert(fader._sprites.begin(), nullptr);
    fader._time = 0.0f;
    fader.StartFade();
    scene.Run(2);
    EXPECT_TRUE(scene.log.Contains(engine::LogLevel::Warning, "MassFadeOut on 'Fader': _sprites[0] names no sprite renderer (unset or destroyed); it is left out of the fade"));
    EXPECT_EQ(scene.Get<engine::SpriteRenderer>("B").GetColor(), (engine::Color{1.0f, 0.0f, 0.0f, 0.0f}))
        << "a fade of no time ends at its end value";
}

// [SECTION] LookPosition

std::string LookScene(const char* mode, float velocity, engine::Vector3 target)
{
    // std::to_string writes six decimals, so a velocity of 90 is spliced in as 90.000000. The
    // target's z is fixed at 0 whatever the argument holds. The variable starts at -1, outside the
    // range of 0 to 360, so a component that writes nothing cannot pass for one that wrote a real
    // angle.
    return std::string(R"({"objects": [
      {"id": "target", "name": "Target", "position": [)") +
           std::to_string(target.x) + ", " + std::to_string(target.y) + R"(, 0]},
      {"id": "logic", "name": "Arrow", "position": [0, 0, 0], "components": [
        {"type": "StateMachine", "machine": {"variables": [{"name": "angle", "type": "float", "value": -1}], "states": [{"name": "Idle"}]}},
        {"type": "LookPosition", "settings": {"_objectToFollow": {"ref": "target"}, "_mode": ")" +
           mode + R"(", "_velocity": )" + std::to_string(velocity) + R"(,
                                               "_fsm": {"ref": "logic"}, "_fsmRotationVarName": "angle"}}]}
    ]})";
}

// The "angle" variable of the arrow's machine.
float WrittenAngle(SceneWorld& scene)
{
    // A missing variable gives -100, which differs both from the initial -1 and from the angles
    // the tests expect.
    const engine::Variable* angle = scene.Get<engine::StateMachine>("Arrow").FindVariable("angle", engine::ValueType::Float);
    return angle ? engine::FromValue<float>(angle->value) : -100.0f;
}

TEST(LookPosition, FacesItsTargetAtOnceAndWritesTheAngleFrom0To360)
{
    struct Case {
        engine::Vector3 target;
        float angle;
    };
    // Angles run anticlockwise from the x axis: straight down is -90 degrees, which must be
    // written as 270, and (4, 4) lies on the diagonal at 45.
    const Case cases[] = {{{0, 5, 0}, 90.0f}, {{-3, 0, 0}, 180.0f}, {{0, -2, 0}, 270.0f}, {{4, 4, 0}, 45.0f}};
    for (const Case& c : cases) {
        SceneWorld scene;
        scene.Load(LookScene("Instant", 0.0f, c.target));
        scene.Run(1);
        const float written = WrittenAngle(scene);
        EXPECT_NEAR(written, c.angle, 1e-3f) << c.target.x << ", " << c.target.y;
        EXPECT_NEAR(engine::Quaternion::Angle(scene.Object("Arrow").Rotation(), engine::Quaternion::AngleZ(c.angle)), 0.0f, 1e-2f);
    }
}

TEST(LookPosition, ConstantModeTurnsAtItsVelocityAndSmoothModeClosesIn)
{
    SceneWorld constant;
    // The target at (-3, 3) lies at 135 degrees. 60 frames at 90 degrees per second give 90;
    // another 120 would give 270 if the turn did not stop at the target.
    constant.Load(LookScene("Constant", 90.0f, {-3, 3, 0}));
    constant.Run(60);
    EXPECT_NEAR(WrittenAngle(constant), 90.0f, 0.1f) << "a quarter turn in a second";
    constant.Run(120);
    EXPECT_NEAR(WrittenAngle(constant), 135.0f, 1e-3f) << "and no further than the target";

    SceneWorld smooth;
    smooth.Load(LookScene("Smooth", 6.0f, {0, 5, 0}));
    // Velocity 6 times 1/60 s is a share of 0.1, and 0.1 of 90 degrees is 9. Closing a tenth of
    // the remaining angle in each frame leaves 90 * 0.9^121 in the end, less than 0.001 degrees.
    smooth.Run(1);
    const float first = WrittenAngle(smooth);
    EXPECT_NEAR(first, 9.0f, 0.1f) << "a tenth of the way in a frame of 1/60 s";
    smooth.Run(120);
    EXPECT_NEAR(WrittenAngle(smooth), 90.0f, 0.1f);
}

TEST(LookPosition, AMissingTargetIsReportedOnceAndTheObjectKeepsItsRotation)
{
    SceneWorld scene;
    scene.Load(LookScene("Instant", 0.0f, {0, 5, 0}));
    scene.Run(1);
    // The first frame has already turned the arrow to 90 degrees, so the 30 set by hand would be
    // overwritten if the component went on using a remembered target position.
    scene.world.Destroy(scene.Object("Target"));
    scene.Object("Arrow").SetZAngle(30.0f);
    scene.Run(3);
    EXPECT_NEAR(scene.Object("Arrow").ZAngle(), 30.0f, 1e-4f);
    EXPECT_EQ(scene.log.Texts(engine::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(scene.log.Contains(engine::LogLevel::Warning, "LookPosition on 'Arrow': _objectToFollow names no object (unset or destroyed); the object keeps its rotation"));
}

// [SECTION] FPSDisplay

constexpr const char* FpsScene = R"({"objects": [
  {"name": "Rate", "components": [{"type": "TextLabel"}, {"type": "FPSDisplay"}]}
]})";

TEST(FPSDisplay, ShowsTheMeanRateWithTwoDecimalsInTheColourOfItsBand)
{
    struct Case {
        double step;
        const char* text;
        engine::Color color;
    };
    const Case cases[] = {
        {1.0 / 60.0, "60.00 FPS", {0.0f, 1.0f, 0.0f, 1.0f}},
        {1.0 / 20.0, "20.00 FPS", {1.0f, 1.0f, 0.0f, 1.0f}},
        {1.0 / 5.0, "5.00 FPS", {1.0f, 0.0f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SceneWorld scene(c.step);
        scene.Load(FpsScene);
        // Enough frames to pass half a second of game time and put a reading on the label, with
        // two to spare. At a step of 1/5 s, 0.5 / 0.2 is 2.5, rounded up to 3, so 5 frames run.
        scene.Run(static_cast<int>(std::ceil(0.5 / c.step)) + 2);
        const auto& label = scene.Get<engine::TextLabel>("Rate");
        EXPECT_EQ(label.Text(), c.text);
        EXPECT_EQ(label.GetColor(), c.color) << c.text;
    }
}

TEST(FPSDisplay, FramesOfAPausedGameAreLeftOutOfTheReading)
{
    SceneWorld scene;
    scene.Load(FpsScene);
    scene.Run(40);
    scene.world.SetTimeScale(0.0f);
    scene.Run(100);
    const auto& label = scene.Get<engine::TextLabel>("Rate");
    EXPECT_EQ(label.Text(), "60.00 FPS") << "paused: the last reading stays";
    scene.world.SetTimeScale(1.0f);
    // If the 100 paused frames were counted although no game time passed in them, the mean would
    // now come out far above 60.
    scene.Run(40);
    EXPECT_EQ(label.Text(), "60.00 FPS") << "no frame of zero time spoils the next reading";
}

// [SECTION] AutoStretchSprite

TEST(AutoStretchSprite, StretchesEachChildToTheViewHeightAndTheSetRatio)
{
    SceneWorld scene;
    // A 4:3 screen, so that the screen's own ratio and the expected 16:9 give different widths.
    scene.world.GetScreen().width = 1024;
    scene.world.GetScreen().height = 768;
    scene.Load(R"({"objects": [
      {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "settings": {"orthographicSize": 5}}]},
      {"name": "Backgrounds", "components": [{"type": "AutoStretchSprite"}], "children": [
        {"name": "Sky", "components": [{"type": "SpriteRenderer", "settings": {"shape": "Rectangle", "size": [4, 3]}}]},
        {"name": "Empty"}]}
    ]})");
    scene.Run(1);
    const engine::Vector3 scale = scene.Object("Sky").LocalScale();
    // An orthographic size of 5 makes the view 10 units high, and 16:9 makes it 160/9 wide. The
    // sprite is 4 by 3, so x is (160/9) / 4 = 40/9 and y is 10/3. The screen's own 4:3 would have
    // given 10/3 for x too.
    EXPECT_NEAR(scale.x, 40.0f / 9.0f, 1e-4f) << "the 16:9 width at a height of 10, not the 4:3 screen's";
    EXPECT_NEAR(scale.y, 10.0f / 3.0f, 1e-4f);
    EXPECT_EQ(scale.z, 0.0f);
    EXPECT_TRUE(scene.log.Contains(engine::LogLevel::Warning, "AutoStretchSprite on 'Backgrounds': the child 'Empty' has no SpriteRenderer with a sprite to stretch; it keeps its scale"));
    EXPECT_EQ(scene.Object("Empty").LocalScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
}

// [SECTION] AutoDestroy, DisableOnDelay, DebugSpeed

TEST(AutoDestroy, RemovesObjectsMeantForTheOtherKindOfPlatformExceptInTheEditor)
{
    struct Case {
        const char* meantFor;
        engine::Platform platform;
        bool editor;
        bool kept;
    };
    // Each setting is tried on a platform it is meant for and on one it is not. The last row
    // repeats the first with only the editor flag changed, and that alone keeps the object.
    const Case cases[] = {
        {"MOBILE", engine::Platform::Desktop, false, false},  {"MOBILE", engine::Platform::Android, false, true},
        {"STANDALONE", engine::Platform::IOS, false, false},  {"STANDALONE", engine::Platform::Desktop, false, true},
        {"MOBILE", engine::Platform::Desktop, true, true},
    };
    for (const Case& c : cases) {
        SceneWorld scene;
        scene.world.App().platform = c.platform;
        scene.world.App().isEditor = c.editor;
        scene.Load(std::string(R"({"objects": [{"name": "Button", "components": [{"type": "AutoDestroy", "settings": {"runningPlatform": ")") +
                   c.meantFor + R"("}}]}]})");
        scene.Run(1);
        EXPECT_EQ(scene.world.FindObject("Button") != nullptr, c.kept)
            << c.meantFor << " on " << engine::PlatformName(c.platform) << (c.editor ? " in the editor" : "");
    }
}

TEST(DisableOnDelay, SwitchesItsObjectOffHalfASecondAfterEachActivation)
{
    SceneWorld scene;
    scene.Load(R"({"objects": [{"name": "Hint", "components": [{"type": "DisableOnDelay"}]}]})");
    engine::SceneObject& hint = scene.Object("Hint");
    // 29 frames are about 0.483 s, just short of the wait, and two more make about 0.517 s.
    // Staying a frame away from the exact half second keeps rounding from deciding the result.
    scene.Run(29);
    EXPECT_TRUE(hint.ActiveSelf());
    scene.Run(2);
    EXPECT_FALSE(hint.ActiveSelf()) << "off once 0.5 s of game time has passed";

    hint.SetActive(true);
    scene.Run(20);
    hint.SetActive(false);
    hint.SetActive(true);
    // These frames end 45 after the first reactivation, whose wait would have run out at about 30,
    // so an active object shows that switching off dropped that wait. The 6 frames that follow
    // make 31, enough for the new one.
    scene.Run(25);
    EXPECT_TRUE(hint.ActiveSelf()) << "a new activation starts a fresh wait";
    scene.Run(6);
    EXPECT_FALSE(hint.ActiveSelf());
}

TEST(DebugSpeed, RecordsThePhysicsStepWhenCreated)
{
    SceneWorld scene;
    scene.world.SetFixedDeltaTime(0.01f);
    scene.Load(R"({"objects": [{"name": "Debug", "components": [{"type": "DebugSpeed"}]}]})");
    // Changing the step after loading tells a value stored at creation from one read afresh on
    // each call.
    scene.world.SetFixedDeltaTime(0.05f);
    EXPECT_FLOAT_EQ(scene.Get<Quor::Framework::DebugSpeed>("Debug").DefaultFixedDeltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(scene.Get<Quor::Framework::DebugSpeed>("Debug").speed, 3.0f);
}

// [SECTION] ClearScreenBeforeRender

TEST(ClearScreenBeforeRender, BlanksTheWholeFrameBeforeItsCameraDraws)
{
    SceneWorld scene;
    scene.world.GetScreen().width = 64;
    scene.world.GetScreen().height = 48;
    auto& renderer = scene.world.GetSystem<engine::Renderer>();
    renderer.Open({.headless = true});
    renderer.SetCapturesFrames(true);
    scene.Load(R"({"objects": [
      {"name": "Under", "position": [0, 0, -10], "components": [{"type": "Camera", "settings": {"backgroundColor": [1, 0, 0, 1]}}]},
      {"name": "Picture", "position": [0, 0, -10], "components": [
        {"type": "ClearScreenBeforeRender"},
        {"type": "Camera", "settings": {"depth": 1, "viewport": [0, 0.25, 1, 0.5], "backgroundColor": [0, 0, 1, 1]}}]}
    ]})");
    // The camera at depth 1 draws over the red one, but only into the middle half of the 48 rows,
    // 12 to 35. Rows 2 and 45 lie outside it, where only a clear of the whole frame can turn red
    // to black.
    scene.Run(1);
    const auto at = [&](int x, int y) { return engine::Color32::From(renderer.LastFrame().PixelAt(x, y)); };
    EXPECT_EQ(at(2, 2), (engine::Color32{0, 0, 0, 255})) << "the band below the picture";
    EXPECT_EQ(at(2, 45), (engine::Color32{0, 0, 0, 255})) << "the band above it";
    EXPECT_EQ(at(32, 24), (engine::Color32{0, 0, 255, 255})) << "the picture itself";

    scene.Get<Quor::Framework::ClearScreenBeforeRender>("Picture").SetEnabled(false);
    scene.Run(1);
    EXPECT_EQ(at(2, 2), (engine::Color32{255, 0, 0, 255})) << "disabled, it clears nothing";
}

TEST(ClearScreenBeforeRender, WithoutACameraOnItsObjectItSaysSo)
{
    SceneWorld scene;
    scene.Load(R"({"objects": [{"name": "Lost", "components": [{"type": "ClearScreenBeforeRender"}]}]})");
    scene.Run(1);
    EXPECT_TRUE(scene.log.Contains(engine::LogLevel::Warning, "ClearScreenBeforeRender on 'Lost': the object has no Camera, so nothing is cleared; put the component beside one"));
}

} // namespace
} // namespace effectstest
