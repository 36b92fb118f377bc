#pragma once

#include <string>

#include "core/GameVocabulary.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/state/StateMachine.h"

namespace Quor::Framework {

// Turns this object about z, every frame, to face another object (its +x axis toward it), and
// writes the resulting angle (degrees, 0 to 360) into a float variable of a state machine.
//   Instant:  faces it at once;
//   Constant: turns toward it by at most `_velocity` degrees a second;
//   Smooth:   blends toward it by the share `_velocity` x delta time each frame (clamped to 0-1).
class LookPosition final : public engine::Component {
    QUOR_OBJECT(LookPosition, engine::Component)

public:
    engine::Handle<engine::SceneObject> _objectToFollow;
    float _velocity = 0.0f;
    FollowMode _mode = FollowMode::Instant;
    engine::Handle<engine::StateMachine> _fsm;
    std::string _fsmRotationVarName;

    void Update() override;

private:
    bool _reportedMissingTarget = false;
};

} // namespace Quor::Framework
