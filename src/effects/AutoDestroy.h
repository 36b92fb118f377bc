#pragma once

#include "engine/Component.h"

namespace Quor::Framework {

// Removes its object, when created, from a run on the other kind of platform than the one it is
// meant for: a MOBILE object from a desktop run, a STANDALONE one from a phone or tablet. In the
// editor everything stays.
class AutoDestroy final : public engine::Component {
    QUOR_OBJECT(AutoDestroy, engine::Component)

public:
    enum class Platform { STANDALONE = 0, MOBILE = 1 };

    Platform runningPlatform = Platform::STANDALONE;

    void Awake() override;
};

} // namespace Quor::Framework
