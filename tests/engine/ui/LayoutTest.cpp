#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UIText.h"

namespace rendertest {

QUOR_REGISTER(PointerJournal) {}

namespace {

using engine::Rect;
using engine::Vector2;

TEST_F(UIFixture, RectsAnchorToTheirParentAndScaleWithTheCanvas)
{
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    };
    const Case cases[] = {
        {"a button kept to the top-right corner", {1, 1}, {1, 1}, {1, 1}, {-4, -4}, {20, 12}, {40, 32, 20, 12}},
        {"a panel stretched over the screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 64, 48}},
        {"a centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}, {27, 19, 10, 10}},
        {"a bar along the bottom, 4 pixels in", {0, 0}, {1, 0}, {0.5f, 0}, {0, 4}, {-8, 6}, {4, 4, 56, 6}},
    };
    for (const Case& c : cases) {
        engine::SceneObject& box = AddBox(c.what, {1, 0, 0, 1}, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        EXPECT_EQ(engine::UIRect::PlacementOf(box)->rect, c.expected) << c.what;
        world.Destroy(box);
    }
    canvas->SetScaleFactor(2.0f);
    engine::SceneObject& corner = AddBox("Corner", {1, 0, 0, 1}, {1, 1}, {1, 1}, {1, 1}, {-2, -2}, {10, 6});
    EXPECT_EQ(engine::UIRect::PlacementOf(corner)->rect, (Rect{40, 32, 20, 12})) << "canvas pixels are two screen pixels";
    engine::SceneObject& loose = world.CreateObject("Loose");
    EXPECT_FALSE(engine::UIRect::PlacementOf(loose)) << "outside any canvas there is no placement";
}

TEST_F(UIFixture, TheCanvasDrawsOverTheSceneInHierarchyOrder)
{
    AddSquare("Scene", {}, {0, 1, 0, 1}, 100.0f);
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
    engine::SceneObject& buttonObject = AddBox("Button", {1, 0, 0, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}, &panel);
    auto& button = buttonObject.AddComponent<engine::UIButton>();
    world.Tick();
    EXPECT_EQ(At(32, 24), Red);

    world.GetSystem<engine::Tweens>().Fade(group, 0.0f, 1.0f).SetEase(engine::Ease::Linear);
    for (int frame = 0; frame < 30; ++frame)
        world.Tick();
    EXPECT_NEAR(group.Alpha(), 0.5f, 0.02f);
    const Pixel half = At(32, 24);
    EXPECT_NEAR(half.r, 128, 6) << "half red over the blue background";
    EXPECT_NEAR(half.b, 128, 6);
    for (int frame = 0; frame < 31; ++frame)
        world.Tick();
    EXPECT_EQ(At(32, 24), Blue) << "faded out";

    struct Case {
        const char* what;
        bool groupInteractable;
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
    for (const Case& c : cases) {
        group.SetInteractable(c.groupInteractable);
        auto& inner = buttonObject.AddComponent<engine::UIGroup>();
        inner.SetInteractable(!c.innerGroup);
        button.SetInteractable(c.own);
        EXPECT_EQ(button.IsInteractable(), c.expected) << c.what;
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
    world.Destroy(*raw.GetComponent<engine::UIImage>());
    raw.AddComponent<engine::UIRawImage>().SetTexture(
        engine::Texture::Create(2, 2, "frame", [](int, int) { return engine::Color{0, 1, 0, 1}; }));
    world.Tick();
    EXPECT_EQ(At(3, 3), Green) << "the texture fills its rect";
    int yellowLeft = 64;
    for (int x = 0; x < Width; ++x)
        for (int y = 0; y < Height; ++y)
            if (At(x, y).r > 200 && At(x, y).g > 200 && At(x, y).b < 80)
                yellowLeft = std::min(yellowLeft, x);
    EXPECT_GT(yellowLeft, 5) << "right-aligned text keeps off the left edge";
    EXPECT_LT(yellowLeft, 64) << "and draws";
    EXPECT_EQ(text.RenderCount(), 1);
}

TEST_F(RenderFixture, SceneFilesAuthorCanvasesRectsGroupsImagesAndControls)
{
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
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
    EXPECT_EQ(At(Width - 2, Height - 2), Red);
    EXPECT_EQ(At(2, 2), Blue);
    ASSERT_NE(world.FindComponent<engine::UIButton>(), nullptr);
    EXPECT_FALSE(world.FindComponent<engine::UIButton>()->IsInteractable());
}

} // namespace
} // namespace rendertest
