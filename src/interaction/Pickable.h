#pragma once

#include "interaction/InteractableObject.h"

namespace Quor::Framework {

// An object the player picks up and drags. Picking already tells pickables from hotspots (a
// pickable wins at equal depth); its drag settings, highlight and drop behaviour come with the
// drag and drop half of the controller.
class Pickable : public InteractableObject {
    QUOR_OBJECT(Pickable, InteractableObject)

public:
    bool Interactable() const override { return _interactable; }
    void SetInteractable(bool interactable) override { _interactable = interactable; }

    void Awake() override;

protected:
    // The creation hook: caches the object's own transform.
    virtual void OnCreated();
};

} // namespace Quor::Framework
