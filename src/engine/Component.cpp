/*
 * Carries out the parts of a component that need its scene object or the world. Enabling goes
 * through Lifecycle, and routines go to the world's scheduler under the component's id, the key by
 * which they are later stopped together.
 */
#include "engine/Component.h"

#include <cassert>

#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace engine {

QUOR_REGISTER(Component) {}

const std::string& Component::Name() const { return GetSceneObject().Name(); }

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // With no world or no owner only the flag changes, and no lifecycle step runs.
    if (!World::HasCurrent() || !_owner)
        return;
    World& world = World::Current();
    if (enabled)
        Lifecycle::EnableComponent(world, *this);
    else
        Lifecycle::DisableComponent(world, *this);
}

bool Component::IsActiveAndEnabled() const
{
    // Read through the handle and tested for null, so a component without an object simply counts
    // as inactive.
    const SceneObject* owner = _owner.Get();
    return _enabled && owner && owner->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    // Deactivation ends routines, so one started on an inactive object could never be ended by it.
    if (!_ownerObject || !_ownerObject->ActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because the scene object '" + Name() + "' is inactive");
        return RoutineHandle{};
    }
    return World::Current().Routines().Start(Id(), std::move(routine));
}

RoutineHandle detail::StartRoutineOn(Object* target, Routine routine)
{
    auto* component = dynamic_cast<Component*>(target);
    // StartRoutineOn receives a plain Object; anything but a component here is a programming
    // error, not bad data.
    assert(component && "routine operations are registered on components only");
    return component->StartRoutine(std::move(routine));
}

void Component::StopRoutine(RoutineHandle routine) { World::Current().Routines().Stop(routine); }

void Component::StopAllRoutines() { World::Current().Routines().StopAllOwnedBy(Id()); }

} // namespace engine
