#include "engine/ui/UICanvas.h"

#include <algorithm>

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

constexpr const char* OverlayName = "UICanvas";

void CollectGraphics(const SceneObject& object, bool root, std::vector<UIGraphic*>& found)
{
    if (!object.ActiveInHierarchy() || (!root && object.GetComponent<UICanvas>()))
        return;
    for (UIGraphic* graphic : object.GetComponents<UIGraphic>())
        if (graphic->Enabled())
            found.push_back(graphic);
    for (const Handle<SceneObject>& child : object.Children())
        if (const SceneObject* next = child.Get())
            CollectGraphics(*next, false, found);
}

} // namespace

QUOR_REGISTER(UICanvas)
{
    type.Field("sortingOrder", &UICanvas::_sortingOrder)
        .Field("scaleFactor", &UICanvas::_scaleFactor)
        .Field("referenceHeight", &UICanvas::_referenceHeight)
        .Field("camera", &UICanvas::_camera);
    type.Method("SortingOrder", &UICanvas::SortingOrder)
        .Method("SetSortingOrder", &UICanvas::SetSortingOrder)
        .Method("ScaleFactor", &UICanvas::ScaleFactor)
        .Method("SetScaleFactor", &UICanvas::SetScaleFactor)
        .Method("ReferenceHeight", &UICanvas::ReferenceHeight)
        .Method("SetReferenceHeight", &UICanvas::SetReferenceHeight)
        .Method("GetCamera", &UICanvas::GetCamera)
        .Method("SetCamera", &UICanvas::SetCamera);
}

float UICanvas::ScaleFactor() const
{
    if (_referenceHeight > 0.0f) {
        const float height = ScreenRect().height;
        return height > 0.0f ? height / _referenceHeight : 1.0f;
    }
    return _scaleFactor > 0.0f ? _scaleFactor : 1.0f;
}

Rect UICanvas::ScreenRect() const
{
    if (const Camera* camera = _camera.Get())
        return camera->PixelRect();
    const Screen& screen = World::Current().GetScreen();
    return {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

std::vector<UIGraphic*> UICanvas::Graphics() const
{
    std::vector<UIGraphic*> found;
    CollectGraphics(GetSceneObject(), true, found);
    return found;
}

std::vector<UICanvas*> UICanvas::AllCanvases(World& world)
{
    std::vector<UICanvas*> canvases;
    for (UICanvas* canvas : world.FindComponents<UICanvas>())
        if (canvas->IsActiveAndEnabled())
            canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const UICanvas* a, const UICanvas* b) { return a->_sortingOrder < b->_sortingOrder; });
    return canvases;
}

void UICanvas::Awake()
{
    // Made now rather than on first use: a system made while the frame runs the systems would
    // change their list under it.
    World& world = World::Current();
    world.GetSystem<UIEventSystem>();
    world.GetSystem<Fonts>();
    world.GetSystem<TextureCache>();
}

void UICanvas::OnEnable() { ConnectRenderer(World::Current()); }

void UICanvas::ConnectRenderer(World& world)
{
    Renderer* renderer = world.FindSystem<Renderer>();
    if (renderer && !renderer->HasOverlay(OverlayName))
        renderer->SetOverlay(OverlayName, 0, [&world](Renderer& drawing) { DrawAll(world, drawing); });
}

void UICanvas::DrawAll(World& world, Renderer& renderer)
{
    std::vector<UIDropdown*> expanded;
    for (UICanvas* canvas : AllCanvases(world)) {
        for (UIGraphic* graphic : canvas->Graphics()) {
            const SceneObject& object = graphic->GetSceneObject();
            if (const std::optional<UIPlacement> placement = UIRect::PlacementOf(object))
                graphic->DrawUI(renderer, *placement, UIGroup::AlphaAt(object));
        }
        // Open lists lie over the rest of their canvas.
        for (UIDropdown* dropdown : canvas->GetSceneObject().GetComponentsInChildren<UIDropdown>())
            if (dropdown->IsExpanded())
                dropdown->DrawList(renderer);
    }
}

} // namespace engine
