#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/LayerMask.h"
#include "engine/Math.h"
#include "engine/Bounds.h"

namespace engine {

class Renderer;

enum class CameraClearFlags { SolidColor, Nothing };

// An orthographic camera at its object's position, looking along +z with y up; the object's rotation
// and scale are not applied to the view. Units:
//   world:    world units;
//   screen:   pixels of the whole screen (engine::Screen), origin at the bottom-left;
//   viewport: 0 to 1 across this camera's viewport rectangle, origin at its bottom-left.
// In every conversion z is the distance along +z from the camera: a point's world z minus the camera's.
//
// Cameras draw in order of depth, lowest first, so a higher depth draws on top; each draws only the
// sprites on layers of its culling mask, clipped to its viewport.
class Camera final : public Component {
    QUOR_OBJECT(Camera, Component)

public:
    // Half the height of the view, in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    // Width over height of the view: the viewport's pixel shape unless set.
    float Aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect = 0.0f; }
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    LayerMask CullingMask() const { return _cullingMask; }
    void SetCullingMask(LayerMask mask) { _cullingMask = mask; }
    // Normalised: 0 to 1 of the screen, from the bottom-left; drawn clipped to the screen.
    Rect Viewport() const { return _viewport; }
    void SetViewport(Rect viewport) { _viewport = viewport; }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }
    CameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }

    // The viewport in whole screen pixels, from the bottom-left.
    Rect PixelRect() const;
    int PixelWidth() const { return static_cast<int>(PixelRect().width); }
    int PixelHeight() const { return static_cast<int>(PixelRect().height); }
    // Whether a point in screen pixels falls on the camera's viewport, so that the camera shows what
    // lies under it; a point on a letterbox band around the viewport falls on none of its pixels.
    bool ContainsScreenPoint(Vector3 screen) const { return PixelRect().Contains(screen.XY()); }
    // The part of the world the camera shows (z: the camera's).
    Bounds ViewBounds() const;
    // Whether the box overlaps the view, in x and y: an orthographic camera sees every depth.
    bool Sees(const Bounds& bounds) const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    // The first enabled camera tagged "MainCamera", in hierarchy order; when none is tagged, the
    // enabled camera of highest depth (the first in hierarchy order of equal ones); null without any.
    static Camera* Main();
    // The enabled cameras of active objects in drawing order: depth ascending, then hierarchy order.
    static std::vector<Camera*> AllCameras();

    // Called after the camera has drawn its sprites and before its post effects, each frame it draws,
    // in the order they were added. The id removes it again.
    using PostRenderPass = std::function<void(Camera&, Renderer&)>;
    int AddPostRenderPass(PostRenderPass pass);
    void RemovePostRenderPass(int id);
    void RunPostRenderPasses(Renderer& renderer);

    // Called before the camera clears its viewport and draws, each frame it draws, in the order they
    // were added, with the frame itself as the target. The id removes it again.
    using PreRenderPass = PostRenderPass;
    int AddPreRenderPass(PreRenderPass pass);
    void RemovePreRenderPass(int id);
    void RunPreRenderPasses(Renderer& renderer);

private:
    float _orthographicSize = 5.0f;
    float _aspect = 0.0f; // 0: from the viewport
    float _depth = 0.0f;
    LayerMask _cullingMask = LayerMask::Everything();
    Rect _viewport{0.0f, 0.0f, 1.0f, 1.0f};
    Color _backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    using Passes = std::vector<std::pair<int, PostRenderPass>>;
    int AddPass(Passes& passes, PostRenderPass pass);
    void RunPasses(const Passes& passes, Renderer& renderer);

    Passes _preRenderPasses;
    Passes _postRenderPasses;
    // Shared by both lists, so an id never names a pass of the other.
    int _nextPassId = 1;
};

} // namespace engine
