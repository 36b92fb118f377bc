#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `Size` world units (before scale) around the centre, turned with its object.
class BoxCollider3D final : public Collider {
    QUOR_OBJECT(BoxCollider3D, Collider)

public:
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size);
    Volume3D WorldVolume() const override;

protected:
    void Awake() override;

private:
    Vector3 _size{1.0f, 1.0f, 1.0f};
};

} // namespace engine
