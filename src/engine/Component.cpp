#include "engine/Component.h"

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
    if (!World::HasCurrent() || !_owner)
        return;
    World& world = World::Current();
    if (enabled)
        world.EnableComponent(*this);
    else
        world.DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const
{
    const SceneObject* owner = _owner.Get();
    return _enabled && owner && owner->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    return World::Current().Routines().Start(Id(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle routine) { World::Current().Routines().Stop(routine); }

void Component::StopAllRoutines() { World::Current().Routines().StopAllOwnedBy(Id()); }

} // namespace engine
