/*
 * Carries one pickable from press to release. StartDrag finds the pickable, prepares its body and
 * cursor and stores one of four update functions in _dragAction, which Update then calls. Those
 * functions move or turn the object, and on release they ask DropInteraction whether a hotspot
 * answered and pass the result to Drop. The cursor, sounds, lock and current camera are the
 * controller's and are changed through it. Callbacks and events run scene logic that may destroy
 * objects, so handles are read again after such calls.
 */
#include "interaction/DragSession.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "engine/Compat.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Cursor.h"
#include "interaction/ColliderDepth.h"
#include "interaction/InteractionController.h"
#include "interaction/PickableDrawOrder.h"
#include "utilities/FloatExtension.h"

namespace Quor::Framework {

namespace {
bool OnMobile() { return engine::World::Current().App().IsMobilePlatform(); }

float UnscaledDelta() { return engine::World::Current().GetTime().unscaledDeltaTime; }

// Without a precision, to_chars writes the shortest digits that read back as the same float, such
// as 0.1. It adds no terminator, so the string is built from the returned end.
std::string ShortestText(float value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// The platform's own pointer, read past the controller's input: the mouse, or the first touch on a phone.
engine::Vector2 PlatformPointer()
{
    const engine::Input& input = engine::World::Current().GetInput();
    // A phone with no finger down falls through to the mouse position.
    if (OnMobile() && input.TouchCount() > 0)
        return input.Touches().front().position;
    return input.MousePosition();
}
} // namespace

DragSession::DragSession(InteractionController& controller, PickableDrawOrder& drawOrder)
    : _controller(controller), _drawOrder(drawOrder)
{
}

// Looked up on each use, so a change of the controller's active input takes effect in the middle
// of a drag. An active input must be set.
ICrossPlatformInput& DragSession::Input() const { return *_controller._activeInput; }

void DragSession::Update()
{
    // A pickable destroyed while dragged ends its drag, instead of holding the controller in a drag
    // that nothing can end.
    if (!_currentPickable || !_currentPickableTransform)
        Drop(true);
    else
        (this->*_dragAction)();
}

// [SECTION] Drag start

void DragSession::StartDrag(engine::Collider2D& hit, engine::Vector3 rayOrigin)
{
    engine::SceneObject& hitObject = hit.GetSceneObject();
    // The collider may sit on a child of the pickable, so the hit object and the dragged object
    // can differ.
    Pickable* pickable = hitObject.GetComponentInParent<Pickable>();
    _currentPickable = pickable;
    if (!pickable || !pickable->Enabled())
        return;
    _controller.PlaySound(_controller._dragSound);
    _isDragging = true;
    _mustSnapToCenter = pickable->SnapToCursor();
    // The hit object's body supplies the state that Drop may restore. The pickable's body is made
    // kinematic and stopped so that gravity and leftover speed do not pull it away from the
    // pointer.
    if (const engine::Rigidbody2D* hitBody = hitObject.GetComponent<engine::Rigidbody2D>()) {
        bodyIsKinematic = hitBody->IsKinematic();
        if (engine::Rigidbody2D* body = pickable->CachedBody()) {
            body->SetIsKinematic(true);
            body->SetVelocity({0.0f, 0.0f});
        }
    }
    _currentPickableTransform = pickable->CachedTransform();
    pickable->OnBeginDrag();
    // Becomes the resting offset from the pointer that UpdateDrag eases towards when the pickable
    // snaps to the cursor.
    _heightOffset = GetHeightOffset();
    // OnBeginDrag is scene logic's: it may have destroyed what is dragged.
    pickable = _currentPickable.Get();
    engine::SceneObject* transform = _currentPickableTransform.Get();
    if (!pickable || !transform)
        return;

    switch (pickable->DragMode()) {
    case DragMode::Rotation: {
        _controller.SetCursor(MouseStates::HandTake);
        const engine::Camera* camera = _controller.CurrentCamera();
        const engine::Vector2 p = camera ? camera->WorldToScreenPoint(transform->Position()).XY() : engine::Vector2();
        const engine::Vector2 m = PlatformPointer();
        const float dx = m.x - p.x;
        const float dy = m.y - p.y;
        const float z = FloatExtension::NormalizeAngle360(transform->ZAngle());
        // Makes the angle signed, so 350 becomes -10. The limits in UpdateSmoothRotationDrag use
        // the same form when their range crosses zero.
        _startPickableAngle = z > 180.0f ? z - 360.0f : z;
        _startCursorAngle = std::atan2(dy, dx) * engine::Rad2Deg;
        _pickableAngleOutRange = false;
        // The object's x axis is at its z angle: rotation about z only.
        const float axis = transform->ZAngle() * engine::Deg2Rad;
        // The constant gap between the object's x axis and the direction to the pointer, for
        // turning without limits. An object at 90 grabbed at 30 gives 60, so a pointer at 50 later
        // puts it at 110.
        _offsetPickAngle = (std::atan2(std::sin(axis), std::cos(axis)) - std::atan2(dy, dx)) * engine::Rad2Deg;
        _dragAction = &DragSession::UpdateSmoothRotationDrag;
        return;
    }
    case DragMode::Translation: {
        SetCurrentSpriteToFront();
        // Read after the sprite was brought to the front, so whatever depth the object has then is
        // the one UpdateDrag keeps.
        oldPosZ = transform->Position().z;
        const engine::Vector3 hitPosition = hitObject.Position();
        // Where the object was grabbed, relative to its position. Grabbing an object at (5, 2)
        // from (5.5, 2.2) stores (0.5, 0.2), and subtracting that later keeps the object from
        // jumping to the pointer.
        localPickOffset = {rayOrigin.x - hitPosition.x, rayOrigin.y - hitPosition.y, 0.0f};
        if (pickable->Constraint() != Constraint::None) {
            if (pickable->LockedSnap()) {
                engine::Cursor::SetVisible(false);
                // Remembers that this drag hid the system cursor, so Drop and RestoreSystemCursor
                // know to show it again.
                _systemCursorHidden = true;
                _controller.SetCursor(MouseStates::Invisible);
                if (!OnMobile())
                    if (engine::SpriteRenderer* replacement = _controller._replacementDragCursor.Get()) {
                        engine::SceneObject& cursor = replacement->GetSceneObject();
                        cursor.SetActive(true);
                        // As a child at the local origin, the replacement cursor follows the
                        // constrained object instead of the pointer.
                        cursor.SetParent(_currentPickableTransform);
                        cursor.SetLocalPosition({});
                    }
            } else {
                _controller.SetCursor(MouseStates::HandTake);
            }
            _dragAction = &DragSession::UpdateDragConstrained;
            return;
        }
        // Only free drags change camera; constrained ones have already returned.
        if (const CameraData* data = _controller._currentCameraData.Get(); data && data->swapOnPickCam)
            MovePickableInFrontOfMainCamera();
        _controller.SetCursor(MouseStates::HandTake);
        _dragAction = &DragSession::UpdateDrag;
        return;
    }
    default:
        // The object stays where it is; only release and hover loss are watched.
        _dragAction = &DragSession::UpdateDragEventsOnly;
        return;
    }
}

engine::Vector3 DragSession::GetHeightOffset() const
{
    const Pickable* pickable = _currentPickable.Get();
    engine::SpriteRenderer* renderer = pickable ? pickable->CachedRenderer() : nullptr;
    const float h = renderer ? renderer->GetBounds().Size().y : 0.0f;
    engine::Log::Info("Sprite Height : " + ShortestText(h));
    // A sprite 2 units high with a ratio of 0.5 is lifted by 1, while one 1 unit high gets the
    // minimum of 0.7, as does a pickable without a renderer.
    return {0.0f, std::max(0.7f, h * _controller._heightOffsetRatio), 0.0f};
}

void DragSession::MovePickableInFrontOfMainCamera()
{
    Pickable* pickable = _currentPickable.Get();
    const CameraData* data = _controller._currentCameraData.Get();
    const engine::Camera* camera = data ? data->camera.Get() : nullptr;
    const engine::Camera* swap = data ? data->swapOnPickCam.Get() : nullptr;
    if (!pickable || !camera || !swap)
        return;
    engine::SceneObject& object = pickable->GetSceneObject();
    // Shifting by the distance between the cameras keeps the object's place relative to the view:
    // at x 3 under a camera at 0, it goes to 103 for a camera at 100.
    object.SetPosition(object.Position() + (swap->GetSceneObject().Position() - camera->GetSceneObject().Position()));
    object.SetLayer(data->pickedLayer.LayerIndex());
    if (engine::SpriteRenderer* renderer = pickable->CachedRenderer())
        renderer->SetSortingLayerID(data->pickedSortingLayer);
    // The controller's current entry has to follow the object into the new region. If no entry
    // holds the swap camera, the current entry stays.
    for (const auto& handle : _controller._camerasData)
        if (const CameraData* entry = handle.Get(); entry && entry->camera.Get() == swap) {
            _controller._currentCameraData = handle;
            return;
        }
}

void DragSession::SetCurrentSpriteToFront()
{
    const Pickable* pickable = _currentPickable.Get();
    if (!pickable || pickable->IgnoreOrderingAndClamping() || !pickable->CachedRenderer())
        return;
    if (engine::SceneObject* transform = _currentPickableTransform.Get())
        _drawOrder.BringToFront(*pickable->CachedRenderer(), *transform);
}

// [SECTION] The drag updates

void DragSession::UpdateDrag()
{
    const bool mobile = OnMobile();
    // On a desktop a locked controller keeps the drag going even with the button up. On a phone
    // the lock ends it in the other branch, once the button is no longer held.
    if (Input().GetMouseButton(0) || (_controller.Locked() && !mobile)) {
        Pickable* pickable = _currentPickable.Get();
        if (!pickable || !pickable->CachedTransform())
            return;
        if (pickable->CanTrigger())
            UpdateOverInteraction();
        // A hotspot may have dropped the pickable just now: it stays where the drop left it (pushed
        // inside the view, or on its way back) rather than jumping back under the pointer.
        if (!_isDragging)
            return;
        // Fetched again because the hover step may have run scene logic that destroyed the object
        // or changed the camera.
        engine::SceneObject* transform = pickable->CachedTransform();
        const engine::Camera* camera = _controller.CurrentCamera();
        if (!transform || !camera)
            return;
        mousePos = camera->ScreenToWorldPoint(Input().Position());
        // Eases the grab offset towards minus the height offset. With a height of 0.7 the offset
        // ends at -0.7, so the object rests 0.7 above the pointer, clear of the finger or cursor.
        if (_mustSnapToCenter) {
            const float t = pickable->SnapSpeed() * UnscaledDelta();
            localPickOffset.x = engine::Lerp(localPickOffset.x, -_heightOffset.x, t);
            localPickOffset.y = engine::Lerp(localPickOffset.y, -_heightOffset.y, t);
            localPickOffset.z = 0.0f;
        }
        mousePos.z = oldPosZ;
        // The depth comes from the start of the drag, not from the pointer's world point, which
        // knows nothing of the object's layer.
        transform->SetPosition({mousePos.x - localPickOffset.x, mousePos.y - localPickOffset.y, oldPosZ - localPickOffset.z});
    } else if ((Input().GetMouseButtonUp(0) || (_controller.Locked() && mobile)) && _currentPickableTransform) {
        // DropInteraction runs first, while the pickable and the last hotspot are still set; its
        // answer decides whether Drop calls OnAfterDrop.
        Drop(DropInteraction());
    }
}

void DragSession::UpdateDragConstrained()
{
    // Tests for a button that is not held rather than for the moment of release, so the drag also
    // ends if that moment was missed or a lock was lifted later.
    if (!(Input().GetMouseButton(0) || _controller.Locked())) {
        if (_currentPickableTransform)
            Drop(DropInteraction());
        return;
    }
    Pickable* pickable = _currentPickable.Get();
    engine::SceneObject* transform = _currentPickableTransform.Get();
    const engine::Camera* camera = _controller.CurrentCamera();
    if (!pickable || !transform || !camera)
        return;
    mousePos = camera->ScreenToWorldPoint(Input().Position());
    mousePos.z = oldPosZ;
    const float t = pickable->SnapSpeed() * UnscaledDelta();
    // The smallest float above zero: a locked snap counts as finished only when the offset has
    // practically vanished.
    constexpr float epsilon = std::numeric_limits<float>::denorm_min();
    const engine::SceneObject* low = pickable->minDummy();
    const engine::SceneObject* high = pickable->maxDummy();
    const engine::Vector3 current = transform->Position();
    float x = current.x;
    float y = current.y;
    // With x locked only y follows the pointer; any other constraint reaching this function moves
    // along x.
    if (pickable->Constraint() == Constraint::X_Locked) {
        if (_mustSnapToCenter) {
            localPickOffset.y = engine::Lerp(localPickOffset.y, 0.0f, t);
            y = mousePos.y - localPickOffset.y;
            if (pickable->LockedSnap() && std::abs(localPickOffset.y) <= epsilon)
                _mustSnapToCenter = false;
        } else {
            y = mousePos.y - localPickOffset.y;
        }
        // The limits apply only when both markers exist. With markers at y 1 and 4, a pointer
        // asking for 5 leaves the object at 4.
        if (low && high) {
            if (y < low->Position().y)
                y = low->Position().y;
            else if (y > high->Position().y)
                y = high->Position().y;
        }
    } else {
        if (_mustSnapToCenter) {
            float o = localPickOffset.x;
            // Without a locked snap the gap is measured afresh from the object's present place, so
            // the object trails the pointer. At x 2 with the pointer at 6 and t 0.25, the gap of 4
            // shrinks to 3 and x becomes 3.
            if (!pickable->LockedSnap()) {
                o = mousePos.x - current.x;
                localPickOffset.x = o;
            }
            const float s = o >= 0.0f ? 1.0f : -1.0f;
            localPickOffset.x = s * engine::Lerp(std::abs(localPickOffset.x), 0.0f, t);
            x = mousePos.x - localPickOffset.x;
            if (pickable->LockedSnap() && std::abs(localPickOffset.x) <= epsilon)
                _mustSnapToCenter = false;
        } else {
            x = mousePos.x - localPickOffset.x;
        }
        if (low && high) {
            if (x < low->Position().x)
                x = low->Position().x;
            else if (x > high->Position().x)
                x = high->Position().x;
        }
    }
    transform->SetPosition({x, y, 0.0f});
}

void DragSession::UpdateSmoothRotationDrag()
{
    if (!(Input().GetMouseButton(0) || _controller.Locked())) {
        Drop(DropInteraction());
        return;
    }
    const Pickable* pickable = _currentPickable.Get();
    engine::SceneObject* transform = _currentPickableTransform.Get();
    const engine::Camera* camera = _controller.CurrentCamera();
    if (!pickable || !transform || !camera)
        return;
    // Angles are taken in screen space around the object's projected position, as at the start of
    // the drag, so both readings can be compared.
    const engine::Vector2 p = camera->WorldToScreenPoint(transform->Position()).XY();
    const engine::Vector2 m = PlatformPointer();
    const float a = std::atan2(m.y - p.y, m.x - p.x) * engine::Rad2Deg;
    if (!pickable->UseAngleLimitation()) {
        // Applied at once, without the easing used for limited rotation.
        transform->SetZAngle(a + _offsetPickAngle);
        return;
    }
    float lo = FloatExtension::NormalizeAngle360(pickable->MinBoundAngle());
    const float hi = FloatExtension::NormalizeAngle360(pickable->MaxBoundAngle());
    // The pointer's turn since the start, folded to the shorter way round: from 170 to -170 the
    // difference of -340 becomes 20.
    float d = a - _startCursorAngle;
    if (d < -180.0f)
        d += 360.0f;
    else if (d > 180.0f)
        d -= 360.0f;
    float t = d + _startPickableAngle;
    // A range that crosses zero is made continuous: bounds of 330 and 30 become -30 and 30, which
    // fits the signed start angle.
    if (lo > hi)
        lo -= 360.0f;
    // With bounds of -30 and 30, a wanted 40 is held at 30. If the pointer swings on and the
    // wanted angle becomes -50 without passing through the range, the object still stays at 30.
    if (t > hi || t < lo) {
        // Held at the bound crossed first, whichever way the pointer swings on.
        if (!_pickableAngleOutRange)
            _currentPickableAngle = t > hi ? hi : lo;
        t = _currentPickableAngle;
        _pickableAngleOutRange = true;
    } else {
        _pickableAngleOutRange = false;
        _currentPickableAngle = t;
    }
    // A turn about z only, so the spherical interpolation is a turn along the shorter way round.
    const float fraction = std::min(1.0f, engine::World::Current().GetTime().deltaTime * pickable->SnapSpeed());
    const float from = transform->ZAngle();
    // From 350 to 10 the difference of -340 folds to 20, so a fraction of 0.5 turns the object to
    // 360 and not back through 180. The fraction is capped at 1 to prevent overshoot on a long
    // frame.
    transform->SetZAngle(from + FloatExtension::NormalizeAngle180(t - from) * fraction);
}

void DragSession::UpdateDragEventsOnly()
{
    if (Input().GetMouseButtonUp(0)) {
        if (_currentPickableTransform)
            Drop(DropInteraction());
        return;
    }
    const Pickable* pickable = _currentPickable.Get();
    // Leaving the object counts as an unanswered drop, so OnAfterDrop is called.
    if (pickable && pickable->DropWhenCursorNoMoreOver() && !IsCursorOverPickable())
        Drop(false);
}

// [SECTION] Hover

int DragSession::GetOverlapCurrentPickableCollider()
{
    // Both buffers are members reused between calls; the list holds the result that
    // UpdateOverInteraction reads.
    _overlapList.clear();
    overlapTmp.fill(nullptr);
    const Pickable* pickable = _currentPickable.Get();
    const engine::Camera* current = _controller.CurrentCamera();
    engine::Collider2D* a = pickable ? pickable->ActiveCollider() : nullptr;
    const auto& definition = pickable ? pickable->GetBoxOverlapDefinition() : std::nullopt;
    // Without an enabled collider of its own and without an overlap box the pickable overlaps nothing.
    if (!pickable || !current || (!a && !definition))
        return 0;
    const auto& cameras = _controller._camerasData;
    // The search begins at the current camera's entry, so cameras listed before it are not
    // queried.
    auto first = std::find_if(cameras.begin(), cameras.end(), [current](const auto& handle) {
        const CameraData* data = handle.Get();
        return data && data->camera.Get() == current;
    });
    if (first == cameras.end())
        return 0;
    auto& physics = engine::World::Current().GetSystem<engine::Physics2D>();
    const engine::Vector3 position = pickable->GetSceneObject().Position();
    const engine::Vector2 currentPosition = current->GetSceneObject().Position().XY();
    for (auto it = first; it != cameras.end(); ++it) {
        const CameraData* data = it->Get();
        const engine::Camera* camera = data ? data->camera.Get() : nullptr;
        if (!camera)
            continue;
        // Moves the query to the matching place in the other camera's region: with the current
        // camera at x 0 and the other at 100, a pickable at 3 is tested at 103.
        const engine::Vector2 shift =
            camera == current ? engine::Vector2() : camera->GetSceneObject().Position().XY() - currentPosition;
        // The fixed array limits how many colliders one query can return.
        const std::span<engine::Collider2D*> buffer(overlapTmp);
        int count = 0;
        if (definition) {
            const engine::Vector2 center{position.x + definition->center.x + shift.x,
                                         position.y + definition->center.y + shift.y};
            // An overlap box takes precedence over the collider's own shape. Its centre is
            // relative to the object, and its angle is used as given, without the object's
            // rotation.
            count = physics.OverlapBox(center, definition->size, definition->angle, buffer, data->allLayers);
        } else if (dynamic_cast<const engine::CircleCollider2D*>(a)) {
            const engine::Bounds bounds = a->GetBounds();
            // A circle's bounds are square, so half their width is its radius in world units.
            count = physics.OverlapCircle(bounds.center.XY() + shift, bounds.extents.x, buffer, data->allLayers);
        } else {
            const engine::Bounds bounds = a->GetBounds();
            // Other shapes are tested by their axis-aligned bounds, so a turned collider covers
            // more than its outline.
            count = physics.OverlapArea(bounds.Min().XY() + shift, bounds.Max().XY() + shift, buffer, data->allLayers);
        }
        for (engine::Collider2D* collider : buffer.first(static_cast<std::size_t>(count)))
            if (collider != a && std::find(_overlapList.begin(), _overlapList.end(), collider) == _overlapList.end())
                _overlapList.push_back(collider);
        // Hits in a nearer camera hide those after it, and a blocker ends the search even when
        // nothing was found.
        if (!_overlapList.empty() || data->isBlocker)
            break;
    }
    return static_cast<int>(_overlapList.size());
}

void DragSession::UpdateOverInteraction()
{
    // While locked, the last hotspot and the highlight stay as they were.
    if (_controller.Locked())
        return;
    const int n = GetOverlapCurrentPickableCollider();
    // The loop below takes the first foreign collider as the nearest, so it depends on this order.
    if (n >= 2)
        std::sort(_overlapList.begin(), _overlapList.end(), _controller.zComparer);
    Pickable* pickable = _currentPickable.Get();
    const engine::Collider2D* own = pickable ? pickable->ActiveCollider() : nullptr;
    Hotspot* hovered = nullptr;
    bool haveDepth = false;
    float depth = 0.0f;
    for (const engine::Collider2D* collider : _overlapList) {
        if (collider == own)
            continue;
        // The nearest collider of all, hotspot or not, sets the depth: what lies behind it is hidden.
        if (!haveDepth) {
            depth = DepthOf(*collider);
            haveDepth = true;
        } else if (!Approximately(DepthOf(*collider), depth)) {
            break;
        }
        Hotspot* h = collider->GetSceneObject().GetComponent<Hotspot>();
        if (!h)
            continue;
        // A hotspot that can interact with the pickable wins at once. Failing that, the last one
        // at this depth that allows the over effect is kept, and one that disables it is used only
        // while nothing else was found.
        if (h->CanInteractWith(pickable)) {
            hovered = h;
            break;
        }
        if (h->DisablePickableOverEffect()) {
            if (!hovered)
                hovered = h;
        } else {
            hovered = h;
        }
    }

    const engine::Handle<Hotspot> h(hovered);
    // Runs only on reaching a different hotspot, so events and sounds do not repeat on each frame
    // spent over the same one.
    if (hovered && h != _lastOverHotspot && hovered->Enabled()) {
        _controller.SetCursor(MouseStates::HandTakeOver);
        bool forcedDrop = false;
        if (hovered->OverWithAnyPickable()) {
            if (hovered->OverForceDropPickable()) {
                // Drop's argument is the reverse of the hotspot's setting: when the callback is
                // wanted, the drop counts as unanswered and OnAfterDrop runs.
                Drop(!hovered->OverForceDropPickableCallback());
                forcedDrop = true;
            }
            // Checked through the handle because the drop may have destroyed the hotspot.
            if (engine::StateMachine* fsm = h ? h->FSMController() : nullptr; fsm && !h->OverEvent().empty())
                fsm->SendEvent(h->OverEvent());
        } else if (hovered->CanOverWith(pickable)) {
            if (hovered->OverForceDropPickable()) {
                Drop(!hovered->OverForceDropPickableCallback());
                forcedDrop = true;
            }
            // The drop ran scene logic: look the hotspot and the pickable up again.
            Hotspot* live = h.Get();
            TriggerEvent* entry = live ? live->GetEventOverWith(_currentPickable.Get()) : nullptr;
            _currentTriggerEvent = entry;
            if (entry) {
                // The entry's own state machine is preferred; the hotspot's serves as the
                // fallback.
                engine::StateMachine* receiver = entry->fsmController.Get();
                if (!receiver)
                    receiver = live->FSMController();
                if (receiver)
                    receiver->SendEvent(entry->activationEvent);
            }
        }
        // After a forced drop the highlight is already off and must not be lit again.
        if (Hotspot* live = h.Get(); live && !forcedDrop) {
            // The highlight promises that the hotspot answers this pickable: one that names it, or
            // that answers any pickable over it.
            const Pickable* carried = _currentPickable.Get();
            const bool answers =
                live->OverWithAnyPickable() || live->CanInteractWith(carried) || live->CanOverWith(carried);
            const bool shows = answers && !live->DisablePickableOverEffect();
            // Acts only when the highlight has to change, so moving between two answering hotspots
            // keeps it lit without another sound.
            if (_pickableBlinkIsOn && !shows) {
                _controller.SetCursor(MouseStates::HandTake);
                SetActiveDistorsion(false);
            } else if (!_pickableBlinkIsOn && shows) {
                SetActiveDistorsion(true);
                _controller.PlaySound(_controller._mouseOverlapSound);
            }
        }
    }
    // Stored even when nothing is hovered, so returning to the same hotspot counts as a new entry.
    _lastOverHotspot = h;
    // Also catches a hotspot that was disabled or destroyed by the events above, and forgets it so
    // that a release cannot trigger it.
    if (!h || !h->Enabled()) {
        if (_pickableBlinkIsOn) {
            _controller.SetCursor(MouseStates::HandTake);
            SetActiveDistorsion(false);
        }
        _lastOverHotspot = {};
    }
}

void DragSession::SetActiveDistorsion(bool state)
{
    // The flag is set even when the pickable is gone, so the next drag does not start with a stale
    // highlight state.
    _pickableBlinkIsOn = state;
    if (Pickable* pickable = _currentPickable.Get())
        pickable->SetHighlight(state);
}

// [SECTION] Drop

bool DragSession::DropInteraction()
{
    Pickable* pickable = _currentPickable.Get();
    Hotspot* hotspot = _lastOverHotspot.Get();
    // Uses the hotspot from the last hover pass rather than a new query. The result is true only
    // when the hotspot reports that it handled the pickable.
    if (pickable && pickable->CanTrigger() && hotspot && hotspot->GetInteractionWith(pickable))
        return hotspot->SendInteractionEvent(pickable);
    return false;
}

void DragSession::RestoreSystemCursor()
{
    // Shows the cursor only if this drag hid it, so a cursor hidden elsewhere stays hidden.
    if (_systemCursorHidden)
        engine::Cursor::SetVisible(true);
    _systemCursorHidden = false;
}

void DragSession::Drop(bool triggered)
{
    // A drag whose pickable was destroyed still has to end, though nothing is left to put down.
    if (!_currentPickableTransform && !_isDragging)
        return;
    // Cleared before any scene logic runs; UpdateDrag checks it to notice a drop made during its
    // hover step.
    _isDragging = false;
    if (!OnMobile()) {
        if (engine::SpriteRenderer* replacement = _controller._replacementDragCursor.Get()) {
            engine::SceneObject& cursor = replacement->GetSceneObject();
            // Detached so that the shared cursor object does not stay a child of the dropped
            // pickable, or go away with it.
            cursor.SetParent({});
            cursor.SetActive(false);
        }
        if (_systemCursorHidden)
            engine::Cursor::SetVisible(true);
    }
    _systemCursorHidden = false;
    _controller.SetCursor(MouseStates::Idle);
    _mouseOverTransform = {};
    SetActiveDistorsion(false);
    const engine::Handle<Pickable> dropped = _currentPickable;
    // Clamping comes before OnAfterDrop, so the callback finds the object in its clamped position
    // and may move it from there.
    if (Pickable* pickable = dropped.Get(); pickable && !pickable->IgnoreOrderingAndClamping())
        ClampPickableInsideScreen();
    // The body stays kinematic only if it was so before the drag and the pickable asks for that to
    // be restored; otherwise physics takes over again.
    if (Pickable* pickable = dropped.Get())
        if (engine::Rigidbody2D* body = pickable->CachedBody())
            body->SetIsKinematic(pickable->RestoreKinematicOnDrop() && bodyIsKinematic);
    if (Pickable* pickable = dropped.Get(); pickable && !triggered)
        pickable->OnAfterDrop(_lastOverHotspot.Get());
    // Only the transform handle is cleared. _currentPickable stays set, and UpdateOverInteraction
    // still reads it after a forced drop.
    _currentPickableTransform = {};
}

void DragSession::ClampPickableInsideScreen()
{
    const Pickable* pickable = _currentPickable.Get();
    const engine::Collider2D* collider = pickable ? pickable->CachedCollider() : nullptr;
    const engine::Camera* camera = _controller.CurrentCamera();
    if (!collider || !camera)
        return;
    engine::SceneObject& object = pickable->GetSceneObject();
    const engine::Vector3 c = camera->GetSceneObject().Position();
    const engine::Bounds b = collider->GetBounds();
    const engine::Vector2 o = collider->Offset();
    const engine::Vector3 p = object.Position();
    const engine::Vector2 half = _controller._camHalfSize;
    // The bottom and the sides only: a pickable dropped above the view stays there.
    float y = p.y;
    // Converts a limit for the collider's edge into an object position. With the view's bottom at
    // -5, a half height of 1 and an offset of 0.2, y becomes -4.2, which puts the collider's
    // centre at -4 and its lower edge at -5.
    if (b.Min().y < c.y - half.y)
        y = c.y - half.y + b.extents.y - o.y;
    float x = p.x;
    // The right edge is tested first, so a collider wider than the view is aligned to the right.
    if (b.Max().x > c.x + half.x)
        x = c.x + half.x - b.extents.x - o.x;
    else if (b.Min().x < c.x - half.x)
        x = c.x - half.x + b.extents.x - o.x;
    object.SetPosition({x, y, p.z});
}

bool DragSession::IsCursorOverPickable()
{
    engine::Vector3 rayOrigin;
    const engine::Collider2D* hit = _controller.GetRaycastHit(Input().Position(), rayOrigin);
    const Pickable* pickable = _currentPickable.Get();
    // The ray has to hit the pickable's own active collider, so another collider returned in its
    // place counts as the pointer having left.
    return hit && pickable && hit == pickable->ActiveCollider();
}

} // namespace Quor::Framework
