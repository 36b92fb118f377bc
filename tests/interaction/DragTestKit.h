#pragma once

#include <string>

#include "InteractionTestKit.h"
#include "engine/state/StateAction.h"

namespace interactiontest {

// Notes, when its state is entered, whether the controller is dragging (with `withDrag`) and where
// the object named `object` stands: "label:idle:x=-3.0", "label:dragging:x=1.2" or "label:x=1.2".
class NoteDrag final : public engine::StateAction {
    QUOR_OBJECT(NoteDrag, engine::StateAction)

public:
    std::string object = "Key";
    std::string label = "note";
    bool withDrag = true;

    void OnEnter() override;
};

// The logic machine "Logic" with a state per event a drag can send: PICK, DROP, OVER, PUT, TAP. The
// DROP state notes where the key is (NoteDrag, "drop"), the PUT state that and the drag ("put").
std::string DragLogicJson();

// A pickable "name" (id in lower case) on the pickable layer at (x, y, 0): a white sprite and a box
// collider of 1 x `height`, a kinematic body that a drop leaves kinematic (so it stays where it is
// put and pushes nothing), and a Pickable with `settings`.
std::string PickableJson(const std::string& name, float x, float y, const std::string& settings = "",
                         float height = 1.0f);

// The warning the audio gives on the first play of a sound group the scene does not have: how a test
// hears that a sound was asked for.
std::string NoSoundGroup(const std::string& group);

// Presses at `from`, moves the pointer in `steps` frames to `to` and holds it there `hold` frames more.
void DragTo(Scene& scene, engine::Vector2 from, engine::Vector2 to, int steps = 20, int hold = 60);

} // namespace interactiontest
