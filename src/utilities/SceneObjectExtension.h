#pragma once

#include "engine/SceneObject.h"
#include "engine/state/StateMachine.h"

namespace Quor::Framework::SceneObjectExtension {

// The first state machine on the object, or null.
inline engine::StateMachine* GetStateMachine(const engine::SceneObject& object)
{
    return object.GetComponent<engine::StateMachine>();
}

} // namespace Quor::Framework::SceneObjectExtension
