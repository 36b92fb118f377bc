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
// How a canvas turns canvas pixels into screen pixels.
enum class UIScaleMode {
    ConstantPixelSize,   // scaleFactor screen pixels per canvas pixel (or, with referenceHeight, the
                         // canvas's height over it)
    ScaleWithScreenSize, // the canvas's size against referenceResolution, by screenMatchMode
    ConstantPhysicalSize // referencePixelsPerInch canvas pixels make an inch on the device
};

// How ScaleWithScreenSize weighs the canvas's width against its height.
enum class UIScreenMatchMode {
    MatchWidthOrHeight, // matchWidthOrHeight 0: the width's ratio, 1: the height's, between: a blend
    Expand,             // the smaller ratio: the whole reference resolution stays on the canvas
    Shrink              // the larger ratio: the canvas never shows more than the reference resolution
};

class UICanvas final : public Component {
    QUOR_OBJECT(UICanvas, Component)

public:
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // Screen pixels per canvas pixel, for sizes, positions and fonts alike, by the scale mode. Worked out
    // from the canvas's rectangle and the screen's dpi each time it is asked, so it follows a resize at
    // once.
    float ScaleFactor() const;
    UIScaleMode ScaleMode() const { return _scaleMode; }
    void SetScaleMode(UIScaleMode mode) { _scaleMode = mode; }
    void SetScaleFactor(float scale) { _scaleFactor = scale; }
    // A shorthand of ConstantPixelSize: above 0, the same as ScaleWithScreenSize matched on a reference
    // height of this many canvas pixels.
    float ReferenceHeight() const { return _referenceHeight; }
    void SetReferenceHeight(float height) { _referenceHeight = height; }
    // Canvas pixels the interface is laid out for.
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { _referenceResolution = resolution; }
    UIScreenMatchMode ScreenMatchMode() const { return _screenMatchMode; }
    void SetScreenMatchMode(UIScreenMatchMode mode) { _screenMatchMode = mode; }
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; }
    // Canvas pixels per inch on the device, for ConstantPhysicalSize and the physical minimum.
    float ReferencePixelsPerInch() const { return _referencePixelsPerInch; }
    void SetReferencePixelsPerInch(float pixels) { _referencePixelsPerInch = pixels; }
    // The dpi assumed when the screen tells none (a dpi of 0).
    float FallbackDpi() const { return _fallbackDpi; }
    void SetFallbackDpi(float dpi) { _fallbackDpi = dpi; }
    // With ScaleWithScreenSize: never smaller than ConstantPhysicalSize would make it, so on a small,
    // dense screen a button keeps the size in inches a finger needs.
    bool PhysicalMinimum() const { return _physicalMinimum; }
    void SetPhysicalMinimum(bool minimum) { _physicalMinimum = minimum; }
    // How far the physical minimum may go: it never leaves the canvas fewer canvas pixels than this,
    // so a layout that needs that much still fits (a phone held upright shows a small picture). A
    // coordinate of 0 sets no bound on its axis.
    Vector2 MinimumCanvasSize() const { return _minimumCanvasSize; }
    void SetMinimumCanvasSize(Vector2 size) { _minimumCanvasSize = size; }
    // The camera whose viewport the canvas covers; none (or a camera since destroyed): the whole screen.
    Handle<Camera> GetCamera() const { return _camera; }
    void SetCamera(Handle<Camera> camera) { _camera = camera; }

    // Where the canvas lies, in screen pixels from the bottom-left: its camera's viewport, or the
    // whole screen.
    Rect ScreenRect() const;
    // The graphics this canvas draws, in drawing order: active and enabled, nested canvases left out.
    // Into a list the caller keeps (emptied first): the frame asks every time it draws.
    void Graphics(std::vector<UIGraphic*>& graphics) const;
    // The active, enabled canvases of the world in drawing order, into a list the caller keeps.
    static void AllCanvases(World& world, std::vector<UICanvas*>& canvases);

    void Awake() override;
    void OnEnable() override;

    // Puts the canvases' drawing into the world's renderer once it has one; safe to call every frame.
    static void ConnectRenderer(World& world);

private:
    static void DrawAll(World& world, Renderer& renderer);

    float ScreenSizeScale(Rect rect) const;
    float PhysicalMinimumScale(Rect rect) const;
    float PhysicalScale() const;

    int _sortingOrder = 0;
    UIScaleMode _scaleMode = UIScaleMode::ConstantPixelSize;
    float _scaleFactor = 1.0f;
    float _referenceHeight = 0.0f; // canvas pixels; 0: use _scaleFactor
    Vector2 _referenceResolution{1280.0f, 720.0f};
    UIScreenMatchMode _screenMatchMode = UIScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0.0f;
    float _referencePixelsPerInch = 96.0f;
    float _fallbackDpi = 96.0f;
    bool _physicalMinimum = false;
    Vector2 _minimumCanvasSize{0.0f, 0.0f};
    Handle<Camera> _camera;
};

} // namespace engine
