#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Handle.h"
#include "engine/LayerMask.h"
#include "engine/Math.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRaycaster.h"
#include "interaction/CameraData.h"
#include "interaction/DragSession.h"
#include "interaction/Hotspot.h"
#include "interaction/ICrossPlatformInput.h"
#include "interaction/InteractionVocabulary.h"
#include "interaction/Pickable.h"
#include "interaction/PickableDrawOrder.h"

namespace Quor::Framework {

// Turns the pointer into interactions. Once per frame, after every other per-frame update (in
// LateUpdate), it reads the pointer through ICrossPlatformInput, finds the collider under it
// through its cameras in priority order, and taps the hotspot there (sending its events) or starts
// dragging the pickable there; the drag itself and the pickables' draw order are the work of the
// DragSession and the PickableDrawOrder it owns. It also keeps the interaction states scene logic
// asks for: locked (no new press), disabled (nothing, and the user interface ignores the pointer
// too), stopped (paused).
class InteractionController : public Singleton<InteractionController> {
    QUOR_OBJECT(InteractionController, Singleton<InteractionController>)

public:
    InteractionController();
    ~InteractionController() override;

    // Orders colliders nearest first: the smaller world z of their objects.
    struct ZComparer {
        bool operator()(const engine::Collider2D* a, const engine::Collider2D* b) const;
    };

    // [SECTION] State scene logic reads and requests
    // The object being dragged, or none when no drag is in progress.
    engine::Handle<engine::SceneObject> CurrentPickable() const { return _drag.DraggedObject(); }
    // The pointer in world space, through the camera that last converted it for a pick.
    engine::Vector3 CurrentCursorWorldPos() const { return _currentCursorWorldPos; }
    bool Stopped() const { return _stopped; }
    void SetStopped(bool stopped) { _stopped = stopped; }
    bool Locked() const { return _locked; }
    // Unlocking with the pointer up drops what is dragged.
    void SetLocked(bool locked);
    bool Disabled() const { return _disabled; }
    // Disabling drops what is dragged and turns the user interface's pointer receivers off.
    void SetDisabled(bool disabled);
    const std::string& MouseOverlapSound() const { return _mouseOverlapSound; }
    void ToggleLockCursor() { SetLocked(!_locked); }
    void ToggleDisableCursor() { SetDisabled(!_disabled); }

    // The pointer appearance: only Unavailable shows, as the "disabled" object.
    void SetCursor(MouseStates state);
    // The appearance last asked for through SetCursor.
    MouseStates RequestedCursor() const { return _requestedCursor; }
    void SetCursorState(CursorState state);
    CursorState GetCursorState() const { return _curState; }
    // Whether the last pickable pressed (it stays recorded after its drop) is on `obj`.
    bool CheckIfGaoIsPicked(engine::Handle<engine::SceneObject> obj) const;
    // The first camera entry for `cam` gets its blocker flag; nothing changes without one.
    void SetBlockerCamera(engine::Handle<engine::Camera> cam, bool state);

    // [SECTION] Drop
    // Ends the drag in progress, if any: the highlight goes off, the pickable is pushed back inside the
    // view and its body given back to physics. `triggered` means a hotspot took the drop, so the
    // pickable's own after-drop step (its drop event, its way back) does not run.
    void Drop(bool triggered) { _drag.Drop(triggered); }
    void Reset() { Drop(false); }
    // The drag update of an event-only drag: nothing moves; it drops on release.
    void UpdateDragEventsOnly() { _drag.UpdateDragEventsOnly(); }
    // The dragged pickable's highlight on or off.
    void SetActiveDistorsion(bool state) { _drag.SetActiveDistorsion(state); }
    void SetDistorsionOnPickable() {}

    // [SECTION] Draw order of pickables
    // Registers a pickable's renderer and brings it in front of every pickable so far.
    void AddToOrderList(engine::Handle<engine::SpriteRenderer> renderer) { _drawOrder.AddToOrderList(renderer); }
    // Renderers stay registered: a pickable enabled again takes the next number anyway.
    void RemoveFromOrderList(engine::Handle<engine::SpriteRenderer> /*renderer*/) {}
    void MovePickableToFront(engine::Handle<Pickable> pickable) { _drawOrder.MovePickableToFront(pickable); }
    // The number the next renderer brought to the front receives.
    int OrderMax() const { return _drawOrder.OrderMax(); }
    std::size_t OrderListSize() const { return _drawOrder.OrderListSize(); }

