/*
 * Turns a canvas's settings into a scale, gathers what each canvas draws, and draws all active
 * canvases through one renderer overlay. ConnectRenderer installs the overlay; the renderer then
 * runs DrawAll, which asks AllCanvases for the sorted roots and Graphics for each root's list, and
 * lets each graphic draw itself. The pointer search in UIEventSystem uses the same two lists
 * backwards, so what is seen on top is also hit first. Scales are computed from the current screen
 * or camera on every call, and nothing derived is stored. Awake has to create the event system
 * first, since AllCanvases gives an empty list without it.
 */
#include "engine/ui/UICanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Fonts.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

// The key ConnectRenderer looks up, so that many canvases share a single overlay.
constexpr const char* OverlayName = "UICanvas";

// Walks depth first and adds an object's own graphics before its children's, which makes the list
// the drawing order. `root` is true only for the starting object; without it the canvas found
// there would end the walk at once.
void CollectGraphics(const SceneObject& object, bool root, std::vector<UIGraphic*>& found)
{
    // Returning here drops the whole subtree, so nothing below an inactive object or a nested
    // canvas is visited.
    if (!object.ActiveInHierarchy() || (!root && object.GetComponent<UICanvas>()))
        return;
    // A disabled graphic is left out by itself; the children of its object are still walked.
    for (const Handle<Component>& handle : object.Components())
        if (auto* graphic = dynamic_cast<UIGraphic*>(handle.Get()); graphic && graphic->Enabled())
            found.push_back(graphic);
    for (const Handle<SceneObject>& child : object.Children())
        if (const SceneObject* next = child.Get())
            CollectGraphics(*next, false, found);
}

} // namespace

