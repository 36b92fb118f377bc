/*
 * Checks which sprites a camera draws and in what order, and what bounds, visibility, rotation and
 * tint they get. Most tests place coloured squares before a camera with a blue background, tick
 * the world and compare both the renderer's draw list and single pixels. Sorting layers live in
 * one list shared by all worlds, fed from C++ and from scene files, so the fixture restores it
 * around each test. At 10 pixels to the unit, the pixel offsets follow directly from the sprites'
 * sizes.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/render/SortingLayers.h"

namespace rendertest {
namespace {

using engine::SortingLayers;
using engine::SpriteRenderer;

class DrawOrder : public RenderFixture {
protected:
    DrawOrder()
    {
        // Starting from a fresh list, "Front" comes right after "Default" and gets ID 1; the scene
        // test below counts on that place.
        SortingLayers::Reset();
        SortingLayers::Add("Front");
    }
    ~DrawOrder() override { SortingLayers::Reset(); }
};

// Two squares overlap at the centre; the one drawn last shows there.
TEST_F(DrawOrder, SpritesDrawBySortingLayerThenOrderInLayerThenFartherDepthFirst)
{
    struct Settings {
        const char* layer;
        int order;
        float z;
    };
    struct Case {
        const char* what;
        Settings red;
        Settings green; // green comes later in the hierarchy
        Pixel centre;
    };
    // Each row lets one key decide while the keys below it are equal or point the other way. In
    // the first, red wins by its layer although its order is 20 lower.
    const Case cases[] = {
        {"a later sorting layer wins over a higher order", {"Front", -10, 0.0f}, {"Default", 10, 0.0f}, Red},
        {"in one layer the higher order is in front", {"Default", 1, 0.0f}, {"Default", 0, 0.0f}, Red},
        {"order wins over depth", {"Default", 0, 5.0f}, {"Default", 1, 0.0f}, Green},
        {"with layer and order equal, the nearer z is in front", {"Default", 0, -1.0f}, {"Default", 0, 1.0f}, Red},
        {"with everything equal, hierarchy order decides", {"Default", 0, 0.0f}, {"Default", 0, 0.0f}, Green},
    };
    engine::Camera& camera = AddCamera();
    // The squares are 2 units wide with centres 1 unit apart: red covers -1.5 to 0.5 and green
    // -0.5 to 1.5. They share the centre pixel, while 12 pixels to the left lies in red alone and
    // 12 to the right in green alone.
    SpriteRenderer& red = AddSquare("Red", {-0.5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    SpriteRenderer& green = AddSquare("Green", {0.5f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    // Sets all the sort keys on each call, so nothing carries over from the row before. The x is
    // kept, as the pixel checks rely on it.
    const auto apply = [](SpriteRenderer& sprite, const Settings& settings) {
        sprite.SetSortingLayerName(settings.layer);
        sprite.SetSortingOrder(settings.order);
        engine::SceneObject& object = sprite.GetSceneObject();
        object.SetPosition({object.Position().x, 0.0f, settings.z});
    };
    for (const Case& c : cases) {
        apply(red, c.red);
        apply(green, c.green);
        world.Tick();
        // The draw list runs from back to front, so the sprite seen at the centre comes last.
        const std::vector<SpriteRenderer*> expected =
            c.centre == Red ? std::vector<SpriteRenderer*>{&green, &red} : std::vector<SpriteRenderer*>{&red, &green};
        EXPECT_EQ(renderer.DrawList(camera), expected) << c.what;
        EXPECT_EQ(At(Width / 2, Height / 2), c.centre) << c.what;
        EXPECT_EQ(At(Width / 2 - 12, Height / 2), Red) << c.what << ": only red covers its left edge";
        EXPECT_EQ(At(Width / 2 + 12, Height / 2), Green) << c.what << ": only green covers its right edge";
        EXPECT_EQ(At(1, 1), Blue) << c.what << ": the camera's background around them";
    }
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(DrawOrder, AnUnknownSortingLayerLogsOnceAndDrawsInDefault)
{
    AddCamera();
    SpriteRenderer& sprite = AddSquare("Lost", {}, {1.0f, 0.0f, 0.0f, 1.0f});
    sprite.SetSortingLayerName("Nowhere");
    // Two frames are drawn while the comparison below allows a single message: the second frame
    // must not log again.
    world.Tick();
    world.Tick();
    EXPECT_EQ(sprite.SortingLayerID(), SortingLayers::DefaultId);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"SpriteRenderer of 'Lost': no sorting layer is called \"Nowhere\" (declare it in the "
                                       "scene file's \"sortingLayers\" or with SortingLayers::Add); drawn in \"Default\""});
    EXPECT_EQ(At(Width / 2, Height / 2), Red);
}

// "Front" was added from C++ by the fixture; the files declare the rest.
TEST_F(DrawOrder, AScenesSortingLayersJoinTheGameListInTheirOrderBeforeItsSpritesAreSet)
{
    // Drops what was logged during setup, so the exact comparison of warnings sees just this
    // scene's.
    log.Clear();
    // The file wants "Back" before "Front", but "Front" is already in the list, so "Back" is
    // appended after it and the clash gives the warning. Lid comes earlier in the hierarchy and
    // has no sorting order of its own against Box's 9, so green at the centre can only come from
    // its later layer.
    const char* scene = R"({"sortingLayers": ["Back", "Front", "Top"], "objects": [
        {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "settings": {"orthographicSize": 2.4}}]},
        {"name": "Lid", "components": [{"type": "SpriteRenderer", "settings": {"shape": "Rectangle", "size": [2, 2],
                                        "color": [0, 1, 0], "sortingLayer": "Top"}}]},
        {"name": "Box", "components": [{"type": "SpriteRenderer", "settings": {"shape": "Rectangle", "size": [2, 2],
                                        "color": [1, 0, 0], "sortingLayer": "Back", "sortingOrder": 9}}]}]})";
    ASSERT_NE(world.Scenes().LoadSceneFromText(scene, "lid.json", engine::LoadSceneMode::Single), nullptr);
    world.Tick();
    EXPECT_EQ(SortingLayers::All(), (std::vector<std::string>{"Default", "Front", "Back", "Top"}))
        << "a known layer keeps its place; new ones are appended in the file's order";
    // The ID is the layer's index in the list above, where "Top" stands at 3.
    EXPECT_EQ(world.FindObject("Lid")->GetComponent<SpriteRenderer>()->SortingLayerID(), 3);
    EXPECT_EQ(At(Width / 2, Height / 2), Green) << "the later layer draws over the earlier one, whatever the orders";
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              std::vector<std::string>{"lid.json: sortingLayers: \"Front\" is drawn before \"Back\", as an earlier scene "
                                       "declared them; declare the layers in the same order in every scene"});
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST(SortingLayerList, ABadListNamesTheFileAndTheEntry)
{
    // Entries are counted from zero, so the repeated name is reported at its second place, [2].
    // Repeating a name within one file is an error, unlike naming a layer that an earlier scene or
    // C++ code has added.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"sortingLayers": "Front", "objects": []})", "room.json: sortingLayers: expected an array"},
        {R"({"sortingLayers": ["Front", 3], "objects": []})", "room.json: sortingLayers[1]: expected the name of a sorting layer"},
        {R"({"sortingLayers": [""], "objects": []})", "room.json: sortingLayers[0]: expected the name of a sorting layer"},
        {R"({"sortingLayers": ["Front", "Back", "Front"], "objects": []})",
         "room.json: sortingLayers[2]: \"Front\" is declared twice"},
    };
    for (const auto& [json, error] : cases) {
        const engine::SceneFileResult result = engine::ParseSceneText(json, "room.json");
        EXPECT_EQ(result.blueprint, nullptr) << json;
        EXPECT_EQ(result.error, error);
    }
}

TEST_F(DrawOrder, ACameraDoesNotDrawLayersOutsideItsCullingMask)
{
    engine::Camera& camera = AddCamera();
    SpriteRenderer& hidden = AddSquare("Hidden", {}, {1.0f, 0.0f, 0.0f, 1.0f});
    // This is the object's layer, which the culling mask tests; it has nothing to do with the
    // sorting layers.
    hidden.GetSceneObject().SetLayer(3);
    camera.SetCullingMask(~engine::LayerMask::Of(3));
    world.Tick();
    EXPECT_TRUE(renderer.DrawList(camera).empty());
    EXPECT_EQ(At(Width / 2, Height / 2), Blue);
    EXPECT_FALSE(hidden.IsVisible());

    // The inverse mask draws layer 3 alone, which shows that the sprite was missing because of the
    // mask and not for another reason.
    camera.SetCullingMask(engine::LayerMask::Of(3));
    world.Tick();
    EXPECT_EQ(At(Width / 2, Height / 2), Red);
    EXPECT_TRUE(hidden.IsVisible());
}

TEST_F(DrawOrder, BoundsFollowTheTurnedScaledSpriteAndOnlySpritesInViewAreVisible)
{
    AddCamera();
    SpriteRenderer& sprite = AddSquare("Box", {1.0f, 2.0f, 3.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    sprite.GetSceneObject().SetLocalScale({2.0f, 1.0f, 1.0f});
    const engine::Bounds flat = sprite.GetBounds();
    EXPECT_EQ(flat.center, (engine::Vector3{1.0f, 2.0f, 3.0f}));
    // Half of the 2-unit square is 1, doubled along x by the scale. A sprite is flat, so its depth
    // extent is 0 and Min keeps z at 3. With no turn involved the values are compared exactly; the
    // turned ones below need a tolerance.
    EXPECT_EQ(flat.extents, (engine::Vector3{2.0f, 1.0f, 0.0f}));
    EXPECT_EQ(flat.Min(), (engine::Vector3{-1.0f, 1.0f, 3.0f}));
    EXPECT_EQ(flat.Size(), (engine::Vector3{4.0f, 2.0f, 0.0f}));

    sprite.GetSceneObject().SetZAngle(90.0f);
    const engine::Bounds turned = sprite.GetBounds();
    EXPECT_NEAR(turned.extents.x, 1.0f, 1e-5f);
    EXPECT_NEAR(turned.extents.y, 2.0f, 1e-5f);
    // The turned sprite spans y from 0 to 4 while the view ends at 2.4, so being partly in view is
    // enough. No frame has been drawn yet: the answer does not wait for a tick.
    EXPECT_TRUE(sprite.IsVisible());

    sprite.GetSceneObject().SetPosition({40.0f, 0.0f, 0.0f});
    EXPECT_FALSE(sprite.IsVisible()) << "far right of the 6.4-unit-wide view";
    // Back in the middle of the view, so that the disabled state alone can make it invisible.
    sprite.GetSceneObject().SetPosition({0.0f, 0.0f, 0.0f});
    sprite.SetEnabled(false);
    EXPECT_FALSE(sprite.IsVisible());
}

TEST_F(DrawOrder, SpritesAreTurnedAboutTheirPivotAndTinted)
{
    AddCamera();
    // A 4x1 bar turned a quarter round stands 4 units tall and 1 wide.
    engine::SceneObject& bar = world.CreateObject("Bar");
    auto& sprite = bar.AddComponent<SpriteRenderer>();
    sprite.SetSprite(engine::Sprite::Rectangle({4.0f, 1.0f}));
    sprite.SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    bar.SetZAngle(90.0f);
    world.Tick();
    // Turned, the bar reaches 20 pixels up and 5 sideways. A point 15 up is inside and 15 to the
    // right outside; without the turn it would be the reverse.
    EXPECT_EQ(At(Width / 2, Height / 2 + 15), Green);
    EXPECT_EQ(At(Width / 2 + 15, Height / 2), Blue);

    sprite.SetColor({0.0f, 1.0f, 0.0f, 0.5f});
    world.Tick();
    // Alpha 0.5 takes half of green's 255, rounded to 128, and leaves the remaining 127 of the
    // blue.
    EXPECT_EQ(At(Width / 2, Height / 2), (Pixel{0, 128, 127})) << "half green over the blue background";
}

} // namespace
} // namespace rendertest
