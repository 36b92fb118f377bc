#pragma once

#include <string>

#include "engine/state/StateAction.h"

namespace Quor::Framework {

// Where an action sits, for its log lines: "PrefsSetBool in state 'Save' of state machine 'Title' on
// 'Title'".
std::string ActionPlace(const engine::StateAction& action);

} // namespace Quor::Framework
