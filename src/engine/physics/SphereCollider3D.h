#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `Radius` world units around the centre; it takes the largest axis of its object's scale.
class SphereCollider3D final : public Collider {
    QUOR_OBJECT(SphereCollider3D, Collider)

public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    Volume3D WorldVolume() const override;

protected:
    void Awake() override;

private:
    float _radius = 0.5f;
};

} // namespace engine