// The numbers equal the enumerators' positions in the header, so reordering either enum means
// changing them here too.
QUOR_ENUM(engine::UIScaleMode, {"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}, {"ConstantPhysicalSize", 2})
QUOR_ENUM(engine::UIScreenMatchMode, {"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2})

QUOR_REGISTER(UICanvas)
{
    // No ranges are checked here or in the setters. Zero or negative settings therefore reach the
    // scale arithmetic, and the last test in ScaleFactor deals with them.
    type.Field("sortingOrder", &UICanvas::_sortingOrder)
        .Field("scaleMode", &UICanvas::_scaleMode)
        .Field("scaleFactor", &UICanvas::_scaleFactor)
        .Field("referenceHeight", &UICanvas::_referenceHeight)
        .Field("referenceResolution", &UICanvas::_referenceResolution)
        .Field("screenMatchMode", &UICanvas::_screenMatchMode)
        .Field("matchWidthOrHeight", &UICanvas::_matchWidthOrHeight)
        .Field("referencePixelsPerInch", &UICanvas::_referencePixelsPerInch)
        .Field("fallbackDpi", &UICanvas::_fallbackDpi)
        .Field("physicalMinimum", &UICanvas::_physicalMinimum)
        .Field("minimumCanvasSize", &UICanvas::_minimumCanvasSize)
        .Field("camera", &UICanvas::_camera);
    type.Method("SortingOrder", &UICanvas::SortingOrder)
        .Method("SetSortingOrder", &UICanvas::SetSortingOrder)
        .Method("ScaleFactor", &UICanvas::ScaleFactor)
        .Method("SetScaleFactor", &UICanvas::SetScaleFactor)
        .Method("ScaleMode", &UICanvas::ScaleMode)
        .Method("SetScaleMode", &UICanvas::SetScaleMode)
        .Method("ReferenceHeight", &UICanvas::ReferenceHeight)
        .Method("SetReferenceHeight", &UICanvas::SetReferenceHeight)
        .Method("ReferenceResolution", &UICanvas::ReferenceResolution)
        .Method("SetReferenceResolution", &UICanvas::SetReferenceResolution)
        .Method("ScreenMatchMode", &UICanvas::ScreenMatchMode)
        .Method("SetScreenMatchMode", &UICanvas::SetScreenMatchMode)
        .Method("MatchWidthOrHeight", &UICanvas::MatchWidthOrHeight)
        .Method("SetMatchWidthOrHeight", &UICanvas::SetMatchWidthOrHeight)
        .Method("ReferencePixelsPerInch", &UICanvas::ReferencePixelsPerInch)
        .Method("SetReferencePixelsPerInch", &UICanvas::SetReferencePixelsPerInch)
        .Method("FallbackDpi", &UICanvas::FallbackDpi)
        .Method("SetFallbackDpi", &UICanvas::SetFallbackDpi)
        .Method("PhysicalMinimum", &UICanvas::PhysicalMinimum)
        .Method("SetPhysicalMinimum", &UICanvas::SetPhysicalMinimum)
        .Method("MinimumCanvasSize", &UICanvas::MinimumCanvasSize)
        .Method("SetMinimumCanvasSize", &UICanvas::SetMinimumCanvasSize)
        .Method("GetCamera", &UICanvas::GetCamera)
        .Method("SetCamera", &UICanvas::SetCamera);
}

float UICanvas::ScaleFactor() const
{
    float scale = 1.0f;
    switch (_scaleMode) {
    case UIScaleMode::ConstantPixelSize:
        // A reference height above 0 makes _scaleFactor irrelevant: a viewport 1080 pixels high
        // over a reference of 720 gives 1.5. A viewport without height gives 1.
        if (_referenceHeight > 0.0f) {
            const float height = ScreenRect().height;
            scale = height > 0.0f ? height / _referenceHeight : 1.0f;
        } else {
            scale = _scaleFactor;
        }
        break;
    case UIScaleMode::ScaleWithScreenSize: {
        const Rect rect = ScreenRect();
        scale = ScreenSizeScale(rect);
        // The larger of the two wins: a screen scale of 0.8 with a physical minimum of 1.2 gives
        // 1.2, while a screen scale of 2 stays 2.
        if (_physicalMinimum)
            scale = std::max(scale, PhysicalMinimumScale(rect));
        break;
    }
    case UIScaleMode::ConstantPhysicalSize:
        scale = PhysicalScale();
        break;
    }
    // Settings from a scene file that make no scale (a zero reference, a dpi of 0) draw at one to one.
    return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
}

float UICanvas::ScreenSizeScale(Rect rect) const
{
    const float width = rect.width / _referenceResolution.x;
    const float height = rect.height / _referenceResolution.y;
    switch (_screenMatchMode) {
    case UIScreenMatchMode::Expand:
        return std::min(width, height);
    case UIScreenMatchMode::Shrink:
        return std::max(width, height);
    case UIScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Blended in powers of two, so a canvas twice as wide and half as high as its reference, matched
    // half-way, keeps a scale of 1.
    return std::exp2(Lerp(std::log2(width), std::log2(height), _matchWidthOrHeight));
}

// Each bound is the scale at which the canvas has exactly the minimum size on that axis. With a
// physical scale of 2, a 720 pixel wide rectangle and a minimum width of 480, the result is 1.5.
// The bounds limit only this floor: a larger ScreenSizeScale still wins in ScaleFactor.
float UICanvas::PhysicalMinimumScale(Rect rect) const
{
    float scale = PhysicalScale();
    if (_minimumCanvasSize.x > 0.0f)
        scale = std::min(scale, rect.width / _minimumCanvasSize.x);
    if (_minimumCanvasSize.y > 0.0f)
        scale = std::min(scale, rect.height / _minimumCanvasSize.y);
    return scale;
}

float UICanvas::PhysicalScale() const
{
    World& world = World::Current();
    const Screen& screen = world.GetScreen();
    const float deviceDpi = screen.dpi > 0.0f ? screen.dpi : _fallbackDpi;
    // A phone shows the picture fitted to its native screen, so a game that lowered its resolution has
    // pixels larger than the device's; a desktop window is the picture's own size.
    float pixelSize = 1.0f;
    // The size checks prevent a division by zero. The smaller ratio is the one at which the whole
    // picture fits the native screen: 1080 by 540 shown on 2160 by 1080 gives a pixel size of 2.
    if (world.App().IsMobilePlatform() && screen.width > 0 && screen.height > 0 && screen.nativeWidth > 0 &&
        screen.nativeHeight > 0)
        pixelSize = std::min(static_cast<float>(screen.nativeWidth) / static_cast<float>(screen.width),
                             static_cast<float>(screen.nativeHeight) / static_cast<float>(screen.height));
    // Dividing by the pixel size gives the density of the rendered picture. A dpi of 480 with
    // pixels twice as large counts as 240, and over a reference of 96 that makes a scale of 2.5.
    return deviceDpi / pixelSize / _referencePixelsPerInch;
}

Rect UICanvas::ScreenRect() const
{
    if (const Camera* camera = _camera.Get())
        return camera->PixelRect();
    const Screen& screen = World::Current().GetScreen();
    return {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

// The list holds raw pointers, so refill it before each use, as DrawAll and Raycast do, and don't
// keep it across anything that may destroy a graphic.
void UICanvas::Graphics(std::vector<UIGraphic*>& graphics) const
{
    graphics.clear();
    CollectGraphics(GetSceneObject(), true, graphics);
}

void UICanvas::AllCanvases(World& world, std::vector<UICanvas*>& canvases)
{
    canvases.clear();
    // Every canvas makes the event system when it awakes, so without one no canvas is active.
    const UIEventSystem* events = world.FindSystem<UIEventSystem>();
    if (!events)
        return;
    // The event system's list is rebuilt only when the hierarchy changes, so handles that have
    // gone empty and canvases that are switched off are filtered out on each call. Sorting the
    // caller's copy also lets a new sorting order take effect without a rebuild. Canvases A, B and
    // C with orders 5, 0 and 5 come out as B, A, C.
    for (const Handle<UICanvas>& handle : events->CanvasesInHierarchyOrder())
        if (UICanvas* canvas = handle.Get(); canvas && canvas->IsActiveAndEnabled())
            canvases.push_back(canvas);
    // Stable, by insertion: a handful of canvases, and no allocation.
    for (std::size_t i = 1; i < canvases.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases[j]->_sortingOrder < canvases[j - 1]->_sortingOrder; --j)
            std::swap(canvases[j], canvases[j - 1]);
}

void UICanvas::Awake()
{
    // Made now rather than on first use: a system made while the frame runs the systems would
    // change their list under it.
    World& world = World::Current();
    world.GetSystem<UIEventSystem>();
    // UIDropdown::DrawList asks for this system in the middle of drawing, so it should exist
    // before the first frame is drawn.
    world.GetSystem<Fonts>();
    world.GetSystem<TextureCache>();
}

// The renderer may not exist yet at this point; UIEventSystem::BeginFrame repeats the call each
// frame until the overlay is in place.
void UICanvas::OnEnable() { ConnectRenderer(World::Current()); }

void UICanvas::ConnectRenderer(World& world)
{
    Renderer* renderer = world.FindSystem<Renderer>();
    // The callback keeps a reference to the world, so the overlay must not be run after that world
    // is gone.
    if (renderer && !renderer->HasOverlay(OverlayName))
        renderer->SetOverlay(OverlayName, 0, [&world](Renderer& drawing) { DrawAll(world, drawing); });
}

void UICanvas::DrawAll(World& world, Renderer& renderer)
{
    // Kept from frame to frame, so drawing the interface allocates nothing.
    thread_local std::vector<UICanvas*> canvases;
    thread_local std::vector<UIGraphic*> graphics;
    thread_local std::vector<UIDropdown*> dropdowns;
    AllCanvases(world, canvases);
    for (UICanvas* canvas : canvases) {
        canvas->Graphics(graphics);
        // Drawing must not destroy graphics or canvases, because these loops walk raw pointers.
        for (UIGraphic* graphic : graphics) {
            const SceneObject& object = graphic->GetSceneObject();
            // An object without a placement is skipped. The group's alpha is looked up for each
            // graphic, so a fade reaches everything beneath the group.
            if (const std::optional<UIPlacement> placement = UIRect::PlacementOf(object))
                graphic->DrawUI(renderer, *placement, UIGroup::AlphaAt(object));
        }
        // Open lists lie over the rest of their canvas.
        canvas->GetSceneObject().GetComponentsInChildren(dropdowns);
        // This runs inside the canvas loop, so a canvas later in the order still covers an open
        // list of an earlier one.
        for (UIDropdown* dropdown : dropdowns)
            if (dropdown->IsExpanded())
                dropdown->DrawList(renderer);
    }
}

} // namespace engine
