#pragma once

#include "engine/Asset.h"

namespace Quor::Framework {

// How hard a decaying screen shake starts and how fast it dies down, in hundredths of a world unit.
class ShakePreset final : public engine::Asset {
    QUOR_OBJECT(ShakePreset, engine::Asset)

public:
    // Peak camera offset.
    float screenShakeIntensity = 0.0f;
    // Decay per second.
    float screenShakeReductionInSpeed = 0.0f;
};

} // namespace Quor::Framework
