#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace Quor::Framework {

// Switches its object off `_delay` seconds of game time after each time it is switched on.
class DisableOnDelay final : public engine::Component {
    QUOR_OBJECT(DisableOnDelay, engine::Component)

public:
    float _delay = 0.5f;

    void OnEnable() override;

private:
    // Ends with the deactivation, so each activation starts a fresh wait.
    engine::Routine DisableRoutine();
};

} // namespace Quor::Framework
