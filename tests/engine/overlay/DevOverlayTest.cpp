/*
 * Drives the developer overlay in a headless window and judges it by the pixels it leaves and the
 * input it lets through. Tests push SDL key and mouse events into the queue, and the following
 * world tick handles them and draws a frame that is read back. The camera clears to pure blue, so
 * a blue pixel means nothing was drawn there. An outline callback registered at start-up serves
 * the hotspot test, which places the object it looks for.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/overlay/DevOverlay.h"
#include "engine/overlay/DevOverlayExtensions.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace inspectortest {
namespace {

struct Pixel {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the three channels when a
// comparison fails.
void PrintTo(const Pixel& p, std::ostream* os) { *os << "(" << p.r << ", " << p.g << ", " << p.b << ")"; }

constexpr Pixel Blue{0, 0, 255};
constexpr int Width = 320;
constexpr int Height = 240;

// Outlines a "Chest" object's 4-unit box, when the world has one.
[[maybe_unused]] const bool chestOutlined = engine::DevOverlayExtensions::AddOutlines([](engine::World& world) {
    std::vector<engine::DevOverlayOutline> outlines;
    // The callback is registered for the whole program, so worlds without a chest must get an
    // empty list.
    if (const engine::SceneObject* chest = world.FindObject("Chest"))
        outlines.push_back({"Chest", engine::Bounds{chest->Position(), {2.0f, 2.0f, 0.0f}}, false});
    return outlines;
});

void PushKeyDown(SDL_Scancode key, bool repeat = false)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = key;
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    // A failed assertion returns from this helper alone; the calling test carries on, though it is
    // marked as failed.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// A headless window with a blue camera at 10 pixels a world unit, and the inspector, every frame read back.
class DevOverlayFixture : public ::testing::Test {
protected:
    DevOverlayFixture()
    {
        world.GetScreen().width = Width;
        world.GetScreen().height = Height;
        renderer.Open({.headless = true});
        // Must be on before the first tick whose pixels are read through At.
        renderer.SetCapturesFrames(true);
        engine::SceneObject& object = world.CreateObject("Camera");
        object.SetPosition({0.0f, 0.0f, -10.0f});
        auto& camera = object.AddComponent<engine::Camera>();
        // The orthographic size is half the view's height: 240 / 20 = 12 units, so 24 units fill
        // 240 pixels at 10 pixels each.
        camera.SetOrthographicSize(Height / 20.0f);
        camera.SetBackgroundColor({0.0f, 0.0f, 1.0f, 1.0f});
    }

    // The pixel of the last frame, counted from the bottom-left.
    Pixel At(int x, int y) const
    {
        const engine::Color c = renderer.LastFrame().PixelAt(x, y);
        // Adding 0.5 before the cut rounds to the nearest value, so 1.0 becomes 255 and 0.5
        // becomes 128.
        const auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
        return {byte(c.r), byte(c.g), byte(c.b)};
    }

    engine::LogCapture log;
    engine::World world;
    // The references are initialised from the world, so they must stay declared after it.
    engine::Renderer& renderer = world.GetSystem<engine::Renderer>();
    engine::DevOverlay& inspector = world.GetSystem<engine::DevOverlay>();
};

// Inside the inspector's window, which opens at the top-left; and a corner it leaves alone.
constexpr int WindowX = 40;
// Counted from the bottom like At, so this is 40 pixels below the top edge.
constexpr int WindowY = Height - 40;
constexpr int FarX = Width - 5;
constexpr int FarY = 5;

TEST_F(DevOverlayFixture, AnOpenDevOverlayDrawsItsWindowOverTheFrameAndAClosedOneNothing)
{
    world.Tick();
    EXPECT_EQ(At(WindowX, WindowY), Blue);

    inspector.SetVisible(true);
    world.Tick();
    EXPECT_NE(At(WindowX, WindowY), Blue);
    EXPECT_EQ(At(FarX, FarY), Blue);

    inspector.SetVisible(false);
    world.Tick();
    EXPECT_EQ(At(WindowX, WindowY), Blue);
}

TEST_F(DevOverlayFixture, F1ThroughThePlatformEventsShowsAndHidesTheDevOverlayAndARepeatDoesNot)
{
    world.Tick();
    PushKeyDown(SDL_SCANCODE_F1);
    world.Tick();
    EXPECT_TRUE(inspector.Visible());
    EXPECT_NE(At(WindowX, WindowY), Blue);

    // A fresh press here would hide the overlay; a held key's repeat must leave it shown.
    PushKeyDown(SDL_SCANCODE_F1, true);
    world.Tick();
    EXPECT_TRUE(inspector.Visible());

    PushKeyDown(SDL_SCANCODE_F1);
    world.Tick();
    EXPECT_FALSE(inspector.Visible());
    EXPECT_EQ(At(WindowX, WindowY), Blue);
}

TEST_F(DevOverlayFixture, F2OutlinesWhatLayersNameOnlyWithTheDevOverlayOpenOrHintsAllowed)
{
    world.CreateObject("Chest").SetPosition({8.0f, -4.0f, 0.0f});
    // The chest's box spans x 60..100 and y 20..60 pixels from the centre (160, 120).
    const int edgeX = 160 + 60;
    // The chest's middle lies at (240, 80), so its left edge is at x 220; y 70 is a point on that
    // edge, 10 pixels below the middle.
    const int edgeY = 120 - 40 - 10;
    world.Tick();
    EXPECT_EQ(At(edgeX, edgeY), Blue);

    PushKeyDown(SDL_SCANCODE_F2);
    world.Tick();
    EXPECT_FALSE(inspector.ShowsHotspots()) << "a player without hints gets no outlines";
    EXPECT_EQ(At(edgeX, edgeY), Blue);

    inspector.SetHotspotHintsAllowed(true);
    // The refused press left nothing switched on, so one more press is enough to show the
    // outlines.
    PushKeyDown(SDL_SCANCODE_F2);
    world.Tick();
    EXPECT_TRUE(inspector.ShowsHotspots());
    EXPECT_FALSE(inspector.Visible());
    const Pixel edge = At(edgeX, edgeY);
    // The background has no red or green, so high values of both must come from the outline.
    EXPECT_GT(edge.r, 200) << "the hotspot outline is yellow";
    EXPECT_GT(edge.g, 150);
    EXPECT_EQ(At(FarX, FarY), Blue);

    PushKeyDown(SDL_SCANCODE_F2);
    world.Tick();
    EXPECT_FALSE(inspector.ShowsHotspots());
    EXPECT_EQ(At(edgeX, edgeY), Blue);
}

// SDL counts y from the top, unlike At, so callers convert with Height - y.
void PushMouse(Uint32 type, int x, int yFromTop)
{
    SDL_Event event{};
    event.type = type;
    // The motion and button records share memory in SDL's event union, so just the one matching
    // the type is filled.
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = yFromTop;
    } else {
        event.button.x = x;
        event.button.y = yFromTop;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
    }
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST_F(DevOverlayFixture, APressOnTheDevOverlaysWindowGoesToItAndNotToTheGame)
{
    inspector.SetVisible(true);
    world.Tick();
    struct Case {
        int x;
        int yFromTop;
        bool reachesTheGame;
    };
    // The first point lies on the overlay's window, which must keep the press; the second lies in
    // the far corner, where the game must receive it.
    for (const Case c : {Case{WindowX, Height - WindowY, false}, Case{FarX, Height - FarY, true}}) {
        SCOPED_TRACE(c.x);
        // The pointer moves there first and two frames pass, so the press does not arrive together
        // with the move.
        PushMouse(SDL_MOUSEMOTION, c.x, c.yFromTop);
        world.Tick();
        world.Tick();
        PushMouse(SDL_MOUSEBUTTONDOWN, c.x, c.yFromTop);
        world.Tick();
        EXPECT_EQ(world.GetInput().GetMouseButtonDown(0), c.reachesTheGame);
        // The button is released before the next round, so that its press counts as a new one.
        PushMouse(SDL_MOUSEBUTTONUP, c.x, c.yFromTop);
        world.Tick();
    }
}

} // namespace
} // namespace inspectortest
