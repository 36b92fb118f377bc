/*
 * Runs the MoveInFrontCamera and PositionCamToCam actions in a small state machine scene and
 * checks what they leave behind. Each test passes one action as JSON to PlacementScene, loads the
 * result into a SceneWorld and ticks a single frame. Both actions shift a position by the gap
 * between two cameras: one moves an object, the other stores the answer in a variable and logs it.
 * The state has to finish within that one frame, even when a target or a camera is missing.
 */
#include "EffectsScene.h"

#include <string>

#include "effects/CameraPlacementActions.h"
#include "engine/render/Camera.h"

namespace effectstest {
namespace {

// Two cameras, at (0, 0, -10) and (20, 5, -10), a box at (1, 1, 0), and a machine on "Logic" that
// runs `action` in its state "Place" from the start and goes to "Done" when that state finishes.
std::string PlacementScene(const std::string& action)
{
    // The action text is pasted unchanged into the "actions" array, so it must be valid JSON
    // there. It reaches the scene through the id "box" and the variables "from", "to", "at" and
    // "result"; renaming one here breaks the tests that refer to it.
    return R"({"objects": [
      {"id": "near", "name": "Near", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"id": "far", "name": "Far", "position": [20, 5, -10], "components": [{"type": "Camera"}]},
      {"id": "box", "name": "Box", "position": [1, 1, 0]},
      {"name": "Logic", "components": [{"type": "StateMachine", "machine": {
        "variables": [{"name": "from", "type": "Camera", "value": {"ref": "near"}}, {"name": "to", "type": "Camera", "value": {"ref": "far"}},
                      {"name": "at", "type": "Vector3", "value": [1, 1, 0]}, {"name": "result", "type": "Vector3", "value": [0, 0, 0]}],
        "start": "Place", "states": [
        {"name": "Place", "transitions": {"FINISHED": "Done"}, "actions": [)" +
           action + R"(]},
        {"name": "Done"}]}}]}
    ]})";
}

TEST(MoveInFrontCamera, MovesTheTargetByTheGapBetweenTheCamerasInXAndY)
{
    SceneWorld scene;
    scene.Load(PlacementScene(R"({"type": "MoveInFrontCamera", "settings": {"targetObject": {"ref": "box"},
                                   "_fromCamera": {"var": "from"}, "_toCamera": {"var": "to"}}})"));
    scene.Run(1);
    // The cameras differ by (20, 5, 0), so the box at (1, 1, 0) ends at (1 + 20, 1 + 5, 0).
    EXPECT_EQ(scene.Object("Box").Position(), engine::Vector3(21.0f, 6.0f, 0.0f));
    EXPECT_EQ(scene.StateOf("Logic"), "Done");
}

TEST(PositionCamToCam, WritesTheShiftedPositionAndLogsBoth)
{
    SceneWorld scene;
    scene.Load(PlacementScene(R"({"type": "PositionCamToCam", "settings": {"_srcPosition": {"var": "at"}, "_storeResult": {"var": "result"},
                                   "_fromCamera": {"var": "from"}, "_toCamera": {"var": "to"}}})"));
    scene.Run(1);
    const engine::Variable* result = scene.Get<engine::StateMachine>("Logic").FindVariable("result", engine::ValueType::Vector3);
    // Stops the test here if the lookup fails, because the next check dereferences the pointer.
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(engine::FromValue<engine::Vector3>(result->value), engine::Vector3(21.0f, 6.0f, 0.0f));
    // The whole list is compared, so an extra info line, a swapped order or other than two
    // decimals fails.
    EXPECT_EQ(scene.log.Texts(engine::LogLevel::Info),
              (std::vector<std::string>{"Src Pos : (1.00, 1.00, 0.00)", "Dest Pos : (21.00, 6.00, 0.00)"}));
    EXPECT_EQ(scene.StateOf("Logic"), "Done");
}

TEST(CameraPlacement, AMissingTargetOrCameraIsReportedAndTheStateStillFinishes)
{
    struct Case {
        const char* action;
        const char* warning;
    };
    // The first case sets the target to null, while the other two leave a camera setting out
    // altogether.
    const Case cases[] = {
        {R"({"type": "MoveInFrontCamera", "settings": {"targetObject": null, "_fromCamera": {"var": "from"}, "_toCamera": {"var": "to"}}})",
         "MoveInFrontCamera in state 'Place' of state machine 'FSM' on 'Logic': targetObject names no object; the action finishes "
         "without moving anything"},
        {R"({"type": "MoveInFrontCamera", "settings": {"targetObject": {"ref": "box"}, "_toCamera": {"var": "to"}}})",
         "MoveInFrontCamera in state 'Place' of state machine 'FSM' on 'Logic': _fromCamera names no camera; the action finishes "
         "without placing anything"},
        {R"({"type": "PositionCamToCam", "settings": {"_srcPosition": {"var": "at"}, "_storeResult": {"var": "result"}, "_fromCamera": {"var": "from"}}})",
         "PositionCamToCam in state 'Place' of state machine 'FSM' on 'Logic': _toCamera names no camera; the action finishes "
         "without placing anything"},
    };
    for (const Case& c : cases) {
        // A fresh world and log for each case keep an earlier case's warning from satisfying this
        // one.
        SceneWorld scene;
        scene.Load(PlacementScene(c.action));
        scene.Run(1);
        EXPECT_EQ(scene.StateOf("Logic"), "Done") << c.action;
        EXPECT_TRUE(scene.log.Contains(engine::LogLevel::Warning, c.warning)) << c.action;
        EXPECT_EQ(scene.Object("Box").Position(), engine::Vector3(1.0f, 1.0f, 0.0f));
    }
}

} // namespace
} // namespace effectstest
