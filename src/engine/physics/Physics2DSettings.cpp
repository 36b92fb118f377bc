/*
 * Copies the scene's gravity, trigger-query flag and layer masks into the world's Physics2D when
 * the component wakes. The masks are first folded into a symmetric 32 by 32 bit matrix, which then
 * replaces the previous matrix as a whole.
 */
#include "engine/physics/Physics2DSettings.h"

#include <array>

#include "engine/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsText.h"

namespace engine {

QUOR_REGISTER(Physics2DSettings)
{
    type.Field("gravity", &Physics2DSettings::_gravity)
        .Field("queriesHitTriggers", &Physics2DSettings::_queriesHitTriggers)
        .Field("layerCollisionMasks", &Physics2DSettings::_layerCollisionMasks);
}

void Physics2DSettings::Awake()
{
    Physics2D& physics = Physics2D::Current();
    const std::string place = physics_text::PlaceOf(*this) + ": ";
    if (std::isfinite(_gravity.x) && std::isfinite(_gravity.y))
        physics.SetGravity(_gravity);
    else
        Log::Error(place + "gravity must be finite; it stays " + physics_text::Text(physics.Gravity()));
    physics.SetQueriesHitTriggers(_queriesHitTriggers);
    if (_layerCollisionMasks.size() > 32)
        Log::Error(place + "layerCollisionMasks has " + std::to_string(_layerCollisionMasks.size()) +
                   " entries, one per layer from 0 to 31; the entries after 31 are ignored");
    // Every layer starts from "collides with all", so the result does not depend on an earlier scene.
    std::array<std::uint32_t, 32> matrix;
    matrix.fill(0xFFFFFFFFu);
    for (std::size_t layer = 0; layer < 32 && layer < _layerCollisionMasks.size(); ++layer)
        for (std::size_t other = 0; other < 32; ++other)
            if (!((static_cast<std::uint32_t>(_layerCollisionMasks[layer]) >> other) & 1u)) {
                // A clear bit is written to both rows, so either side alone can switch a pair off.
                // If entry 3 lacks bit 5, row 3 loses bit 5 and row 5 loses bit 3, even when entry
                // 5 allows layer 3.
                matrix[layer] &= ~(1u << other);
                matrix[other] &= ~(1u << layer);
            }
    physics._collisionMatrix = matrix;
    physics.RefilterAll();
}

} // namespace engine
