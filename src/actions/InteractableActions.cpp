#include "actions/InteractableActions.h"

#include "actions/SkippedRequest.h"
#include "engine/LayerMask.h"
#include "engine/Log.h"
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

std::string SetInteractableAndLayer::ErrorCheck()
{
    return engine::IsLayer(layer) ? std::string() : "layer " + std::to_string(layer) + " is outside 0 to 31";
}

void SetInteractableAndLayer::OnEnter()
{
    const bool layerValid = engine::IsLayer(layer);
    if (!layerValid)
        engine::Log::Error(ActionPlace(*this) + ": layer " + std::to_string(layer) +
                           " is outside 0 to 31; the objects keep their layers");
    for (const auto& script : scripts)
        if (InteractableObject* alive = script.Get()) {
            alive->SetInteractable(interactable);
            if (layerValid)
                alive->Gao().SetLayer(layer);
        }
    Finish();
}

} // namespace Quor::Framework
