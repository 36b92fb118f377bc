/*
 * Builds the text that places an action in its state and machine, and puts it before the warning
 * about a skipped request.
 */
#include "actions/SkippedRequest.h"

#include "engine/Log.h"
#include "engine/state/StateMachine.h"

namespace Quor::Framework {

std::string ActionPlace(const engine::StateAction& action)
{
    const engine::StateMachine& machine = action.Machine();
    return action.GetType().Name() + " in state '" + machine.CurrentStateName() + "' of machine '" +
           machine.MachineName() + "' on '" + machine.Name() + "'";
}

void WarnSkippedRequest(const engine::StateAction& action, std::string_view missing)
{
    // The view is copied into a string because it has to be joined by operator+.
    engine::Log::Warning(ActionPlace(action) + ": " + std::string(missing) + "; the request is skipped");
}

} // namespace Quor::Framework
