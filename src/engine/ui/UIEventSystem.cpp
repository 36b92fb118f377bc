/*
 * Turns the mouse or the first touch into hover, press, drag, release and click calls on
 * components. BeginFrame does one frame's work in a fixed order: read the pointer, find the object
 * under it with Raycast, then handle hover, press, drag and release. Raycast names only the
 * topmost object; the helper templates climb from there to an ancestor that handles the event, and
 * Send calls the handlers on that object. The pressed object and the held flag carry a press from
 * one frame to the next, and all remembered objects are handles because handlers may destroy them.
 */
#include "engine/ui/UIEventSystem.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISelectable.h"

namespace engine {
namespace {

// The object itself or its nearest ancestor with an enabled component implementing `Handler`.
template <class Handler>
SceneObject* HandlerObject(SceneObject* object)
{
    // Disabled components don't count, so an event can pass a switched-off control and reach a
    // handler further up.
    for (SceneObject* at = object; at; at = at->Parent().Get())
        for (const Handle<Component>& handle : at->Components())
            if (Component* component = handle.Get(); component && component->IsActiveAndEnabled() &&
                                                       dynamic_cast<Handler*>(component))
                return at;
    return nullptr;
}

template <class Handler, class Call>
void Send(SceneObject* object, Call call)
{
    if (!object)
        return;
    // Handles, so a handler that destroys a component or the object ends the round safely.
    const std::vector<Handle<Component>> components = object->Components();
    // Only this object's components are called, not its ancestors'. Each is checked just before
    // its turn, so a handler can silence a later one by disabling it.
    for (const Handle<Component>& handle : components)
        if (Component* component = handle.Get(); component && component->IsActiveAndEnabled())
            if (auto* handler = dynamic_cast<Handler*>(component))
                call(*handler);
}

template <class... Handlers>
SceneObject* AnyHandlerObject(SceneObject* object)
{
    // Finds the nearest object with at least one of the handlers, whichever it is: a clickable
    // child inside a draggable parent wins. HandlerObject may climb further, so comparing its
    // result with `at` tests this object alone.
    for (SceneObject* at = object; at; at = at->Parent().Get())
        if (((HandlerObject<Handlers>(at) == at) || ...))
            return at;
    return nullptr;
}

} // namespace

const std::vector<Handle<UICanvas>>& UIEventSystem::CanvasesInHierarchyOrder() const
{
    // The search through the scenes runs only when the hierarchy version has moved. Enabled state
    // and sorting order can change without that, which is why UICanvas::AllCanvases looks at them
    // on each call.
    if (_canvasesHierarchy != _world.HierarchyVersion()) {
        _canvasesHierarchy = _world.HierarchyVersion();
        _canvases.clear();
        for (UICanvas* canvas : _world.FindComponents<UICanvas>(SearchScope::LoadedScenes, true))
            _canvases.emplace_back(canvas);
    }
    return _canvases;
}

SceneObject* UIEventSystem::Raycast(Vector2 screen) const
{
    // Kept from frame to frame, so the pointer's search allocates nothing.
    thread_local std::vector<UICanvas*> canvases;
    thread_local std::vector<UIGraphic*> graphics;
    thread_local std::vector<UIDropdown*> dropdowns;
    UICanvas::AllCanvases(_world, canvases);
    // The canvas drawn last is on top.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        // A canvas without an active raycaster is transparent to the pointer, and the search goes
        // on to the canvases beneath it.
        const UIRaycaster* raycaster = (*canvas)->GetComponent<UIRaycaster>();
        if (!raycaster || !raycaster->IsActiveAndEnabled())
            continue;
        // An open list lies over everything else of its canvas.
        (*canvas)->GetSceneObject().GetComponentsInChildren(dropdowns);
        // Rows lie outside the control's own rectangle, so the graphics search below would not
        // find the control there. Returning its object brings the click to
        // UIDropdown::OnPointerClick.
        for (UIDropdown* dropdown : dropdowns)
            if (dropdown->IsExpanded() && dropdown->RowAt(screen) >= 0)
                return &dropdown->GetSceneObject();
        (*canvas)->Graphics(graphics);
        // Backwards through the drawing order, so the first hit is the topmost graphic. One that
        // is no raycast target, or whose group doesn't block the pointer, lets the search continue
        // below it.
        for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic) {
            if (!(*graphic)->RaycastTarget())
                continue;
            SceneObject& object = (*graphic)->GetSceneObject();
            const std::optional<UIPlacement> placement = UIRect::PlacementOf(object);
            if (placement && placement->rect.Contains(screen) && UIGroup::BlocksPointerAt(object))
                return &object;
        }
    }
    return nullptr;
}

