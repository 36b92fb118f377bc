#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Scene data for the world's 2D physics: applied to Physics2D when the component wakes. The physics
// belongs to the world, so the values outlive the scene until another scene sets them again.
class Physics2DSettings final : public Component {
    QUOR_OBJECT(Physics2DSettings, Component)

public:
    void Awake() override;

private:
    Vector2 _gravity{0.0f, -9.81f};
    bool _queriesHitTriggers = true;
    // Entry n is the layer mask (32 bits as an int) of the layers that layer n collides with; missing
    // entries collide with every layer. A pair collides only when both of its entries allow it.
    std::vector<int> _layerCollisionMasks;
};

} // namespace engine
