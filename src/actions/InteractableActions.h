#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/state/StateAction.h"
#include "interaction/InteractableObject.h"

namespace Quor::Framework {

// Sets Interactable on each listed object in list order; finishes.
class SetInteractable final : public engine::StateAction {
    QUOR_OBJECT(SetInteractable, engine::StateAction)

public:
    std::vector<engine::Handle<InteractableObject>> scripts;
    bool interactable = true;

    void OnEnter() override;
};

// As SetInteractable, and moves each object's scene object to `layer` (0 to 31).
class SetInteractableAndLayer final : public engine::StateAction {
    QUOR_OBJECT(SetInteractableAndLayer, engine::StateAction)

public:
    std::vector<engine::Handle<InteractableObject>> scripts;
    bool interactable = true;
    int layer = 0;

    void OnEnter() override;
};

} // namespace Quor::Framework
