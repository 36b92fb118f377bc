/*
 * Converts points between world, viewport and screen space for an orthographic camera, finds the
 * cameras in use, and runs callbacks around a camera's drawing. Viewport space is the middle step:
 * conversions between world and screen are chained through it. Whatever depends on pixels starts
 * from PixelRect, which reads the current World's screen on each call, so nothing here has to be
 * refreshed after a resize. Both callback lists share the code that adds and runs passes.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/World.h"

QUOR_ENUM(engine::CameraClearFlags, {"SolidColor", 0}, {"Nothing", 1})

namespace engine {

QUOR_REGISTER(Camera)
{
    type.Field("orthographicSize", &Camera::_orthographicSize)
        .Field("aspect", &Camera::_aspect)
        .Field("depth", &Camera::_depth)
        .Field("cullingMask", &Camera::_cullingMask)
        .Field("viewport", &Camera::_viewport)
        .Field("backgroundColor", &Camera::_backgroundColor)
        .Field("clearFlags", &Camera::_clearFlags);
    type.Method("OrthographicSize", &Camera::OrthographicSize)
        .Method("SetOrthographicSize", &Camera::SetOrthographicSize)
        .Method("Aspect", &Camera::Aspect)
        .Method("Depth", &Camera::Depth)
        .Method("SetDepth", &Camera::SetDepth)
        .Method("Viewport", &Camera::Viewport)
        .Method("SetViewport", &Camera::SetViewport)
        .Method("BackgroundColor", &Camera::BackgroundColor)
        .Method("SetBackgroundColor", &Camera::SetBackgroundColor)
        .Method("PixelWidth", &Camera::PixelWidth)
        .Method("PixelHeight", &Camera::PixelHeight)
        .Method("ContainsScreenPoint", &Camera::ContainsScreenPoint)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
        .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
        .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
        .Method("ScreenToViewportPoint", &Camera::ScreenToViewportPoint)
        .Method("ViewportToScreenPoint", &Camera::ViewportToScreenPoint);
}

float Camera::Aspect() const
{
    // Zero or less means the shape comes from the pixels: 1600 by 900 gives about 1.78. A viewport
    // without height gives 1 instead of a division by zero.
    if (_aspect > 0.0f)
        return _aspect;
    const Rect pixels = PixelRect();
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Rect Camera::PixelRect() const
{
    const Screen& screen = World::Current().GetScreen();
    // Edges are rounded rather than sizes, so cameras side by side leave no gap and do not
    // overlap. On a screen 1281 pixels wide, halves meeting at 0.5 both put that edge at 641 and
    // get widths of 641 and 640.
    const auto edge = [](float normalised, int pixels) {
        return static_cast<float>(std::lround(std::clamp(normalised, 0.0f, 1.0f) * static_cast<float>(pixels)));
    };
    const float left = edge(_viewport.x, screen.width);
    const float right = edge(_viewport.x + _viewport.width, screen.width);
    const float bottom = edge(_viewport.y, screen.height);
    const float top = edge(_viewport.y + _viewport.height, screen.height);
    // A viewport of negative size ends up empty, not inverted.
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

Bounds Camera::ViewBounds() const
{
    const Vector3 position = GetSceneObject().Position();
    // Extents are half sizes: a size of 5 with an aspect of 2 gives 10 and 5, a view 20 units wide
    // and 10 high.
    return {position, {_orthographicSize * Aspect(), _orthographicSize, 0.0f}};
}

bool Camera::Sees(const Bounds& bounds) const
{
    const Bounds view = ViewBounds();
    // Boxes overlap on an axis when their centres are no farther apart than their half sizes
    // together; touching the edge counts as seen.
    return std::abs(view.center.x - bounds.center.x) <= view.extents.x + bounds.extents.x &&
           std::abs(view.center.y - bounds.center.y) <= view.extents.y + bounds.extents.y;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    const Vector3 position = GetSceneObject().Position();
    const float halfHeight = _orthographicSize;
    const float halfWidth = _orthographicSize * Aspect();
    // With size 5 and the camera at y = 2, a point at y = 7 gives 5 / 10 + 0.5 = 1, the top edge.
    // Size and aspect are divisors here, so neither may be 0.
    return {(world.x - position.x) / (2.0f * halfWidth) + 0.5f, (world.y - position.y) / (2.0f * halfHeight) + 0.5f,
            world.z - position.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    const Vector3 position = GetSceneObject().Position();
    const float halfHeight = _orthographicSize;
    const float halfWidth = _orthographicSize * Aspect();
    // The inverse of WorldToViewportPoint: in the same example a viewport y of 1 gives 2 + 0.5 *
    // 10 = 7 again.
    return {position.x + (viewport.x - 0.5f) * 2.0f * halfWidth, position.y + (viewport.y - 0.5f) * 2.0f * halfHeight,
            position.z + viewport.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const
{
    const Rect pixels = PixelRect();
    // Nothing is clamped, so a point outside 0 to 1 lands outside the viewport's pixels.
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const
{
    const Rect pixels = PixelRect();
    // An empty viewport divides by 1, which keeps the result finite.
    const float width = pixels.width > 0.0f ? pixels.width : 1.0f;
    const float height = pixels.height > 0.0f ? pixels.height : 1.0f;
    return {(screen.x - pixels.x) / width, (screen.y - pixels.y) / height, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

std::vector<Camera*> Camera::AllCameras()
{
    std::vector<Camera*> cameras;
    if (!World::HasCurrent())
        return cameras;
    for (Camera* camera : World::Current().FindComponents<Camera>())
        if (camera->IsActiveAndEnabled())
            cameras.push_back(camera);
    // The sort is stable so that cameras of equal depth stay in the order FindComponents returned
    // them.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->_depth < b->_depth; });
    return cameras;
}

Camera* Camera::Main()
{
    const std::vector<Camera*> cameras = AllCameras();
    if (cameras.empty())
        return nullptr;
    // A tag wins over any depth. The search goes through FindComponents again because `cameras` is
    // sorted by depth and would put the lowest tagged camera first.
    if (World::HasCurrent())
        for (Camera* camera : World::Current().FindComponents<Camera>())
            if (camera->IsActiveAndEnabled() && camera->GetSceneObject().CompareTag("MainCamera"))
                return camera;
    Camera* best = cameras.front();
    // Strictly greater, so the first of several cameras at the top depth wins; taking the last
    // element would pick the last of them.
    for (Camera* camera : cameras)
        if (camera->_depth > best->_depth)
            best = camera;
    return best;
}

int Camera::AddPass(Passes& passes, PostRenderPass pass)
{
    // The counter only goes up, so removing a pass does not hand its id to a later one.
    const int id = _nextPassId++;
    passes.emplace_back(id, std::move(pass));
    return id;
}

void Camera::RunPasses(const Passes& passes, Renderer& renderer)
{
    // A pass may add or remove passes; those take effect from the next frame.
    const Passes running = passes;
    // Each pass must hold something callable, as calling an empty std::function throws.
    for (const auto& [id, pass] : running)
        pass(*this, renderer);
}

int Camera::AddPostRenderPass(PostRenderPass pass) { return AddPass(_postRenderPasses, std::move(pass)); }

void Camera::RemovePostRenderPass(int id)
{
    // An id that is unknown, already removed or from the other list matches nothing and changes
    // nothing.
    std::erase_if(_postRenderPasses, [id](const auto& entry) { return entry.first == id; });
}

void Camera::RunPostRenderPasses(Renderer& renderer) { RunPasses(_postRenderPasses, renderer); }

int Camera::AddPreRenderPass(PreRenderPass pass) { return AddPass(_preRenderPasses, std::move(pass)); }

void Camera::RemovePreRenderPass(int id)
{
    std::erase_if(_preRenderPasses, [id](const auto& entry) { return entry.first == id; });
}

void Camera::RunPreRenderPasses(Renderer& renderer) { RunPasses(_preRenderPasses, renderer); }

} // namespace engine
