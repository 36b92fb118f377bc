#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class Camera;
class Renderer;
class SceneObject;
class UIGraphic;
class World;

// The root of a user interface: everything under it is laid out in screen pixels (see UIRect), over
// the whole screen or over one camera's viewport, and drawn after every camera, over the scene, in hierarchy order (later children on top). Canvases
// draw by sorting order, lower first. A canvas under another canvas is a root of its own.
// Making one starts the world's UIEventSystem; a UIRaycaster beside it lets its controls take the
// pointer.
class UICanvas final : public Component {
    QUOR_OBJECT(UICanvas, Component)

public:
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // Screen pixels per canvas pixel, for sizes, positions and fonts alike: with a reference height,
    // the rectangle's height over it, so the interface keeps its size against the picture.
    float ScaleFactor() const;
    void SetScaleFactor(float scale) { _scaleFactor = scale; }
    float ReferenceHeight() const { return _referenceHeight; }
    void SetReferenceHeight(float height) { _referenceHeight = height; }
    // The camera whose viewport the canvas covers; none (or a camera since destroyed): the whole screen.
    Handle<Camera> GetCamera() const { return _camera; }
    void SetCamera(Handle<Camera> camera) { _camera = camera; }

    // Where the canvas lies, in screen pixels from the bottom-left: its camera's viewport, or the
    // whole screen.
    Rect ScreenRect() const;
    // The graphics this canvas draws, in drawing order: active and enabled, nested canvases left out.
    std::vector<UIGraphic*> Graphics() const;
    // The active, enabled canvases of the world in drawing order.
    static std::vector<UICanvas*> AllCanvases(World& world);

    void Awake() override;
    void OnEnable() override;

    // Puts the canvases' drawing into the world's renderer once it has one; safe to call every frame.
    static void ConnectRenderer(World& world);

private:
    static void DrawAll(World& world, Renderer& renderer);

    int _sortingOrder = 0;
    float _scaleFactor = 1.0f;
    float _referenceHeight = 0.0f; // canvas pixels; 0: use _scaleFactor
    Handle<Camera> _camera;
};

} // namespace engine
