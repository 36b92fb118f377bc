#pragma once

#include <string>

#include "engine/Asset.h"
#include "engine/Handle.h"
#include "engine/state/StateMachine.h"

namespace Quor::Framework {

class Pickable;

// Binds one pickable to one event: a hotspot's drop and hover lists hold these. A scene file
// declares each as an asset and lists them by reference.
class TriggerEvent final : public engine::Asset {
    QUOR_OBJECT(TriggerEvent, engine::Asset)

public:
    // Receives activationEvent; when none, the hotspot's own machine does.
    engine::Handle<engine::StateMachine> fsmController;
    std::string activationEvent;
    // The pickable this entry is for; one destroyed counts as none.
    engine::Handle<Pickable> trigger;
};

} // namespace Quor::Framework
