#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of `Size` world units (before scale) centred on the offset.
class BoxCollider2D final : public Collider2D {
    QUOR_OBJECT(BoxCollider2D, Collider2D)

public:
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size);

    void BuildShapes(const ShapeFrame2D& frame, std::vector<ConvexShape2D>& shapes) const override;

protected:
    std::string CheckSettings() const override;

private:
    Vector2 _size{1.0f, 1.0f};
};

} // namespace engine
