#pragma once

#include "engine/Component.h"
#include "engine/Bounds.h"

namespace engine {

class Physics3D;

// A 3D volume in world space, as the trigger test sees it: an oriented box or a sphere.
struct Volume3D {
    bool sphere = false;
    Vector3 center;
    Vector3 axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}; // unit, boxes only
    Vector3 halfSize;                                                                // boxes only
    float radius = 0.0f;                                                             // spheres only
};

// The base of the 3D trigger volumes. There is no 3D simulation: Physics3D only tests, every fixed
// step, which volumes overlap, and sends OnTriggerEnter/Stay/Exit(Collider&) to both objects when at
// least one of the two is a trigger. Its object's position, rotation and scale apply.
class Collider : public Component {
    QUOR_OBJECT(Collider, Component)

public:
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger) { _isTrigger = trigger; }
    // The volume's centre in its object's local space (before scale).
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { _center = center; }

    virtual Volume3D WorldVolume() const = 0;
    engine::Bounds GetBounds() const;

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics3D;

    bool _isTrigger = false;
    Vector3 _center;
    int _registryIndex = -1;
};

} // namespace engine
