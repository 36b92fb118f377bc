/*
 * Drives the interaction controller with a simulated pointer and checks what a drag leaves behind:
 * which events arrive, where the key stands, whether the highlight sounded and whether the cursor
 * shows. Each test builds a fresh world, loads a scene pasted together from JSON pieces, then
 * alternates pointer calls with Tick, since input takes effect as frames run. Events are read back
 * from the logic machine, the key's place at that moment from Notes(), and sounds from warnings in
 * the captured log. DragTo leaves the button held, so a test that wants a drop has to release and
 * tick once more.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DragTestKit.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/render/Cursor.h"

namespace interactiontest {
namespace {

using Quor::Framework::InteractionController;
using Strings = std::vector<std::string>;

// The lookup is dereferenced unchecked, so the named object must exist in the loaded world. The
// position comes back by value, which lets a test keep an earlier one and compare it after more
// frames.
engine::Vector3 PositionOf(engine::World& world, const char* name) { return world.FindObject(name)->Position(); }

// The key starts at (-3, 0) and goes back at once when a drop leaves it; the box at (3, 0) takes
// what its _actionTriggers name. A snapped key sits 0.7 above the pointer, so the pointer ends at
// (3, -0.7) to hold the key over the box.
std::string BoxScene(const std::string& boxSettings, const std::string& assets, const std::string& keySettings = "")
{
    // keySettings is pasted straight after the last key setting, so a non-empty one has to begin
    // with a comma. boxSettings is a list of its own and must not.
    return SceneJson(DragLogicJson() + ",\n" +
                         PickableJson("Key", -3, 0,
                                      R"("_fsmController": {"ref": "logic"}, "_pickEvent": "PICK", "_dropEvent": "DROP",
                                         "_restorePosOnDrop": true, "_restorePosVelocity": 0)" + keySettings) +
                         ",\n" + HotspotJson("box", "Box", 3, 0, 0, boxSettings),
                     assets);
}

// The entry names the logic machine itself, so PUT goes there whatever controller the hotspot has.
// The ref "key" is the lower-case id that PickableJson makes from the name "Key".
constexpr const char* KeyIn =
    R"({"id": "keyIn", "type": "TriggerEvent", "settings": {"fsmController": {"ref": "logic"}, "activationEvent": "PUT", "trigger": {"ref": "key"}}})";
// Same shape as keyIn, but meant for a hotspot's _overTriggers list: OVER tells of hovering where
// PUT tells of a drop.
constexpr const char* KeyOver =
    R"({"id": "keyOver", "type": "TriggerEvent", "settings": {"fsmController": {"ref": "logic"}, "activationEvent": "OVER", "trigger": {"ref": "key"}}})";

TEST(DropOnHotspot, AKeyReleasedOverAHotspotThatNamesItSendsTheHotspotsEventsAtTheEndOfTheFrameAndStaysThere)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(BoxScene(R"("_actionTriggers": [{"ref": "keyIn"}])", KeyIn)));
    // With the default 20 steps the pointer moves 0.3 right and 0.035 down per frame, then rests
    // for 60 frames so that the key is settled over the box before the release.
    DragTo(scene, {-3.0f, 0.0f}, {3.0f, -0.7f});
    EXPECT_TRUE(scene.Controller().CurrentPickable());
    // Hovering alone must not send PUT; it belongs to the drop, which has not happened yet.
    EXPECT_EQ(scene.LogicEvents(), Strings{"PICK"});
    scene.Release({3.0f, -0.7f});
    scene.Tick();
    // The event arrives after the drop has finished: nothing is dragged any more when it is taken.
    EXPECT_EQ(scene.LogicEvents(), (Strings{"PICK", "PUT"})) << "no drop event of the key's own";
    // "idle" is the proof of the order: NoteDrag writes it when the controller has no current
    // pickable on entering the Put state. The x is rounded to one decimal, so the exact place is
    // checked separately.
    EXPECT_EQ(Notes(), Strings{"put:idle:x=3.0"});
    EXPECT_NEAR(PositionOf(world, "Key").x, 3.0f, 0.05f) << "it does not go back";
    EXPECT_FALSE(scene.Controller().CurrentPickable());
}

TEST(DropOnHotspot, AKeyReleasedOverAHotspotThatDoesNotNameItGoesBackAndSendsItsOwnDropEvent)
{
    engine::World world;
    Scene scene(world);
    // The box reacts to any pickable hovering over it but has no action trigger, so it has nothing
    // to take the key with and the drop counts as a miss.
    ASSERT_TRUE(scene.Load(BoxScene(R"("_overWithAnyPickable": true)", "")));
    DragTo(scene, {-3.0f, 0.0f}, {3.0f, -0.7f});
    scene.Release({3.0f, -0.7f});
    scene.Tick();
    EXPECT_EQ(scene.LogicEvents(), (Strings{"PICK", "DROP"}));
    // Jumping back comes before the drop event.
    EXPECT_EQ(Notes(), Strings{"drop:x=-3.0"});
    // The tight tolerance is possible because _restorePosVelocity is 0 in BoxScene: the key is put
    // back in one go and not moved over several frames.
    EXPECT_NEAR(PositionOf(world, "Key").x, -3.0f, 1e-4f);
}

TEST(ForcedDrop, AHotspotThatForcesTheDropEndsTheDragTheMomentTheKeyComesOverAndStillSendsItsHoverEvent)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(BoxScene(R"("_overForceDropPickable": true, "_overTriggers": [{"ref": "keyOver"}])", KeyOver)));
    // No frames are held at the end, so the state is checked right after the last step. The drop
    // itself comes somewhere along the way, as soon as the key reaches the box.
    DragTo(scene, {-3.0f, 0.0f}, {3.0f, -0.7f}, 40, 0);
    EXPECT_FALSE(scene.Controller().CurrentPickable()) << "dropped while the pointer is still held";
    // Without the callback the key's after-drop step does not run: no drop event, no way back.
    EXPECT_EQ(scene.LogicEvents(), (Strings{"PICK", "OVER"}));
    const engine::Vector3 droppedAt = PositionOf(world, "Key");
    // The exact spot depends on which step first brought the key over the box, so only a lower
    // limit is checked. Having started at -3, a key beyond 1 was clearly carried there and not
    // sent back.
    EXPECT_GT(droppedAt.x, 1.0f);
    scene.MoveTo({0.0f, -3.0f});
    scene.Tick(10);
    // Compared exactly: ten frames with the pointer elsewhere must not shift the key at all.
    EXPECT_EQ(PositionOf(world, "Key").x, droppedAt.x) << "the key no longer follows the pointer";
    // Letting go of the button after a forced drop must not count as a second drop, so the event
    // list has to stay as it was.
    scene.Release({0.0f, -3.0f});
    scene.Tick();
    EXPECT_EQ(scene.LogicEvents(), (Strings{"PICK", "OVER"}));
}

TEST(ForcedDrop, WithTheCallbackTheKeysAfterDropStepRuns)
{
    engine::World world;
    Scene scene(world);
    // The only difference from the test above is _overForceDropPickableCallback, so the added DROP
    // event and the way back can be put down to that flag.
    ASSERT_TRUE(scene.Load(BoxScene(
        R"("_overForceDropPickable": true, "_overForceDropPickableCallback": true, "_overTriggers": [{"ref": "keyOver"}])",
        KeyOver)));
    DragTo(scene, {-3.0f, 0.0f}, {3.0f, -0.7f}, 40, 0);
    // DROP stands before OVER: the key's after-drop step is done by the time the hotspot's hover
    // event is sent.
    EXPECT_EQ(scene.LogicEvents(), (Strings{"PICK", "DROP", "OVER"}));
    // The pointer is still held over the box here, so this also shows that the key is not picked
    // up again after its return.
    EXPECT_NEAR(PositionOf(world, "Key").x, -3.0f, 1e-4f) << "back where it was picked up, and it stays there";
}

// Two hotspots at the same place and depth; only one names the key. Whichever the physics lists
// first, the one that names it is hovered.
TEST(HoverResolution, OfTwoHotspotsAtTheSameDepthTheOneThatNamesTheKeyIsHovered)
{
    // Both orders are loaded because the order of objects in the scene can decide which collider
    // is listed first. A rule that simply took the first hit would pass one round and fail the
    // other.
    for (const bool namingFirst : {true, false}) {
        engine::World world;
        Scene scene(world);
        const std::string naming = HotspotJson("box", "Box", 3, 0, 0,
                                               R"("_actionTriggers": [{"ref": "keyIn"}], "_overTriggers": [{"ref": "keyOver"}])");
        const std::string plain = HotspotJson("shelf", "Shelf", 3, 0, 0, R"("_overWithAnyPickable": true)");
        ASSERT_TRUE(scene.Load(SceneJson(DragLogicJson() + ",\n" + PickableJson("Key", -3, 0) + ",\n" +
                                             (namingFirst ? naming + ",\n" + plain : plain + ",\n" + naming),
                                         std::string(KeyIn) + ",\n" + KeyOver)));
        DragTo(scene, {-3.0f, 0.0f}, {3.0f, -0.7f});
        scene.Release({3.0f, -0.7f});
        scene.Tick();
        // This key has no pick or drop event of its own, so the list holds just what the hotspot
        // sends. OVER appears once although the pointer rests there for 60 frames: it is sent on
        // coming over, not per frame.
        EXPECT_EQ(scene.LogicEvents(), (Strings{"OVER", "PUT"})) << namingFirst;
    }
}

TEST(HoverResolution, AHotspotBehindANearerPlainColliderIsNotHovered)
{
    engine::World world;
    Scene scene(world);
    // The curtain stands at depth 0.1 and the box at 0.5 behind it. The curtain has a collider but
    // no hotspot, so it takes the hit without answering it.
    ASSERT_TRUE(scene.Load(SceneJson(
        DragLogicJson() + ",\n" + PickableJson("Key", -3, 0) + ",\n" +
            HotspotJson("box", "Box", 3, 0, 0.5f, R"("_actionTriggers": [{"ref": "keyIn"}], "_overTriggers": [{"ref": "keyOver"}])") +
            R"(,
      {"name": "Curtain", "layer": 8, "position": [3, 0, 0.1], "components": [{"type": "BoxCollider2D"}]})",
        std::string(KeyIn) + ",\n" + KeyOver)));
    DragTo(scene, {-3.0f, 0.0f}, {3.0f, -0.7f});
    scene.Release({3.0f, -0.7f});
    scene.Tick();
    // Neither OVER nor PUT may arrive. The box names the key in both lists, so the collider in
    // front is the one thing that keeps it from answering.
    EXPECT_TRUE(scene.LogicEvents().empty());
}

TEST(HoverResolution, MovingFromOneHotspotToAnotherSendsOnlyTheSecondsHoverEventAndLeavingBothTurnsTheHighlightOff)
{
    engine::World world;
    Scene scene(world);
    engine::LogCapture log;
    // The two hotspots send different events, TAP for A and OVER for B, so the list shows which
    // one was hovered and in what order. Neither names the key; _overWithAnyPickable is enough for
    // them to answer it.
    ASSERT_TRUE(scene.Load(SceneJson(
        DragLogicJson() + ",\n" + PickableJson("Key", -3, 0) + ",\n" +
            HotspotJson("a", "A", 0, 0, 0, R"("_overWithAnyPickable": true, "_fsmController": {"ref": "logic"}, "_overEvent": "TAP")") +
            ",\n" +
            HotspotJson("b", "B", 3, 0, 0, R"("_overWithAnyPickable": true, "_fsmController": {"ref": "logic"}, "_overEvent": "OVER")"),
        "", R"("_mouseOverlapSound": "Shimmer")")));
    // The overlap sound names a group that the scene lacks, so asking for it leaves a warning.
    // That warning is how the highlight is noticed here.
    const std::string shimmer = NoSoundGroup("Shimmer");
    // With the pointer at (0, -0.7) the snapped key is lifted by 0.7 and sits on the centre of A.
    DragTo(scene, {-3.0f, 0.0f}, {0.0f, -0.7f});
    EXPECT_EQ(scene.LogicEvents(), Strings{"TAP"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, shimmer)) << "the highlight came on with its sound";
    // The pointer jumps from A to B in one go; the 30 frames give the key time to arrive over B.
    scene.MoveTo({3.0f, -0.7f});
    scene.Tick(30);
    EXPECT_EQ(scene.LogicEvents(), (Strings{"TAP", "OVER"}));
    // A place away from both hotspots, reached with the button still held, so the drag goes on
    // while nothing is hovered.
    scene.MoveTo({-3.0f, -3.0f});
    scene.Tick(30);
    EXPECT_EQ(scene.LogicEvents(), (Strings{"TAP", "OVER"})) << "no event for leaving";
}

TEST(HoverResolution, TheHighlightComesOnOnlyOverAHotspotThatAnswersTheKey)
{
    // Each round gets its own world and log, so a warning from one cannot be taken for the
    // other's. The trigger asset is loaded only in the round whose hotspot refers to it.
    for (const bool names : {false, true}) {
        SCOPED_TRACE(names ? "a hotspot that names the key" : "a plain hotspot");
        engine::World world;
        Scene scene(world);
        engine::LogCapture log;
        const std::string settings = names ? R"("_actionTriggers": [{"ref": "keyIn"}])" : "";
        ASSERT_TRUE(scene.Load(SceneJson(DragLogicJson() + ",\n" + PickableJson("Key", -3, 0) + ",\n" +
                                             HotspotJson("box", "Box", 3, 0, 0, settings),
                                         names ? KeyIn : "", R"("_mouseOverlapSound": "Shimmer")")));
        DragTo(scene, {-3.0f, 0.0f}, {3.0f, -0.7f});
        // Comparing with names checks both directions at once: the sound must be asked for over
        // the hotspot that names the key and must stay out over the plain one.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, NoSoundGroup("Shimmer")), names)
            << "the highlight comes on, with its sound, only where a drop would be taken";
    }
}

// One row of the lift table. The height goes to both the sprite and its collider, snap becomes
// _snapToCursor, and the name becomes the last part of the test's name, so it may hold only
// letters, digits and underscores.
struct LiftCase {
    const char* name;
    float height;
    bool snap;
    engine::Vector2 offsetFromPointer; // where the key ends, relative to the pointer
};

class Lift : public ::testing::TestWithParam<LiftCase> {};

TEST_P(Lift, AFreeDragLiftsASnappedKeyAboveThePointerOrKeepsTheGrabOffset)
{
    const LiftCase& c = GetParam();
    engine::World world;
    Scene scene(world);
    engine::LogCapture log;
    ASSERT_TRUE(scene.Load(SceneJson(
        PickableJson("Key", 0, 0, std::string(R"("_snapToCursor": )") + (c.snap ? "true" : "false"), c.height))));
    // The press lands 0.3 above the key's centre, inside even the shorter collider, which reaches
    // 0.5 up. That gap is the grab offset an unsnapped key has to keep. The 120 held frames let
    // the key settle before it is measured.
    DragTo(scene, {0.0f, 0.3f}, {2.0f, -1.0f}, 20, 120);
    const engine::Vector3 key = PositionOf(world, "Key");
    EXPECT_NEAR(key.x, 2.0f + c.offsetFromPointer.x, 1e-3f);
    EXPECT_NEAR(key.y, -1.0f + c.offsetFromPointer.y, 1e-3f);
    // The controller logs the sprite height it measured. The text is chosen between "3" and "1",
    // so a case with another height needs this line changed too.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Sprite Height : " + std::string(c.height == 3.0f ? "3" : "1")));
}

// A snapped key is lifted by half its height but by no less than 0.7. Height 3 gives 1.5, so with
// the pointer at y = -1 the key ends at 0.5; height 1 would give 0.5, is raised to 0.7 and ends at
// -0.3. Without snapping the key stays 0.3 below the pointer, at -1.3, as it was grabbed.
INSTANTIATE_TEST_SUITE_P(Keys, Lift,
                         ::testing::Values(LiftCase{"TallSprite", 3.0f, true, {0.0f, 1.5f}},
                                           LiftCase{"ShortSpriteLiftedAtLeast0_7", 1.0f, true, {0.0f, 0.7f}},
                                           LiftCase{"WithoutSnapping", 1.0f, false, {0.0f, -0.3f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LockedDrag, OnADesktopALockedDragFollowsAfterTheReleaseAndUnlockingDropsOnAPhoneLiftingTheFingerDrops)
{
    for (const engine::Platform platform : {engine::Platform::Desktop, engine::Platform::Android}) {
        engine::World world;
        // Set before the scene is loaded, so that whatever reads the platform while starting up
        // already sees the right one.
        world.App().platform = platform;
        Scene scene(world);
        ASSERT_TRUE(scene.Load(SceneJson(PickableJson("Key", 0, 0, R"("_snapToCursor": false)"))));
        InteractionController& controller = scene.Controller();
        DragTo(scene, {0.0f, 0.0f}, {1.0f, 0.0f}, 5, 0);
        // The lock is set in the middle of the drag, with the button still down; what differs
        // between the platforms is the release that follows.
        controller.SetLocked(true);
        scene.Release({1.0f, 0.0f});
        scene.Tick();
        // On a phone there is no pointer left to follow once the finger is up, so the lock does
        // not keep the drag alive and the rest of the round does not apply.
        if (platform == engine::Platform::Android) {
            EXPECT_FALSE(controller.CurrentPickable()) << "lifting the finger drops";
            continue;
        }
        scene.MoveTo({2.0f, 1.0f});
        scene.Tick();
        EXPECT_NEAR(PositionOf(world, "Key").x, 2.0f, 1e-4f) << "the mouse goes on dragging while locked";
        EXPECT_TRUE(controller.CurrentPickable());
        // No frame runs between this call and the check below it: the drop happens inside
        // SetLocked, because the button is already up.
        controller.SetLocked(false);
        EXPECT_FALSE(controller.CurrentPickable()) << "unlocking with the button up drops";
    }
}

TEST(ConstrainedDrag, AnXLockedKeyMovesAlongYBetweenItsMarkersAtDepthZero)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(SceneJson(
        PickableJson("Key", 0.5f, 1, R"("_constraint": "X_Locked", "_minDummy": {"ref": "low"}, "_maxDummy": {"ref": "high"})") +
        R"(,
      {"id": "low", "name": "Low", "position": [0, 0, 0]},
      {"id": "high", "name": "High", "position": [0, 2, 0]})")));
    // The pointer goes 2.5 to the right and up to 4.5. The locked x ignores the first, and the
    // second is cut off at the High marker's y of 2.
    DragTo(scene, {0.5f, 1.0f}, {3.0f, 4.5f});
    // All three parts are compared exactly: x is untouched, y is the marker's own value, and z is
    // 0.
    EXPECT_EQ(PositionOf(world, "Key"), engine::Vector3(0.5f, 2.0f, 0.0f));
}

TEST(ConstrainedDrag, AYLockedKeySnappedWithoutLockedSnapTrailsThePointerAndCatchesUpWhenItStops)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(SceneJson(PickableJson("Key", 0, 0, R"("_constraint": "Y_Locked", "_lockedSnap": false)"))));
    scene.Press({0.0f, 0.0f});
    scene.Tick();
    // The pointer jumps in a single step, so the one frame after it shows how much of the distance
    // the key covers per frame. Its y of 2 must have no effect on a key locked in y.
    scene.MoveTo({3.0f, 2.0f});
    scene.Tick();
    // A twelfth of the remaining distance per frame at 60 frames per second and a snap speed of 5.
    EXPECT_NEAR(PositionOf(world, "Key").x, 3.0f / 12.0f, 1e-3f);
    EXPECT_EQ(PositionOf(world, "Key").y, 0.0f);
    // Each frame leaves 11/12 of the distance, so after 201 frames less than a millionth of a unit
    // of the 3 is left.
    scene.Tick(200);
    EXPECT_NEAR(PositionOf(world, "Key").x, 3.0f, 1e-3f);
}

TEST(ConstrainedDrag, ASceneChangeDuringALockedSnapDragLeavesTheSystemCursorShown)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(SceneJson(PickableJson("Key", 0, 0, R"("_constraint": "Y_Locked", "_lockedSnap": true)"))));
    // The drag is started and not released in this test. Whatever shows the cursor again has to
    // come from the scene change and not from a drop.
    scene.Press({0.0f, 0.0f});
    scene.Tick();
    ASSERT_FALSE(engine::Cursor::Visible()) << "a snapped one-axis drag hides the pointer";
    // Single mode replaces the running scene, key and controller included, while the drag is still
    // open. The new scene holds one bare object, so nothing in it could show the cursor.
    ASSERT_NE(world.Scenes().LoadSceneFromText(R"({"objects": [{"name": "Next"}]})", "Next", engine::LoadSceneMode::Single),
              nullptr);
    world.Tick();
    EXPECT_TRUE(engine::Cursor::Visible()) << "the next scene starts with the pointer shown";
}

// A point one unit from the origin, where the keys of the rotation tests have their centre,
// counted anticlockwise from the right: 0 gives (1, 0) and 90 gives (0, 1).
engine::Vector2 OnCircle(float degrees)
{
    return {std::cos(degrees * engine::Deg2Rad), std::sin(degrees * engine::Deg2Rad)};
}

TEST(RotationDrag, ALimitedTurnSettlesAtTheBoundItCrossedHoldsItPastTheOtherAndFollowsOnceBackInside)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(SceneJson(
        PickableJson("Key", 0, 0, R"("_motionMode": "Rotation", "_useAngleLimitation": true)", 0.4f) +
        // A wide handle, so the press can land a unit to the right of the centre.
        R"(,
      {"name": "Bar", "layer": 9, "position": [0, 0, 0], "components": [{"type": "BoxCollider2D", "settings": {"size": [3, 0.4]}}]})")));
    // The key's own collider reaches only 0.5 to each side, so a press at (1, 0) would miss it.
    // The bar reaches 1.5 and, as a child of the key, passes the press on to it.
    world.FindObject("Bar")->SetParent(world.FindObject("Key"));
    scene.Press(OnCircle(0.0f));
    scene.Tick();
    // Moves the pointer and waits 120 frames, since a limited turn eases towards its angle. The
    // calls build on each other: each starts from the angle and the held bound that the one before
    // left.
    const auto angleAfter = [&](float pointerDegrees) {
        scene.MoveTo(OnCircle(pointerDegrees));
        scene.Tick(120);
        return world.FindObject("Key")->ZAngle();
    };
    EXPECT_NEAR(angleAfter(20.0f), 20.0f, 0.01f);
    // The settings switch the limit on but give no angles, so the bound of 30 is the Pickable's
    // default.
    EXPECT_NEAR(angleAfter(50.0f), 30.0f, 0.01f);
    // 200 and 260 degrees are the same directions as -160 and -100, so the pointer comes round to
    // the other side. The key must stay at the bound it crossed and not jump to the opposite one.
    for (const float beyond : {120.0f, 179.0f, 200.0f, 260.0f})
        EXPECT_NEAR(angleAfter(beyond), 30.0f, 0.01f) << beyond;
    // Back inside the range the bound is let go and the key takes the pointer's angle again.
    EXPECT_NEAR(angleAfter(10.0f), 10.0f, 0.01f);
}

TEST(RotationDrag, AnUnlimitedTurnFollowsThePointerInTheSameFrame)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(SceneJson(PickableJson("Key", 0, 0, R"("_motionMode": "Rotation")") + R"(,
      {"name": "Bar", "layer": 9, "components": [{"type": "BoxCollider2D", "settings": {"size": [3, 0.4]}}]})")));
    // As in the limited turn, the bar gives the press at (1, 0) something to hit and hands it to
    // the key.
    world.FindObject("Bar")->SetParent(world.FindObject("Key"));
    scene.Press(OnCircle(0.0f));
    scene.Tick();
    scene.MoveTo(OnCircle(90.0f));
    // One frame is enough for the full quarter turn; without the limit there is no easing to wait
    // for.
    scene.Tick();
    EXPECT_NEAR(world.FindObject("Key")->ZAngle(), 90.0f, 0.01f);
}

TEST(EventOnlyDrag, SlidingOffAKeyThatAsksForItDropsItWithItsAfterDropStep)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(SceneJson(DragLogicJson() + ",\n" +
                                     PickableJson("Key", 0, 0,
                                                  R"("_motionMode": "EventOnly", "_dropWhenCursorNoMoreOver": true,
                                                     "_fsmController": {"ref": "logic"}, "_dropEvent": "DROP")"))));
    scene.Press({0.0f, 0.0f});
    scene.Tick();
    // Still on the key, whose collider reaches 0.5 from its centre, so the drag has to go on.
    scene.MoveTo({0.3f, 0.2f});
    scene.Tick();
    EXPECT_TRUE(scene.Controller().CurrentPickable());
    EXPECT_EQ(PositionOf(world, "Key"), engine::Vector3(0.0f, 0.0f, 0.0f)) << "nothing moves";
    // Well clear of the collider. The button stays down, so the drop can only come from
    // _dropWhenCursorNoMoreOver.
    scene.MoveTo({2.0f, 2.0f});
    scene.Tick();
    EXPECT_FALSE(scene.Controller().CurrentPickable());
    // The key has no _pickEvent, so DROP stands alone.
    EXPECT_EQ(scene.LogicEvents(), Strings{"DROP"});
}

TEST(DragStart, APressOnADisabledPickableStartsNoDragAndPlaysNoDragSoundButRecordsIt)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(SceneJson(PickableJson("Key", 0, 0))));
    // Only the component is switched off. The object and its collider stay, so the press still
    // hits the key.
    world.FindObject("Key")->GetComponent<Quor::Framework::Pickable>()->SetEnabled(false);
    engine::LogCapture log;
    scene.Press({0.0f, 0.0f});
    scene.Tick();
    EXPECT_FALSE(scene.Controller().CurrentPickable());
    // The controller remembers which object was pressed even though no drag came of it, so being
    // picked and being dragged are separate questions.
    EXPECT_TRUE(scene.Controller().CheckIfGaoIsPicked(world.FindObject("Key")));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, NoSoundGroup("Drag")));
}

TEST(DragStart, AKeyDestroyedWhileDraggedEndsTheDragSoTheNextTapIsHandled)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(SceneJson(DragLogicJson() + ",\n" + PickableJson("Key", -3, 0) + ",\n" +
                                     HotspotJson("door", "Door", 3, 0, 0, R"("_fsmController": {"ref": "logic"}, "_activationEvent": "TAP")"))));
    // The key sits at its start, away from the door, so no hotspot is involved while it is
    // destroyed.
    scene.Press({-3.0f, 0.0f});
    scene.Tick();
    // The controller is holding this key when it goes. The frame that follows has to notice that
    // and end the drag.
    world.Destroy(*world.FindObject("Key"));
    scene.Tick();
    scene.Release({-3.0f, 0.0f});
    scene.Tick();
    EXPECT_FALSE(scene.Controller().CurrentPickable());
    // A drag that was still open would keep this tap from reaching the door, so the TAP event
    // shows that the controller is free again.
    scene.Tap({3.0f, 0.0f});
    EXPECT_EQ(scene.LogicEvents(), Strings{"TAP"});
}

// One row of the clamp table: the pointer's place at the release and the place where the key has
// to end up.
struct ClampCase {
    const char* name;
    engine::Vector2 releasedAt;
    engine::Vector2 landsAt;
};

class ClampInsideView : public ::testing::TestWithParam<ClampCase> {};

// The view is 13.33 by 10 units about the origin; the key is a unit box grabbed at its centre.
TEST_P(ClampInsideView, AKeyDroppedPastTheBottomOrASideIsPushedBackInsideButNotPastTheTop)
{
    const ClampCase& c = GetParam();
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(SceneJson(PickableJson("Key", 0, 0, R"("_snapToCursor": false)"))));
    // Unsnapped and grabbed at its centre, the key stands exactly where the pointer is, so
    // releasedAt is also the key's place before any pushing back.
    DragTo(scene, {0.0f, 0.0f}, c.releasedAt, 10, 0);
    scene.Release(c.releasedAt);
    scene.Tick();
    const engine::Vector3 key = PositionOf(world, "Key");
    EXPECT_NEAR(key.x, c.landsAt.x, 1e-3f);
    EXPECT_NEAR(key.y, c.landsAt.y, 1e-3f);
}

// The view reaches 20/3, about 6.667, to each side and 5 up and down, and the key half a unit. At
// x = -6.5 its left edge would be at -7, so it is moved to -6.167; at y = -4.9 its lower edge
// would be at -5.4, so it is moved to -4.5. At y = 4.9 the upper edge is at 5.4, outside, and
// stays there.
INSTANTIATE_TEST_SUITE_P(Edges, ClampInsideView,
                         ::testing::Values(ClampCase{"HalfOutsideTheLeft", {-6.5f, 0.0f}, {-20.0f / 3.0f + 0.5f, 0.0f}},
                                           ClampCase{"HalfOutsideTheRight", {6.5f, 1.0f}, {20.0f / 3.0f - 0.5f, 1.0f}},
                                           ClampCase{"BelowTheBottom", {1.0f, -4.9f}, {1.0f, -4.5f}},
                                           ClampCase{"AboveTheTop", {1.0f, 4.9f}, {1.0f, 4.9f}},
                                           ClampCase{"Inside", {2.0f, 2.0f}, {2.0f, 2.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace interactiontest

namespace interactiontest {
namespace {

TEST(HoverResolution, AHotspotThatDisablesTheHighlightYieldsToAPlainOneAtTheSameDepth)
{
    // Both hotspots answer any pickable at the same depth, so only _disablePickableOverEffect can
    // decide between them. Loading them in both orders rules out that the first one listed wins.
    for (const bool yieldingFirst : {true, false}) {
        engine::World world;
        Scene scene(world);
        engine::LogCapture log;
        const std::string yielding = HotspotJson(
            "shade", "Shade", 3, 0, 0,
            R"("_overWithAnyPickable": true, "_disablePickableOverEffect": true, "_fsmController": {"ref": "logic"}, "_overEvent": "TAP")");
        const std::string plain =
            HotspotJson("shelf", "Shelf", 3, 0, 0, R"("_overWithAnyPickable": true, "_fsmController": {"ref": "logic"}, "_overEvent": "OVER")");
        ASSERT_TRUE(scene.Load(SceneJson(DragLogicJson() + ",\n" + PickableJson("Key", -3, 0) + ",\n" +
                                             (yieldingFirst ? yielding + ",\n" + plain : plain + ",\n" + yielding),
                                         "", R"("_mouseOverlapSound": "Shimmer")")));
        DragTo(scene, {-3.0f, 0.0f}, {3.0f, -0.7f});
        // TAP would mean that the shade was hovered. It must not turn up even for a moment on the
        // way in.
        EXPECT_EQ(scene.LogicEvents(), Strings{"OVER"}) << yieldingFirst;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, NoSoundGroup("Shimmer"))) << "highlighted";
    }
}

// The main camera's entry swaps to a camera looking at x = 100; the key is on layer 9.
TEST(CameraSwap, AFreeDragStartedInACameraWithASwapCameraCarriesTheKeyIntoThatCamerasRegionAtTheSamePlaceOnScreen)
{
    engine::World world;
    Scene scene(world);
    // The key starts on layer 9. As bits, 512 is layer 9 and 1536 is layers 9 and 10, so the front
    // camera's mask still covers the key after it has been moved to the picked layer 10.
    ASSERT_TRUE(scene.Load(SceneJson(
        PickableJson("Key", 0, 0, R"("_snapToCursor": false)") + R"(,
      {"id": "front", "name": "FrontCamera", "position": [100, 0, -10],
       "components": [{"type": "Camera", "settings": {"orthographicSize": 5, "depth": 1}}]})",
        R"({"id": "swapData", "type": "CameraData", "settings": {"camera": {"ref": "camera"}, "swapOnPickCam": {"ref": "front"},
             "pickedLayer": 10, "pickableLayer": 512}},
           {"id": "frontData", "type": "CameraData", "settings": {"camera": {"ref": "front"}, "pickableLayer": 1536}})",
        R"("_camerasData": [{"ref": "swapData"}, {"ref": "frontData"}])")));
    DragTo(scene, {0.0f, 0.0f}, {1.0f, 1.0f}, 5, 1);
    const engine::SceneObject& key = *world.FindObject("Key");
    // The front camera looks at x = 100 and the main one at the origin, so the pointer at (1, 1)
    // stands for (101, 1) in the front camera's region.
    EXPECT_NEAR(key.Position().x, 101.0f, 1e-3f);
    EXPECT_NEAR(key.Position().y, 1.0f, 1e-3f);
    EXPECT_EQ(key.Layer(), 10);
    // The key has no restore setting, so the drop leaves it in the front camera's region.
    scene.Release({1.0f, 1.0f});
    scene.Tick();
    EXPECT_NEAR(world.FindObject("Key")->Position().x, 101.0f, 1e-3f) << "nothing moves it back";
}

} // namespace
} // namespace interactiontest
