#pragma once

#include "engine/Component.h"

namespace Quor::Framework {

// Records the physics step length when created, for a debugging tool to go back to; `speed` is a
// setting kept for that tool and read by nothing here.
class DebugSpeed final : public engine::Component {
    QUOR_OBJECT(DebugSpeed, engine::Component)

public:
    float speed = 3.0f;

    void Awake() override;
    // Seconds.
    float DefaultFixedDeltaTime() const { return _defaultFixedDeltatime; }

private:
    float _defaultFixedDeltatime = 0.0f;
};

} // namespace Quor::Framework
