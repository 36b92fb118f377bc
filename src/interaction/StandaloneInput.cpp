/*
 * Forwards every query unchanged to the current world's mouse input and keeps no state.
 */
#include "interaction/StandaloneInput.h"

#include "engine/World.h"

namespace Quor::Framework {

namespace {
// Fetched anew for each query instead of being stored, so the answers follow a change of the
// current world.
const engine::Input& CurrentInput() { return engine::World::Current().GetInput(); }
} // namespace

bool StandaloneInput::GetMouseButtonDown(int idx) const { return CurrentInput().GetMouseButtonDown(idx); }

bool StandaloneInput::GetMouseButton(int idx) const { return CurrentInput().GetMouseButton(idx); }

bool StandaloneInput::GetMouseButtonUp(int idx) const { return CurrentInput().GetMouseButtonUp(idx); }

engine::Vector3 StandaloneInput::Position() const { return engine::Vector3(CurrentInput().MousePosition()); }

} // namespace Quor::Framework
