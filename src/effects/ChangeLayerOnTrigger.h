#pragma once

#include <vector>

#include "effects/LayerObject.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace Quor::Framework {

// Moves its sprites to their enter layers while anything touches its 2D trigger, and back to the
// layers they had when it woke once nothing does. Touches are counted, so the first of two bodies
// to leave changes nothing while the other is still inside.
class ChangeLayerOnTrigger final : public engine::Component {
    QUOR_OBJECT(ChangeLayerOnTrigger, engine::Component)

public:
    // How many colliders touch the trigger now.
    int ContactCount() const { return _contactCount; }

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void SetLayers(bool entered) const;

    std::vector<engine::Handle<LayerObject>> _objectsToChange;
    int _contactCount = 0;
};

} // namespace Quor::Framework
