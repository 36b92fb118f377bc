/*
 * Applies an authored interactable flag, and in the second action a layer as well, to a list of
 * objects. The entries are handles, so one whose object is gone is passed over and the rest are
 * still set.
 */
#include "actions/InteractableActions.h"

#include "engine/SceneObject.h"

namespace Quor::Framework {

QUOR_REGISTER(SetInteractable)
{
    type.Field("scripts", &SetInteractable::scripts).Field("interactable", &SetInteractable::interactable);
}

void SetInteractable::OnEnter()
{
    for (const auto& script : scripts)
        if (InteractableObject* alive = script.Get())
            alive->SetInteractable(interactable);
    Finish();
}

QUOR_REGISTER(SetInteractableAndLayer)
{
    type.Field("scripts", &SetInteractableAndLayer::scripts)
        .Field("interactable", &SetInteractableAndLayer::interactable)
        .Field("layer", &SetInteractableAndLayer::layer);
}

void SetInteractableAndLayer::OnEnter()
{
    for (const auto& script : scripts)
        if (InteractableObject* alive = script.Get()) {
            alive->SetInteractable(interactable);
            // The index goes on as authored, so keeping it within 0 to 31 is up to the scene data.
            alive->Gao().SetLayer(layer);
        }
    Finish();
}

} // namespace Quor::Framework
