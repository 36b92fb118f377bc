#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Camera.h"

namespace Quor::Framework {

// Clears the whole frame to opaque black just before the camera on this object draws, so whatever is
// left outside its viewport (the bands of a letterbox) is black, whatever was drawn there before.
class ClearScreenBeforeRender final : public engine::Component {
    QUOR_OBJECT(ClearScreenBeforeRender, engine::Component)

public:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<engine::Camera> _camera;
    int _pass = 0;
};

} // namespace Quor::Framework
