/*
 * Checks the camera's coordinate conversions, the choice of the main camera, and how several
 * cameras and their render passes share one frame. The conversion tests work on numbers alone,
 * with a fixture whose partial viewport makes offset and scale errors visible. The drawing tests
 * set up cameras, run one world.Tick() and read single pixels back with At, choosing points where
 * a wrong drawing order or a wrong viewport would give another colour.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"

namespace rendertest {
namespace {

using engine::Camera;
using engine::Vector3;

// Compares each component within 1e-4, since the conversions go through float arithmetic; the
// label tells which table row failed.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class CameraConversions : public RenderFixture {
protected:
    // A 200x100 screen; the camera takes the right half, a quarter up: pixels (100, 25) to (200, 75),
    // 100x50, so aspect 2 and, with size 5, a view 20 by 10 units around (3, 1).
    CameraConversions()
    {
        world.GetScreen().width = 200;
        world.GetScreen().height = 100;
        camera = &AddCamera();
        camera->GetSceneObject().SetPosition({3.0f, 1.0f, -10.0f});
        camera->SetOrthographicSize(5.0f);
        camera->SetViewport({0.5f, 0.25f, 0.5f, 0.5f});
    }
    // The constructor's body fills this in before a test runs. The component belongs to an object
    // of the fixture's world, so the fixture does not delete it.
    Camera* camera = nullptr;
};

TEST_F(CameraConversions, APartialViewportMapsWorldScreenAndViewportPointsBothWays)
{
    EXPECT_EQ(camera->PixelRect(), (engine::Rect{100.0f, 25.0f, 100.0f, 50.0f}));
    EXPECT_EQ(camera->PixelWidth(), 100);
    EXPECT_EQ(camera->PixelHeight(), 50);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);

    struct Case {
        const char* what;
        Vector3 world;
        Vector3 viewport;
        Vector3 screen;
    };
    // The z of viewport and screen points is the distance in front of the camera: world z 0 seen
    // from -10 gives 10. In x the view spans 3 - 10 = -7 to 3 + 10 = 13. The last point is 20
    // units, one full view width, left of the centre, so its viewport x is 0.5 - 1 = -0.5 and its
    // pixel 100 - 50 = 50: nothing is clamped to the view.
    const Case cases[] = {
        {"the camera's own position is the viewport's centre", {3.0f, 1.0f, 0.0f}, {0.5f, 0.5f, 10.0f}, {150.0f, 50.0f, 10.0f}},
        {"the view's bottom-left corner", {-7.0f, -4.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, {100.0f, 25.0f, 10.0f}},
        {"the view's top-right corner", {13.0f, 6.0f, 5.0f}, {1.0f, 1.0f, 15.0f}, {200.0f, 75.0f, 15.0f}},
        {"a point left of the view lies outside the viewport", {-17.0f, 1.0f, -10.0f}, {-0.5f, 0.5f, 0.0f}, {50.0f, 50.0f, 0.0f}},
    };
    // Each row goes through all six conversions, so every pair must also undo each other.
    for (const Case& c : cases) {
        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport, c.what);
        ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world, c.what);
        ExpectNear(camera->ViewportToScreenPoint(c.viewport), c.screen, c.what);
        ExpectNear(camera->ScreenToViewportPoint(c.screen), c.viewport, c.what);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, c.what);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, c.what);
    }
}

TEST_F(CameraConversions, ASetAspectWidensTheViewWithoutChangingThePixels)
{
    // Half the height stays 5, so half the width becomes 5 * 4 = 20 and the right edge 3 + 20 =
    // 23. That edge still lands on pixel 200. Resetting goes back to the pixel ratio, 100 / 50.
    camera->SetAspect(4.0f);
    ExpectNear(camera->WorldToScreenPoint({23.0f, 6.0f, 0.0f}), {200.0f, 75.0f, 10.0f}, "half width 20 units");
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
}

TEST_F(RenderFixture, TheMainCameraIsTheTaggedOneElseTheHighestDepthAndAllCamerasComeInDrawingOrder)
{
    Camera& low = AddCamera("Low");
    Camera& high = AddCamera("High");
    Camera& middle = AddCamera("Middle");
    // The depths put Middle between the other two though it was created last, so creation order
    // cannot pass for drawing order.
    low.SetDepth(-1.0f);
    high.SetDepth(5.0f);
    middle.SetDepth(2.0f);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&low, &middle, &high}));
    EXPECT_EQ(Camera::Main(), &high);

    // Low has the lowest depth, so only the tag can make it the main camera.
    low.GetSceneObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &low);
    low.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &high) << "a disabled camera is never the main one";
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&middle, &high}));
}

TEST_F(RenderFixture, SeveralCamerasDrawIntoOneFrameEachInItsViewport)
{
    Camera& left = AddCamera("Left", {1.0f, 0.0f, 0.0f, 1.0f});
    left.SetViewport({0.0f, 0.0f, 0.5f, 1.0f});
    Camera& right = AddCamera("Right", {0.0f, 1.0f, 0.0f, 1.0f});
    right.SetViewport({0.5f, 0.0f, 0.5f, 1.0f});
    Camera& inset = AddCamera("Inset", {0.0f, 0.0f, 1.0f, 1.0f});
    // In the 64 by 48 frame the inset covers pixels 16 to 48 by 12 to 36. Pixel (20, 20) therefore
    // lies in the left camera's half too, and is blue only if the inset is drawn later.
    inset.SetViewport({0.25f, 0.25f, 0.5f, 0.5f});
    inset.SetDepth(1.0f);
    int passes = 0;
    inset.AddPostRenderPass([&](Camera& camera, engine::Renderer& drawing) {
        ++passes;
        EXPECT_EQ(&camera, &inset);
        // The white square covers pixels 30 to 33 by 22 to 25, around the (31, 23) read below.
        drawing.FillScreenRect({30.0f, 22.0f, 4.0f, 4.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    });
    world.Tick();

    EXPECT_EQ(passes, 1);
    EXPECT_EQ(At(2, 2), Red);
    EXPECT_EQ(At(Width - 3, Height - 3), Green);
    EXPECT_EQ(At(20, 20), Blue) << "the camera of higher depth draws on top";
    EXPECT_EQ(At(31, 23), (Pixel{255, 255, 255})) << "the post-render pass draws into the camera's image";
}

TEST_F(RenderFixture, APreRenderPassRunsJustBeforeItsCameraDrawsAndCanClearTheWholeFrame)
{
    AddCamera("Back", {1.0f, 0.0f, 0.0f, 1.0f});
    Camera& front = AddCamera("Front");
    front.SetDepth(1.0f);
    front.SetViewport({0.25f, 0.25f, 0.5f, 0.5f});
    front.SetClearFlags(engine::CameraClearFlags::Nothing);
    AddSquare("Square", {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    std::vector<std::string> calls;
    // The returned number is the handle by which the pass is removed further down.
    const int clear = front.AddPreRenderPass([&](Camera& camera, engine::Renderer& drawing) {
        calls.push_back("pre " + camera.GetSceneObject().Name());
        drawing.ClearFrame({0.0f, 0.0f, 0.0f, 1.0f});
    });
    front.AddPostRenderPass([&](Camera& camera, engine::Renderer&) { calls.push_back("post " + camera.GetSceneObject().Name()); });
    world.Tick();

    EXPECT_EQ(calls, (std::vector<std::string>{"pre Front", "post Front"}));
    EXPECT_EQ(At(2, 2), Black) << "the clear wipes what the camera drawn before drew, outside the viewport too";
    EXPECT_EQ(At(Width / 2, Height / 2), Green) << "the camera draws on the cleared frame";
    // In the half-size viewport a unit is 5 pixels, so the front camera's square reaches 5 pixels
    // from the centre. Back drew the same square at 10 pixels per unit, over this very point, so
    // black also proves that its drawing was wiped.
    EXPECT_EQ(At(Width / 2 - 8, Height / 2), Black) << "a camera that does not clear shows the pass's clear";

    front.RemovePreRenderPass(clear);
    // Emptied so that the next comparison sees the second frame's calls alone.
    calls.clear();
    world.Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"post Front"}));
    EXPECT_EQ(At(2, 2), Red) << "a removed pass runs no more";
}

} // namespace
} // namespace rendertest
