#pragma once

#include <string>
#include <string_view>

#include "engine/state/StateAction.h"

namespace Quor::Framework {

// Where an action runs, for log lines: "LoadSceneEx in state 'Restart' of machine 'Tower' on 'TowerLogic'".
std::string ActionPlace(const engine::StateAction& action);

// A bridge action whose controller is missing skips its request with one warning that says where and
// what is missing: "<place>: no LoadingController in the loaded scenes; the request is skipped".
void WarnSkippedRequest(const engine::StateAction& action, std::string_view missing);

} // namespace Quor::Framework
