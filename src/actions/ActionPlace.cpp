/*
 * Builds the text that locates an action in a log line; the state it names is the machine's
 * current one at the time of the call.
 */
#include "actions/ActionPlace.h"

#include "engine/state/StateMachine.h"

namespace Quor::Framework {

std::string ActionPlace(const engine::StateAction& action)
{
    const engine::StateMachine& machine = action.Machine();
    return action.GetType().Name() + " in state '" + machine.CurrentStateName() + "' of state machine '" +
           machine.MachineName() + "' on '" + machine.Name() + "'";
}

} // namespace Quor::Framework