void UIEventSystem::SetSelected(SceneObject* object) { _selected = object ? Handle<SceneObject>(object) : Handle<SceneObject>(); }

void UIEventSystem::BeginFrame()
{
    // Repeated each frame, as the renderer may appear after the canvases were enabled.
    UICanvas::ConnectRenderer(_world);
    const Input& input = _world.GetInput();
    bool down = false;
    bool up = false;
    bool cancelled = false;
    // While there is a touch the mouse is ignored, and only the first touch is followed.
    if (input.TouchCount() > 0) {
        const Touch& touch = input.Touches().front();
        _pointer.position = touch.position;
        down = touch.phase == TouchPhase::Began;
        // A cancelled touch still counts as a release, so the pressed object gets its pointer-up;
        // `cancelled` later withholds the click.
        up = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        cancelled = touch.phase == TouchPhase::Canceled;
    } else {
        _pointer.position = input.MousePosition();
        down = input.GetMouseButtonDown(0);
        up = input.GetMouseButtonUp(0);
    }

    SceneObject* over = Raycast(_pointer.position);
    _over = over ? Handle<SceneObject>(over) : Handle<SceneObject>();

    SceneObject* hovered = AnyHandlerObject<IPointerEnterHandler, IPointerExitHandler>(over);
    // Compares the handling objects, not the graphics hit, so moving between two children of one
    // button sends neither exit nor enter.
    if (hovered != _hovered.Get()) {
        SceneObject* left = _hovered.Get();
        _hovered = hovered ? Handle<SceneObject>(hovered) : Handle<SceneObject>();
        Send<IPointerExitHandler>(left, [&](IPointerExitHandler& h) { h.OnPointerExit(_pointer); });
        // Read through the handle again, because an exit handler may have destroyed the object
        // being entered.
        Send<IPointerEnterHandler>(_hovered.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(_pointer); });
    }

    if (down) {
        // The loop below leaves this object's own list open. Closing it on the press would make
        // RowAt answer -1 when the click arrives at release.
        SceneObject* pressed = AnyHandlerObject<IPointerDownHandler, IPointerClickHandler, IDragHandler>(over);
        _pointer.pressed = pressed ? Handle<SceneObject>(pressed) : Handle<SceneObject>();
        _pointer.pressPosition = _pointer.position;
        _held = true;
        SceneObject* control = HandlerObject<UISelectable>(over);
        // A press where no selectable is found passes null and so clears the selection.
        SetSelected(control);
        // A press anywhere but on an open list or its drop-down closes the list.
        for (UIDropdown* dropdown : _world.FindComponents<UIDropdown>())
            if (dropdown->IsExpanded() && &dropdown->GetSceneObject() != pressed)
                dropdown->Hide();
        Send<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(_pointer); });
    }
    // Sent on each frame of the hold, including the frame of the press and frames without
    // movement, but not on the frame of the release.
    if (_held && _pointer.pressed.Get() && !up)
        Send<IDragHandler>(_pointer.pressed.Get(), [&](IDragHandler& h) { h.OnDrag(_pointer); });
    if (up && _held) {
        _held = false;
        SceneObject* pressed = _pointer.pressed.Get();
        Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(_pointer); });
        // Searched again instead of reusing `over`, since the handlers called above may have
        // moved, hidden or destroyed objects. Sliding off a button before letting go gives a
        // pointer-up but no click.
        SceneObject* released = AnyHandlerObject<IPointerDownHandler, IPointerClickHandler, IDragHandler>(Raycast(_pointer.position));
        if (!cancelled && pressed && released == pressed)
            Send<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(_pointer); });
        // Cleared last, so the up and click handlers can still read the pressed object from the
        // event data.
        _pointer.pressed = {};
    }
}

} // namespace engine
