/*
 * Wraps angles with fmod, which keeps its dividend's sign, hence the added turn: -90 becomes 270,
 * and NormalizeAngle180 returns -90.
 */
#include "utilities/FloatExtension.h"

#include <cmath>

namespace Quor::Framework::FloatExtension {

float NormalizeAngle360(float angle) { return std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f); }

float NormalizeAngle180(float angle)
{
    const float normalized = NormalizeAngle360(angle);
    return normalized > 180.0f ? normalized - 360.0f : normalized;
}

} // namespace Quor::Framework::FloatExtension
