/*
 * Holds two actions on colliders. The first passes the enter, stay and exit callbacks through one
 * filter, OnContact, which checks kind, tag and earlier hits in that order before it sends an
 * event. The second merges the boxes of a target's 2D colliders in Step and writes the result to
 * its output settings, keeping the last box between steps.
 */
#include "actions/TriggerActions.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"

QUOR_ENUM(Quor::Framework::TriggerKind, {"Enter", 0}, {"Stay", 1}, {"Exit", 2})

namespace Quor::Framework {

using engine::Handle;
using engine::SceneObject;

QUOR_REGISTER(TriggerEventOncePerObject)
{
    using A = TriggerEventOncePerObject;
    type.Field("trigger", &A::trigger)
        .Field("collideTag", &A::collideTag)
        .Field("sendEvent", &A::sendEvent)
        .Field("storeCollider", &A::storeCollider)
        .Field("objectHit", &A::objectHit);
}

std::string TriggerEventOncePerObject::ErrorCheck()
{
    if (Owner().GetComponent<engine::Collider>())
        return {};
    return "'" + Owner().Name() + "' has no 3D collider, so it gets no trigger contacts: add a BoxCollider3D or a "
           "SphereCollider3D";
}

void TriggerEventOncePerObject::OnContact(TriggerKind kind, engine::Collider& other)
{
    // Only the kind asked for: a stay or exit watcher must not fire as the object comes in.
    if (kind != trigger)
        return;
    SceneObject& hit = other.GetSceneObject();
    objectHit.Set(Handle<SceneObject>(hit));
    // A wrong tag does not use the object up: if its tag changes later, a further contact can
    // still send the event.
    if (hit.Tag() != collideTag.Get())
        return;
    if (std::find(_alreadyHit.begin(), _alreadyHit.end(), Handle<SceneObject>(hit)) != _alreadyHit.end())
        return;
    // Spent before the event goes out: the machine may run its transitions, and come back here, inside Send.
    _alreadyHit.emplace_back(hit);
    // The outputs are written before Send, so a transition that runs inside it already reads this
    // contact's object.
    StoreCollisionInfo(other);
    Send(sendEvent);
}

void TriggerEventOncePerObject::StoreCollisionInfo(engine::Collider& other)
{
    storeCollider.Set(Handle<SceneObject>(other.GetSceneObject()));
    objectHit.Set(Handle<SceneObject>(other.GetSceneObject()));
}

QUOR_REGISTER(GetColliderBounds2D)
{
    using A = GetColliderBounds2D;
    type.Field("targetObject", &A::targetObject)
        .Field("includeChildren", &A::includeChildren)
        .Field("center", &A::center)
        .Field("extents", &A::extents)
        .Field("size", &A::size)
        .Field("min", &A::min)
        .Field("max", &A::max)
        .Field("debug", &A::debug)
        .Field("debugColor", &A::debugColor)
        .Field("everyFrame", &A::everyFrame);
}

void GetColliderBounds2D::Step()
{
    const SceneObject* target = targetObject.Resolve(Machine());
    if (!target)
        return;
    const std::vector<engine::Collider2D*> colliders = includeChildren.Get()
                                                           ? target->GetComponentsInChildren<engine::Collider2D>()
                                                           : target->GetComponents<engine::Collider2D>();
    if (!colliders.empty()) {
        // The first collider's box seeds the union, because starting from a zero box would pull in
        // the origin. Boxes from 4 to 6 and from 8 to 10 on x give 4 to 10, not 0 to 10.
        _bounds = colliders.front()->GetBounds();
        for (std::size_t i = 1; i < colliders.size(); ++i)
            _bounds.Encapsulate(colliders[i]->GetBounds());
    }
    // A setting that is none has no variable, and writing it only changes its own constant.
    center.Set(_bounds.center);
    // Extents are half the size: for 4 to 10 on x the center is 7, the extent 3 and the size 6.
    extents.Set(_bounds.extents);
    min.Set(_bounds.Min());
    max.Set(_bounds.Max());
    size.Set(_bounds.Size());
}

} // namespace Quor::Framework
