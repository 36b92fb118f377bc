/*
 * Turns a sprite's world bounds, held as a centre and half-sizes, into a corner-and-size rectangle
 * for a state machine variable.
 */
#include "effects/GetSpriteBoundsRect.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace Quor::Framework {

QUOR_REGISTER(GetSpriteBoundsRect)
{
    type.Field("targetObject", &GetSpriteBoundsRect::targetObject).Field("rectVar", &GetSpriteBoundsRect::rectVar);
}

void GetSpriteBoundsRect::OnEnter()
{
    // Called first so that the early return below finishes the action too.
    Finish();
    engine::SceneObject* target = targetObject.Resolve(Machine());
    _go = target;
    if (!target) {
        engine::Log::Warning(Describe() + ": targetObject names no object (unset or destroyed); rectVar keeps its value");
        return;
    }
    _renderer = target->GetComponent<engine::SpriteRenderer>();
    engine::Rect rect;
    if (engine::SpriteRenderer* renderer = _renderer.Get()) {
        _bounds = renderer->GetBounds();
        // A centre of (2, 3) with extents of (1, 0.5) gives the corner (1, 2.5).
        const engine::Vector3 corner = _bounds.center - _bounds.extents;
        const engine::Vector3 size = _bounds.Size();
        rect = {corner.x, corner.y, size.x, size.y};
    }
    // Also written when no renderer was found, so an earlier target's box does not linger.
    rectVar.Set(rect);
}

} // namespace Quor::Framework