    // The radius of a finger's picking circle in world units, from the screen's diagonal: maxRadius at
    // or below minDiagonalLength inches, minRadius at or above maxDiagonalLength, linear between.
    float GetCursorWidthFromScreenInfo() const;
    float CursorRadius() const { return _cursorRadius; }
    const std::vector<engine::Handle<engine::SpriteRenderer>>& Navigables() const { return _navigables; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // [SECTION] Authored settings
    std::vector<engine::Handle<CameraData>> _camerasData;
    engine::LayerMask _pickableSceneLayer;
    engine::LayerMask _interactableSceneLayer;
    engine::LayerMask _pickableFrontLayer;
    engine::LayerMask _interactableFrontLayer;
    float _heightOffsetRatio = 0.5f;
    std::string _mouseOverlapSound;
    std::string _clickSound;
    std::string _dragSound = "Drag";
    engine::Handle<engine::SpriteRenderer> _replacementDragCursor;
    engine::Handle<engine::Animator> _blackBandsAnimation;
    // Image names; carried for scene data.
    std::vector<std::string> _cursors;
    engine::Handle<engine::SceneObject> _disableMobileGao;
    engine::Handle<engine::TextLabel> _debugTextUI;
    // The pause button's group; faded with the black bands.
    engine::Handle<engine::UIGroup> _pauseButtonCG;
    int _defaultFrontPickableLayer = 0;
    float minDiagonalLength = 3.0f;
    float maxDiagonalLength = 10.0f;
    float minRadius = 0.05f;
    float maxRadius = 0.3f;

private:
    // The drag's steps read the pointer, the cameras, the settings and the sounds below.
    friend class DragSession;

    // [SECTION] Picking
    // The collider to interact with under the pointer, or null; `rayOrigin` is the pointer's world
    // position through the camera that found it.
    engine::Collider2D* GetRaycastHit(engine::Vector3 mousePos, engine::Vector3& rayOrigin);
    bool CheckIfColliderCenterIsInsideScreenX(const engine::Collider2D& collider) const;
    void OnPress();
    // The camera of the entry whose picking query last found something (or the drag moved to).
    engine::Camera* CurrentCamera() const;

    // [SECTION] Navigables and black bands
    void SetNavigableList();
    void DisableVisibleNavigables();
    void EnableVisibleNavigables();
    void FadePauseButton(float alpha);
    void ShowBlackBands(bool show);

    // [SECTION] Platform services
    void SetUIRaycastersEnabled(bool enabled);
    void PlaySound(const std::string& group) const;

    std::unique_ptr<ICrossPlatformInput> _activeInput;
    engine::Handle<Hotspot> _currentHotspot;
    engine::Handle<Hotspot> _lastTriggeredHotspot;
    bool _locked = false;
    bool _disabled = false;
    bool _stopped = false;
    MouseStates _mouseState = MouseStates::Idle;
    CursorState _curState = CursorState::Default;
    int _currentCursorId = 1;
    engine::LayerMask _pickableLayers;
    engine::LayerMask _interactableLayers;
    engine::LayerMask _fullLayers;
    // The picking query's own buffer, made once: the pointers are only read in the frame they are written.
    std::array<engine::Collider2D*, 10> _pickResults{};
    int _animationBoolId = 0;
    std::vector<engine::Handle<engine::SpriteRenderer>> _navigables;
    engine::Handle<CameraData> _currentCameraData;
    engine::Vector2 _camHalfSize;
    float _cursorRadius = 0.01f;
    ZComparer zComparer;
    std::vector<engine::Handle<engine::UIRaycaster>> _uiRaycasters;
    engine::Vector3 _currentCursorWorldPos;
    MouseStates _requestedCursor = MouseStates::Idle;
    // Declared before the drag, which keeps a reference to it.
    PickableDrawOrder _drawOrder;
    DragSession _drag{*this, _drawOrder};
};

} // namespace Quor::Framework
