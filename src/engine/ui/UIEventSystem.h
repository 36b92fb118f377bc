#pragma once

#include <cstdint>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class SceneObject;
class UICanvas;
class World;

// Gives the pointer (the mouse, or the first touch when there is one) to the user interface:
// `World::GetSystem<UIEventSystem>()`, made by the first canvas. At the input stage of every frame,
// before any component runs, it finds the topmost raycast target under the pointer among the
// canvases with an enabled UIRaycaster, and sends, in this order: exit to the object the pointer
// left and enter to the one it came over; down on a press; drag while held; up, and click when the
// release is over the object the press began on. A press also makes the control under it the
// selected element (nothing, when it is not on a control).
//
// The scene's picking asks IsPointerOverUI first: a control under the pointer takes it.
class UIEventSystem final : public EngineSystem {
public:
    explicit UIEventSystem(World& world) : _world(world) {}

    void BeginFrame() override;

    // Whether a raycast target of the user interface was under the pointer this frame.
    bool IsPointerOverUI() const { return _over.Get() != nullptr; }
    // That target's object, or null.
    SceneObject* PointerOverObject() const { return _over.Get(); }
    // The object that last got the pointer's enter, or null.
    SceneObject* HoveredObject() const { return _hovered.Get(); }

    // The object a press began on, while the pointer is held; null otherwise.
    SceneObject* PressedObject() const { return _held ? _pointer.pressed.Get() : nullptr; }

    SceneObject* GetSelected() const { return _selected.Get(); }
    // Null clears the selection.
    void SetSelected(SceneObject* object);

    // The topmost raycast target under a screen point, through enabled raycasters; null if none.
    SceneObject* Raycast(Vector2 screen) const;
    // Every canvas of the loaded scenes, active or not, in hierarchy order; found again only when the
    // hierarchy changed.
    const std::vector<Handle<UICanvas>>& CanvasesInHierarchyOrder() const;

private:
    World& _world;
    Handle<SceneObject> _over;
    Handle<SceneObject> _hovered;
    Handle<SceneObject> _selected;
    PointerEventData _pointer;
    bool _held = false;
    mutable std::vector<Handle<UICanvas>> _canvases;
    mutable std::uint64_t _canvasesHierarchy = ~std::uint64_t{0};
};

} // namespace engine
