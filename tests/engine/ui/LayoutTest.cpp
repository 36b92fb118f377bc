/*
 * Checks where interface boxes land on a 64x48 screen, how many screen pixels one canvas pixel
 * takes, and what the canvas draws over the scene. Placements and scales are asked straight after
 * the settings change, without a frame between; colours need a world.Tick() first and are then
 * read back with At(). Screen coordinates start at the bottom left, so y grows upwards. The first
 * seven tests build on the camera and canvas of UIFixture and add boxes with AddBox, while the
 * last two start from the plain RenderFixture because the scene text they load brings its own
 * camera and canvases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UIFixture.h"
#include "engine/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UIText.h"

namespace rendertest {

// PointerJournal is declared in the shared UIFixture.h; its registration stands in this source
// file, and PointerTest.cpp uses the class without repeating it.
QUOR_REGISTER(PointerJournal) {}

namespace {

using engine::Rect;
using engine::Vector2;

TEST_F(UIFixture, RectsAnchorToTheirParentAndScaleWithTheCanvas)
{
    struct Case {
        const char* what;
        // Anchors are fractions of the parent's rect, and the pivot is a fraction of the box
        // itself. Position and size are in canvas pixels, with the size added to the span between
        // the anchors, so a stretched box can have a size of zero or less.
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    };
    // The bar shows the whole sum: its anchors span 64 pixels, the size of -8 leaves 56, and the
    // pivot at half the width puts the left edge at 32 - 28 = 4. For the button the anchor is (64,
    // 48), the offset puts the pivot at (60, 44), and taking off 20x12 gives the corner (40, 32).
    const Case cases[] = {
        {"a button kept to the top-right corner", {1, 1}, {1, 1}, {1, 1}, {-4, -4}, {20, 12}, {40, 32, 20, 12}},
        {"a panel stretched over the screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 64, 48}},
        {"a centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}, {27, 19, 10, 10}},
        {"a bar along the bottom, 4 pixels in", {0, 0}, {1, 0}, {0.5f, 0}, {0, 4}, {-8, 6}, {4, 4, 56, 6}},
    };
    for (const Case& c : cases) {
        engine::SceneObject& box = AddBox(c.what, {1, 0, 0, 1}, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        EXPECT_EQ(engine::UIRect::PlacementOf(box)->rect, c.expected) << c.what;
        // The box goes before the next case, so the cases do not pile up under the canvas.
        world.Destroy(box);
    }
    // At two screen pixels per canvas pixel the canvas is 32x24. The pivot lands at (30, 22), the
    // box's corner at (20, 16), and doubling gives the same screen rect as the button in the
    // table.
    canvas->SetScaleFactor(2.0f);
    engine::SceneObject& corner = AddBox("Corner", {1, 0, 0, 1}, {1, 1}, {1, 1}, {1, 1}, {-2, -2}, {10, 6});
    EXPECT_EQ(engine::UIRect::PlacementOf(corner)->rect, (Rect{40, 32, 20, 12})) << "canvas pixels are two screen pixels";
    // This object has neither a UIRect nor a canvas above it, and the result must be empty, not a
    // rect of zeros.
    engine::SceneObject& loose = world.CreateObject("Loose");
    EXPECT_FALSE(engine::UIRect::PlacementOf(loose)) << "outside any canvas there is no placement";
}

TEST_F(UIFixture, ACanvasOnACameraCoversItsViewportAndScalesWithItsHeight)
{
    engine::Camera& camera = *world.FindObject("Camera")->GetComponent<engine::Camera>();
    camera.SetViewport({0, 0.25f, 1, 0.5f}); // bands of 12 pixels above and below
    canvas->SetCamera(&camera);
    canvas->SetReferenceHeight(12.0f);       // two screen pixels per canvas pixel
    // The viewport covers y 12 to 36, so the canvas is 32x12 at scale 2. The box's corner is (20,
    // 4) in canvas pixels, which is (40, 8) on the picture and (40, 20) on the screen once the
    // lower band of 12 is added.
    engine::SceneObject& corner = AddBox("Corner", {1, 0, 0, 1}, {1, 1}, {1, 1}, {1, 1}, {-2, -2}, {10, 6});
    EXPECT_EQ(engine::UIRect::PlacementOf(corner)->rect, (Rect{40, 20, 20, 12})) << "kept to the picture's corner";
    world.Tick();
    // The box covers y 20 to 32, so (50, 30) is inside it, while y 40 lies above the picture's top
    // edge at 36.
    EXPECT_EQ(At(50, 30), Red);
    EXPECT_EQ(At(50, 40), Black) << "nothing of the interface on the band above the picture";
    camera.SetViewport({0, 0, 1, 1});
    // The full height of 48 over the reference height of 12 gives scale 4 and a canvas of 16x12.
    // The box's corner (4, 4) becomes (16, 16), with no tick needed for the change to show.
    EXPECT_EQ(engine::UIRect::PlacementOf(corner)->rect, (Rect{16, 16, 40, 24})) << "it follows the viewport at once";
    // The canvas was given a pointer to this camera, so the tick after the destruction also checks
    // that it draws on without it.
    world.Destroy(camera.GetSceneObject());
    world.Tick();
    EXPECT_EQ(canvas->ScreenRect(), (Rect{0, 0, 64, 48})) << "without its camera the canvas covers the screen";
}

TEST_F(UIFixture, ACanvasScalesWithTheScreenByItsMatchAndKeepsAPhysicalSizeOnDenseScreens)
{
    using engine::UIScaleMode;
    using engine::UIScreenMatchMode;
    struct Case {
        const char* what;
        int width, height; // the screen's resolution
        UIScaleMode mode;
        UIScreenMatchMode match;
        // 0 follows the width's ratio and 1 the height's. Between them the ratios are blended as
        // powers, not averaged: with ratios 2 and 1, half-way is the square root of 2 x 1, about
        // 1.414, where an average would give 1.5.
        float matchWidthOrHeight;
        float dpi;
        // The dpi counts native pixels, so a phone rendering 128 of its 192 columns has 192 x 128
        // / 192 = 128 rendered pixels per inch, and 128 / 96 gives the scale of 1.333.
        bool phone; // a phone of 192x144 native pixels
        // When set, the scale does not drop below the physical one, unless the canvas would then
        // get smaller than its minimum size. The dense phone has 432 x 128 / 192 = 288 pixels per
        // inch, so 288 / 96 = 3 wins over the height's 2.
        bool physicalMinimum;
        float scale; // screen pixels per canvas pixel
    };
    // Laid out for 64x48 canvas pixels at 96 canvas pixels per inch.
    const Case cases[] = {
        {"the reference resolution itself", 64, 48, UIScaleMode::ScaleWithScreenSize, UIScreenMatchMode::MatchWidthOrHeight, 0, 96, false, false, 1},
        {"twice the reference both ways", 128, 96, UIScaleMode::ScaleWithScreenSize, UIScreenMatchMode::MatchWidthOrHeight, 0, 96, false, false, 2},
        {"a wide screen matched on its width", 128, 48, UIScaleMode::ScaleWithScreenSize, UIScreenMatchMode::MatchWidthOrHeight, 0, 96, false, false, 2},
        {"a wide screen matched on its height", 128, 48, UIScaleMode::ScaleWithScreenSize, UIScreenMatchMode::MatchWidthOrHeight, 1, 96, false, false, 1},
        {"a wide screen matched half-way", 128, 48, UIScaleMode::ScaleWithScreenSize, UIScreenMatchMode::MatchWidthOrHeight, 0.5f, 96, false, false, 1.41421356f},
        {"a wide screen, expanded", 128, 48, UIScaleMode::ScaleWithScreenSize, UIScreenMatchMode::Expand, 0, 96, false, false, 1},
        {"a wide screen, shrunk", 128, 48, UIScaleMode::ScaleWithScreenSize, UIScreenMatchMode::Shrink, 0, 96, false, false, 2},
        {"a tall screen, expanded", 64, 96, UIScaleMode::ScaleWithScreenSize, UIScreenMatchMode::Expand, 0, 96, false, false, 1},
        {"physical size on a 192 dpi desktop", 64, 48, UIScaleMode::ConstantPhysicalSize, UIScreenMatchMode::MatchWidthOrHeight, 0, 192, false, false, 2},
        {"physical size on a phone rendering below its native size", 128, 96, UIScaleMode::ConstantPhysicalSize, UIScreenMatchMode::MatchWidthOrHeight, 0, 192, true, false, 1.33333333f},
        {"a screen that tells no dpi takes the fallback", 64, 48, UIScaleMode::ConstantPhysicalSize, UIScreenMatchMode::MatchWidthOrHeight, 0, 0, false, false, 1.5f},
        {"a dense phone keeps the physical minimum", 128, 96, UIScaleMode::ScaleWithScreenSize, UIScreenMatchMode::MatchWidthOrHeight, 1, 432, true, true, 3},
        {"a large screen scales past the physical minimum", 128, 96, UIScaleMode::ScaleWithScreenSize, UIScreenMatchMode::MatchWidthOrHeight, 1, 96, false, true, 2},
        {"the physical minimum leaves the canvas its minimum size", 64, 48, UIScaleMode::ScaleWithScreenSize, UIScreenMatchMode::MatchWidthOrHeight, 1, 480, false, true, 1.5f},
    };
    // These three settings hold for the whole table; the loop below changes the rest for each
    // case.
    canvas->SetReferenceResolution({64, 48});
    canvas->SetReferencePixelsPerInch(96);
    canvas->SetFallbackDpi(144);
    // A 16x8 box kept to the top-right corner.
    engine::SceneObject& corner = AddBox("Corner", {1, 0, 0, 1}, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {16, 8});
    // Every case sets all the screen and canvas values it depends on, since the same world and
    // canvas carry over from the case before.
    for (const Case& c : cases) {
        engine::Screen& screen = world.GetScreen();
        screen.width = c.width;
        screen.height = c.height;
        // Away from the phone the native size equals the rendered one, so the dpi applies
        // unchanged.
        screen.nativeWidth = c.phone ? 192 : c.width;
        screen.nativeHeight = c.phone ? 144 : c.height;
        screen.dpi = c.dpi;
        world.App().platform = c.phone ? engine::Platform::Android : engine::Platform::Desktop;
        canvas->SetScaleMode(c.mode);
        canvas->SetScreenMatchMode(c.match);
        canvas->SetMatchWidthOrHeight(c.matchWidthOrHeight);
        canvas->SetPhysicalMinimum(c.physicalMinimum);
        // 480 dpi alone would make 5 screen pixels of one canvas pixel; the layout needs 32 of height.
        canvas->SetMinimumCanvasSize(c.dpi == 480 ? engine::Vector2{0, 32} : engine::Vector2{0, 0});
        // The scale is read before the tick, so it must follow from the screen and settings as
        // they stand now. In the last case 480 / 96 = 5 is held to 48 / 32 = 1.5, which still
        // beats the height's ratio of 1.
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f) << c.what;
        world.Tick();
        // A pixel of the picture, read where the frame shows it (a phone's window is its native size),
        // a pixel inside the box's edges or outside them, so an edge's rounding does not count.
        const engine::Image& frame = renderer.LastFrame();
        // Cross-multiplying compares the two aspect ratios in whole numbers. A phone frame of
        // 192x144 for a 128x96 picture passes, as 192 x 96 = 144 x 128. A mismatch ends the test,
        // because the single ratio used below would not fit both axes.
        ASSERT_EQ(frame.width * c.height, frame.height * c.width) << c.what << ": the frame is the whole picture";
        // Turns a rendered pixel into a frame pixel through its centre: at a ratio of 1.5, x = 126
        // becomes 126.5 x 1.5 = 189.75, which is pixel 189.
        const auto at = [&](float x, float y) {
            const float ratio = static_cast<float>(frame.width) / static_cast<float>(c.width);
            return At(static_cast<int>((x + 0.5f) * ratio), static_cast<int>((y + 0.5f) * ratio));
        };
        // The box's lower-left corner in rendered pixels. On the dense phone at scale 3 it is (128
        // - 48, 96 - 24) = (80, 72).
        const float left = static_cast<float>(c.width) - 16 * c.scale;
        const float bottom = static_cast<float>(c.height) - 8 * c.scale;
        // Four samples pin the size from both sides: two inside opposite corners fail if the box
        // is too small, and two just past its left and lower edges fail if it is too large.
        EXPECT_EQ(at(static_cast<float>(c.width) - 2, static_cast<float>(c.height) - 2), Red) << c.what;
        EXPECT_EQ(at(left + 1, bottom + 1), Red) << c.what << ": the box's far corner";
        EXPECT_EQ(at(left - 2, static_cast<float>(c.height) - 2), Blue) << c.what << ": left of the box";
        EXPECT_EQ(at(static_cast<float>(c.width) - 2, bottom - 2), Blue) << c.what << ": under the box";
        // The window's own notice of the new size arrives in the next frame's input; taken before the
        // next case sets another size, it cannot put this one back.
        world.Tick();
    }
    world.Destroy(corner);
}

TEST_F(UIFixture, ScaleSettingsThatMakeNoScaleDrawOneToOne)
{
    // Each setting here would lead to a division by zero or a scale of zero, and the canvas has to
    // answer 1 instead.
    canvas->SetScaleMode(engine::UIScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({0, 0});
    EXPECT_EQ(canvas->ScaleFactor(), 1.0f) << "a zero reference resolution";
    canvas->SetScaleMode(engine::UIScaleMode::ConstantPhysicalSize);
    canvas->SetReferencePixelsPerInch(0);
    EXPECT_EQ(canvas->ScaleFactor(), 1.0f) << "no canvas pixels per inch";
    // A usable value goes back in, so that the last check fails on the missing dpi alone.
    canvas->SetReferencePixelsPerInch(96);
    world.GetScreen().dpi = 0;
    canvas->SetFallbackDpi(0);
    EXPECT_EQ(canvas->ScaleFactor(), 1.0f) << "neither the screen nor the fallback tells a dpi";
}

TEST_F(UIFixture, TheCanvasDrawsOverTheSceneInHierarchyOrder)
{
    // The square is far larger than the view, so any pixel the canvas leaves alone shows green and
    // not the camera's blue.
    AddSquare("Scene", {}, {0, 1, 0, 1}, 100.0f);
    // Anchors from (0, 0) to (0.5, 1) with no added size give the left half, x 0 to 32. The child
    // is centred in that half, so it covers (14, 22) to (18, 26).
    engine::SceneObject& panel = AddBox("Panel", {1, 0, 0, 1}, {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    AddBox("Inner", {1, 1, 1, 1}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {4, 4}, &panel);
    world.Tick();
    EXPECT_EQ(At(2, 2), Red) << "the left half is the panel, over the scene's green";
    EXPECT_EQ(At(16, 24), (Pixel{255, 255, 255})) << "the child draws over its parent";
    EXPECT_EQ(At(50, 24), Green) << "the scene shows where the canvas draws nothing";
}

TEST_F(UIFixture, AGroupFadeTweensTheDrawnSubtreeAndAGroupThatIsNotInteractableDisablesItsControls)
{
    engine::SceneObject& panel = AddBox("Panel", {1, 0, 0, 1}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& group = panel.AddComponent<engine::UIGroup>();
    // The button fills only the lower-left 10x10 pixels, so the samples at (32, 24) see the panel
    // alone over the background.
    engine::SceneObject& buttonObject = AddBox("Button", {1, 0, 0, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}, &panel);
    auto& button = buttonObject.AddComponent<engine::UIButton>();
    world.Tick();
    EXPECT_EQ(At(32, 24), Red);

    // Linear easing makes the alpha at a given frame easy to predict; another curve need not pass
    // evenly through the values checked here.
    world.GetSystem<engine::Tweens>().Fade(group, 0.0f, 1.0f).SetEase(engine::Ease::Linear);
    // Thirty ticks are half of the one-second fade at a sixtieth of a second each. The tolerance
    // of 0.02 leaves room for one frame more or less, which is about 0.017.
    for (int frame = 0; frame < 30; ++frame)
        world.Tick();
    EXPECT_NEAR(group.Alpha(), 0.5f, 0.02f);
    const Pixel half = At(32, 24);
    EXPECT_NEAR(half.r, 128, 6) << "half red over the blue background";
    EXPECT_NEAR(half.b, 128, 6);
    // One tick more than the remaining thirty, so the fade is past its end however the first frame
    // was counted.
    for (int frame = 0; frame < 31; ++frame)
        world.Tick();
    EXPECT_EQ(At(32, 24), Blue) << "faded out";

    struct Case {
        const char* what;
        bool groupInteractable;
        // An inner group is added in every case; true here means that it refuses interaction.
        bool innerGroup;
        bool own;
        bool expected;
    };
    const Case cases[] = {
        {"all say yes", true, false, true, true},
        {"the enclosing group says no", false, false, true, false},
        {"an inner group says no", true, true, true, false},
        {"its own flag says no", true, false, false, false},
    };
    // The panel's group is still at alpha 0 after the fade, and the first case expects the button
    // to be interactable all the same: alpha has no say in it. The other cases turn off one of the
    // three flags each, and any one is enough to refuse.
    for (const Case& c : cases) {
        group.SetInteractable(c.groupInteractable);
        auto& inner = buttonObject.AddComponent<engine::UIGroup>();
        inner.SetInteractable(!c.innerGroup);
        button.SetInteractable(c.own);
        EXPECT_EQ(button.IsInteractable(), c.expected) << c.what;
        // The inner group sits on the button's own object, so it has to go before the next case
        // adds another there.
        world.Destroy(inner);
        world.Tick();
    }
}

TEST_F(UIFixture, TextAndRawImagesDrawInTheirRects)
{
    engine::SceneObject& label = world.CreateObject("Label");
    label.SetParent(&canvas->GetSceneObject());
    auto& text = label.AddComponent<engine::UIText>();
    text.SetText("MM");
    text.SetFontSize(20.0f);
    text.SetColor({1, 1, 0, 1});
    text.SetAlignment(engine::TextAlign::Right);
    engine::SceneObject& raw = AddBox("Video", {1, 1, 1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {8, 8});
    // AddBox gave the object a white UIImage. It is removed so that the green at (3, 3) can come
    // only from the raw image's texture.
    world.Destroy(*raw.GetComponent<engine::UIImage>());
    raw.AddComponent<engine::UIRawImage>().SetTexture(
        engine::Texture::Create(2, 2, "frame", [](int, int) { return engine::Color{0, 1, 0, 1}; }));
    world.Tick();
    EXPECT_EQ(At(3, 3), Green) << "the texture fills its rect";
    // Starts at the screen's width and keeps that value when no yellow pixel is found, which is
    // what the check below 64 catches.
    int yellowLeft = 64;
    // Looks for the leftmost clearly yellow pixel. The thresholds leave out the blue background,
    // the green texture and faint glyph edges.
    for (int x = 0; x < Width; ++x)
        for (int y = 0; y < Height; ++y)
            if (At(x, y).r > 200 && At(x, y).g > 200 && At(x, y).b < 80)
                yellowLeft = std::min(yellowLeft, x);
    EXPECT_GT(yellowLeft, 5) << "right-aligned text keeps off the left edge";
    EXPECT_LT(yellowLeft, 64) << "and draws";
    // Text, size, colour and alignment were all set before the tick, and together they cost one
    // rendering, not one for each setter.
    EXPECT_EQ(text.RenderCount(), 1);
}

TEST_F(RenderFixture, SceneFilesAuthorCanvasesRectsGroupsImagesAndControls)
{
    // The fixture adds no canvas here, so everything on the screen comes from this text. The
    // components are named by type, and their settings match the setters used in the tests above.
    world.Scenes().LoadSceneFromText(R"({"objects": [
        {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "settings": {"backgroundColor": [0, 0, 1]}}]},
        {"name": "Canvas", "components": [{"type": "UICanvas", "settings": {"sortingOrder": 2}}, {"type": "UIRaycaster"}],
         "children": [
            {"name": "Pause", "components": [
                {"type": "UIRect", "settings": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "size": [16, 16]}},
                {"type": "UIGroup", "settings": {"alpha": 1, "interactable": false}},
                {"type": "UIImage", "settings": {"color": [1, 0, 0]}},
                {"type": "UIButton"}]}]}
    ]})", "Menu", engine::LoadSceneMode::Single);
    world.Tick();
    // Checked before the pixels, so a complaint from the loader is reported beside a wrong
    // picture.
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
    // The image covers (48, 32) to (64, 48), so this pixel lies inside it and (2, 2) shows the
    // camera's background.
    EXPECT_EQ(At(Width - 2, Height - 2), Red);
    EXPECT_EQ(At(2, 2), Blue);
    // A missing button ends the test here, before the next line uses the pointer.
    ASSERT_NE(world.FindComponent<engine::UIButton>(), nullptr);
    // The button has no settings of its own; the refusal comes from the group on the same object.
    EXPECT_FALSE(world.FindComponent<engine::UIButton>()->IsInteractable());
}

TEST_F(RenderFixture, ASceneFileSetsACanvasScalerAndItsOlderReferenceHeightStillReads)
{
    // With no dpi from the screen, each canvas that needs a physical size falls back on its own
    // fallbackDpi, whatever machine runs the test.
    world.GetScreen().dpi = 0;
    // The canvases stand side by side in one scene and are told apart by name. "Physical" gives
    // 320 / 160 = 2. "Scaled" reaches 4 by two ways: 64 / 16 from its minimum width and 48 / 12
    // from its height.
    world.Scenes().LoadSceneFromText(R"({"objects": [
        {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "settings": {"backgroundColor": [0, 0, 1]}}]},
        {"name": "Scaled", "components": [{"type": "UICanvas", "settings": {"scaleMode": "ScaleWithScreenSize",
            "referenceResolution": [32, 12], "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 1,
            "physicalMinimum": true, "referencePixelsPerInch": 48, "fallbackDpi": 240, "minimumCanvasSize": [16, 0]}}]},
        {"name": "Held", "components": [{"type": "UICanvas", "settings": {"scaleMode": "ScaleWithScreenSize",
            "referenceResolution": [64, 48], "physicalMinimum": true, "referencePixelsPerInch": 48, "fallbackDpi": 240,
            "minimumCanvasSize": [0, 16]}}]},
        {"name": "Physical", "components": [{"type": "UICanvas", "settings": {"scaleMode": "ConstantPhysicalSize",
            "referencePixelsPerInch": 160, "fallbackDpi": 320}}]},
        {"name": "Expanded", "components": [{"type": "UICanvas", "settings": {"scaleMode": "ScaleWithScreenSize",
            "referenceResolution": [16, 4], "screenMatchMode": "Expand"}}]},
        {"name": "Older", "components": [{"type": "UICanvas", "settings": {"referenceHeight": 24}}]}
    ]})", "Menu", engine::LoadSceneMode::Single);
    world.Tick();
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
    const auto scale = [&](const char* name) { return world.FindObject(name)->GetComponent<engine::UICanvas>()->ScaleFactor(); };
    EXPECT_FLOAT_EQ(scale("Scaled"), 4.0f) << "the physical minimum (240 / 48) held to a canvas 16 wide, and the height's 4";
    EXPECT_FLOAT_EQ(scale("Held"), 3.0f) << "the physical minimum held to a canvas 16 high, over the height's 1";
    EXPECT_FLOAT_EQ(scale("Physical"), 2.0f);
    EXPECT_FLOAT_EQ(scale("Expanded"), 4.0f) << "the width's 64 / 16, under the height's 48 / 4";
    EXPECT_FLOAT_EQ(scale("Older"), 2.0f) << "the screen's 48 pixels over a reference height of 24";
}

} // namespace
} // namespace rendertest
