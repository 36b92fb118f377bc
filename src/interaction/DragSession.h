#pragma once

#include <array>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "interaction/Hotspot.h"
#include "interaction/ICrossPlatformInput.h"
#include "interaction/Pickable.h"
#include "interaction/TriggerEvent.h"

namespace Quor::Framework {

class InteractionController;
class PickableDrawOrder;

// The drag of one pickable at a time, owned by the interaction controller: the drag start, the update
// the pickable's drag mode chose (following the pointer, along one axis, turning, or events only), the
// hover step over hotspots, and the drop with its decision whether a hotspot took it. The pointer, the
// cameras, the pointer appearance and the sounds are the controller's; the session reaches them
// through it.
class DragSession {
public:
    DragSession(InteractionController& controller, PickableDrawOrder& drawOrder);

    bool IsDragging() const { return _isDragging; }
    // The object being dragged, or none when no drag is in progress.
    engine::Handle<engine::SceneObject> DraggedObject() const { return _currentPickableTransform; }
    // The pickable the last press on a pickable found; it stays recorded after its drop.
    engine::Handle<Pickable> LastPressedPickable() const { return _currentPickable; }

    // Starts dragging the pickable on `hit` or its nearest ancestor; `rayOrigin` is the pointer's world
    // position through the camera that found `hit`.
    void StartDrag(engine::Collider2D& hit, engine::Vector3 rayOrigin);
    // This frame's step of the drag in progress: the update chosen at the drag start.
    void Update();
    // The drag update of an event-only drag: nothing moves; it drops on release.
    void UpdateDragEventsOnly();
    // Ends the drag in progress, if any; `triggered` means a hotspot took the drop, so the pickable's
    // own after-drop step does not run.
    void Drop(bool triggered);
    // The dragged pickable's highlight on or off.
    void SetActiveDistorsion(bool state);

private:
    ICrossPlatformInput& Input() const;

    // [SECTION] Drag start
    engine::Vector3 GetHeightOffset() const;
    void MovePickableInFrontOfMainCamera();
    void SetCurrentSpriteToFront();

    // [SECTION] The drag updates
    void UpdateDrag();
    void UpdateDragConstrained();
    void UpdateSmoothRotationDrag();

    // [SECTION] Hover and drop resolution
    int GetOverlapCurrentPickableCollider();
    void UpdateOverInteraction();
    bool DropInteraction();
    void ClampPickableInsideScreen();
    bool IsCursorOverPickable();

    InteractionController& _controller;
    PickableDrawOrder& _drawOrder;

    bool _isDragging = false;
    void (DragSession::*_dragAction)() = &DragSession::UpdateDrag;
    engine::Handle<Pickable> _currentPickable;
    engine::Handle<engine::SceneObject> _currentPickableTransform;
    // The picked body's kinematic flag at the drag start, given back at the drop.
    bool bodyIsKinematic = true;

    // [SECTION] Translation: world units
    engine::Vector3 localPickOffset;
    engine::Vector3 _heightOffset;
    float oldPosZ = 0.0f;
    engine::Vector3 mousePos;
    bool _mustSnapToCenter = false;
    // A snapped constrained drag hid the system pointer; the drop shows it again.
    bool _systemCursorHidden = false;

    // [SECTION] Rotation: degrees
    float _startPickableAngle = 0.0f;
    float _startCursorAngle = 0.0f;
    float _offsetPickAngle = 0.0f;
    float _currentPickableAngle = 0.0f;
    bool _pickableAngleOutRange = false;

    // [SECTION] Hover
    engine::Handle<Hotspot> _lastOverHotspot;
    engine::Handle<TriggerEvent> _currentTriggerEvent;
    bool _pickableBlinkIsOn = false;
    engine::Handle<engine::SceneObject> _mouseOverTransform;
    std::vector<engine::Collider2D*> _overlapList;
    // The overlap query's own buffer, made once: the pointers are only read in the frame they are written.
    std::array<engine::Collider2D*, 10> overlapTmp{};
};

} // namespace Quor::Framework
