#pragma once

#include <string>

#include "engine/state/StateAction.h"
#include "engine/state/StateMachine.h"

namespace Quor::Framework {

// Where an action sits, to begin its warnings with: "SpriteFade in state 'Open' of state machine
// 'Door' on 'Door'".
inline std::string PlaceOf(const engine::StateAction& action)
{
    const engine::StateMachine& machine = action.Machine();
    return action.GetType().Name() + " in state '" + machine.CurrentStateName() + "' of state machine '" +
           machine.MachineName() + "' on '" + machine.Name() + "'";
}

} // namespace Quor::Framework
