#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle of `Radius` world units around the offset; of a non-uniform scale it takes the larger axis.
class CircleCollider2D final : public Collider2D {
    QUOR_OBJECT(CircleCollider2D, Collider2D)

public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    void BuildShapes(const ShapeFrame2D& frame, std::vector<ConvexShape2D>& shapes) const override;

protected:
    std::string CheckSettings() const override;

private:
    float _radius = 0.5f;
};

} // namespace engine
