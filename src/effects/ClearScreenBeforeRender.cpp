/*
 * While enabled, keeps a pre-render pass registered on the camera beside it, and that pass does
 * the clearing. Disabling removes the pass through the camera handle and the pass id stored on
 * enabling.
 */
#include "effects/ClearScreenBeforeRender.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/Renderer.h"

namespace Quor::Framework {

QUOR_REGISTER(ClearScreenBeforeRender) {}

void ClearScreenBeforeRender::OnEnable()
{
    engine::Camera* camera = GetSceneObject().GetComponent<engine::Camera>();
    if (!camera) {
        engine::Log::Warning("ClearScreenBeforeRender on '" + Name() +
                             "': the object has no Camera, so nothing is cleared; put the component beside one");
        return;
    }
    _camera = camera;
    _pass = camera->AddPreRenderPass(
        [](engine::Camera&, engine::Renderer& renderer) { renderer.ClearFrame({0.0f, 0.0f, 0.0f, 1.0f}); });
}

void ClearScreenBeforeRender::OnDisable()
{
    // The handle is empty if enabling found no camera or the camera is gone, and then there is
    // nothing to remove.
    if (engine::Camera* camera = _camera.Get())
        camera->RemovePreRenderPass(_pass);
    _camera = nullptr;
    _pass = 0;
}

} // namespace Quor::Framework
