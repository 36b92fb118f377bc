#pragma once

#include "engine/Bounds.h"
#include "engine/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"

namespace Quor::Framework {

// Writes the world box of the target's sprite into `rectVar` as its lower-left corner and size, and
// finishes: (0, 0, 0, 0) when the target has no SpriteRenderer. A target that names no object is
// reported and leaves the variable as it was.
class GetSpriteBoundsRect final : public engine::StateAction {
    QUOR_OBJECT(GetSpriteBoundsRect, engine::StateAction)

public:
    engine::FsmTarget targetObject{engine::FsmNone};
    engine::FsmValue<engine::Rect> rectVar{engine::FsmNone};

    void OnEnter() override;

private:
    engine::Handle<engine::SceneObject> _go;
    engine::Handle<engine::SpriteRenderer> _renderer;
    engine::Bounds _bounds;
};

} // namespace Quor::Framework
