#pragma once

namespace Quor::Framework::FloatExtension {

// Degrees brought into [0, 360).
float NormalizeAngle360(float angle);
// Degrees brought into (-180, 180].
float NormalizeAngle180(float angle);

} // namespace Quor::Framework::FloatExtension
