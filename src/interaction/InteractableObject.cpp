/*
 * Registers the fields and methods shared by hotspots and pickables under the string names used
 * outside C++.
 */
#include "interaction/InteractableObject.h"

namespace Quor::Framework {

QUOR_REGISTER(InteractableObject)
{
    type.Field("_id", &InteractableObject::_id).Field("_interactable", &InteractableObject::_interactable);
    // GetId is registered as Id, and Gao goes through a lambda because it returns a reference
    // while the registered method hands out a pointer.
    type.Method("Id", &InteractableObject::GetId)
        .Method("SetId", &InteractableObject::SetId)
        .Method("Interactable", &InteractableObject::Interactable)
        .Method("SetInteractable", &InteractableObject::SetInteractable)
        .Method("Gao", [](const InteractableObject& interactable) { return &interactable.Gao(); })
        .Method("CachedTransform", &InteractableObject::CachedTransform);
}

} // namespace Quor::Framework
