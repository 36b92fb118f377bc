/*
 * Runs the frame loop that turns one pointer into taps and drags, and keeps the states that hold
 * it back. Awake builds what the rest relies on: the input source, the picking radius, the layer
 * masks and the lists of raycasters and navigation sprites. LateUpdate gives the frame to a
 * running drag or reads press, hold and release; a press goes through GetRaycastHit to a drag or
 * to a hotspot's event. _currentHotspot and _lastTriggeredHotspot carry a tap from frame to frame.
 * SetCursorState builds on SetLocked and SetDisabled and adds the black bands, pause button and
 * navigation sprites.
 */
#include "interaction/InteractionController.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioManager.h"
#include "engine/overlay/DevOverlay.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Cursor.h"
#include "engine/tween/Tweens.h"
#include "interaction/ColliderDepth.h"
#include "interaction/MobileInput.h"
#include "interaction/StandaloneInput.h"
#include "utilities/Tools.h"

namespace Quor::Framework {

QUOR_REGISTER(InteractionController)
{
    type.Field("_camerasData", &InteractionController::_camerasData)
        .Field("_pickableSceneLayer", &InteractionController::_pickableSceneLayer)
        .Field("_interactableSceneLayer", &InteractionController::_interactableSceneLayer)
        .Field("_pickableFrontLayer", &InteractionController::_pickableFrontLayer)
        .Field("_interactableFrontLayer", &InteractionController::_interactableFrontLayer)
        .Field("_heightOffsetRatio", &InteractionController::_heightOffsetRatio)
        .Field("_mouseOverlapSound", &InteractionController::_mouseOverlapSound)
        .Field("_clickSound", &InteractionController::_clickSound)
        .Field("_dragSound", &InteractionController::_dragSound)
        .Field("_replacementDragCursor", &InteractionController::_replacementDragCursor)
        .Field("_blackBandsAnimation", &InteractionController::_blackBandsAnimation)
        .Field("_cursors", &InteractionController::_cursors)
        .Field("_disableMobileGao", &InteractionController::_disableMobileGao)
        .Field("_debugTextUI", &InteractionController::_debugTextUI)
        .Field("_pauseButtonCG", &InteractionController::_pauseButtonCG)
        .Field("_defaultFrontPickableLayer", &InteractionController::_defaultFrontPickableLayer)
        .Field("_hotspotHints", &InteractionController::_hotspotHints)
        .Field("minDiagonalLength", &InteractionController::minDiagonalLength)
        .Field("maxDiagonalLength", &InteractionController::maxDiagonalLength)
        .Field("minRadius", &InteractionController::minRadius)
        .Field("maxRadius", &InteractionController::maxRadius);
    type.Method("CurrentPickable", &InteractionController::CurrentPickable)
        .Method("CurrentCursorWorldPos", &InteractionController::CurrentCursorWorldPos)
        .Method("Stopped", &InteractionController::Stopped)
        .Method("SetStopped", &InteractionController::SetStopped)
        .Method("Locked", &InteractionController::Locked)
        .Method("SetLocked", &InteractionController::SetLocked)
        .Method("Disabled", &InteractionController::Disabled)
        .Method("SetDisabled", &InteractionController::SetDisabled)
        .Method("MouseOverlapSound", &InteractionController::MouseOverlapSound)
        .Method("ToggleLockCursor", &InteractionController::ToggleLockCursor)
        .Method("ToggleDisableCursor", &InteractionController::ToggleDisableCursor)
        .Method("SetCursor", &InteractionController::SetCursor)
        .Method("SetCursorState", &InteractionController::SetCursorState)
        .Method("GetCursorState", &InteractionController::GetCursorState)
        .Method("RequestedCursor", &InteractionController::RequestedCursor)
        .Method("CheckIfGaoIsPicked", &InteractionController::CheckIfGaoIsPicked)
        .Method("SetBlockerCamera", &InteractionController::SetBlockerCamera)
        .Method("Drop", &InteractionController::Drop)
        .Method("Reset", &InteractionController::Reset)
        .Method("UpdateDragEventsOnly", &InteractionController::UpdateDragEventsOnly)
        .Method("SetActiveDistorsion", &InteractionController::SetActiveDistorsion)
        .Method("SetDistorsionOnPickable", &InteractionController::SetDistorsionOnPickable)
        .Method("AddToOrderList", &InteractionController::AddToOrderList)
        .Method("RemoveFromOrderList", &InteractionController::RemoveFromOrderList)
        .Method("MovePickableToFront", &InteractionController::MovePickableToFront);
}

namespace {
// Looks only on the collider's own object, and a disabled pickable counts as none, so it gets no
// preference when GetRaycastHit settles a tie in depth.
bool CarriesEnabledPickable(const engine::Collider2D& collider)
{
    const Pickable* pickable = collider.GetSceneObject().GetComponent<Pickable>();
    return pickable && pickable->Enabled();
}
} // namespace

// A strict comparison, as std::sort requires. Colliders of equal depth come out in no particular
// order, which is why GetRaycastHit looks through the ties itself.
bool InteractionController::ZComparer::operator()(const engine::Collider2D* a, const engine::Collider2D* b) const
{
    return DepthOf(*a) < DepthOf(*b);
}

InteractionController::InteractionController() = default;
InteractionController::~InteractionController() = default;

// [SECTION] Set-up

void InteractionController::Awake()
{
    // The first entry stands in until a pick finds something, so CurrentCamera has an entry to use
    // from the start.
    _currentCameraData = _camerasData.empty() ? engine::Handle<CameraData>() : _camerasData.front();
    _uiRaycasters.clear();
    // Only raycasters enabled now are listed, so SetDisabled(false) later does not switch on one
    // that was already off at this point.
    for (engine::UIRaycaster* raycaster : engine::World::Current().FindComponents<engine::UIRaycaster>())
        if (raycaster->Enabled())
            _uiRaycasters.emplace_back(raycaster);
    if (engine::World::Current().App().IsMobilePlatform()) {
        _cursorRadius = GetCursorWidthFromScreenInfo();
        _activeInput = std::make_unique<MobileInput>();
    } else {
        _cursorRadius = 0.01f;
        _activeInput = std::make_unique<StandaloneInput>();
    }
    // GetRaycastHit queries with allLayers, and OnPress tells a pickable from a hotspot by
    // _pickableLayers, the union over the entries; both must be filled before the first press.
    for (const auto& handle : _camerasData)
        if (CameraData* data = handle.Get()) {
            data->allLayers = data->pickableLayer | data->interactableLayer;
            _pickableLayers = _pickableLayers | data->pickableLayer;
        }
    _animationBoolId = engine::Animator::StringToHash("Show");
    SetNavigableList();
    SetCursor(MouseStates::Idle);
}

void InteractionController::Start()
{
    if (auto* inspector = engine::World::Current().FindSystem<engine::DevOverlay>())
        inspector->SetHotspotHintsAllowed(_hotspotHints);
    // Half the width and height of the main camera's view, taken once: an orthographic size of 5
    // with an aspect of 1.6 gives (8, 5). A later zoom does not change the bounds tested on a
    // press.
    if (const engine::Camera* main = engine::Camera::Main())
        _camHalfSize = {main->OrthographicSize() * main->Aspect(), main->OrthographicSize()};
}

float InteractionController::GetCursorWidthFromScreenInfo() const
{
    // Without a game manager the diagonal is read where the game manager would read it.
    const GameManager* manager = GameManager::Instance();
    const float inches = manager ? manager->ScreenInches() : Tools::DeviceDiagonalSizeInInches();
    // Equal lengths make a step at that size instead of a division by zero.
    if (!(maxDiagonalLength > minDiagonalLength))
        return inches <= minDiagonalLength ? maxRadius : minRadius;
    // With the default settings a 6.5 inch screen lies halfway between 3 and 10, so the radius is
    // halfway between 0.3 and 0.05, which is 0.175. Smaller screens get the larger circle.
    return engine::Lerp(maxRadius, minRadius, (inches - minDiagonalLength) / (maxDiagonalLength - minDiagonalLength));
}

// [SECTION] The frame loop

void InteractionController::OnDestroy()
{
    // The system cursor outlives this object, so it is restored here whether or not a drag is
    // running.
    _drag.RestoreSystemCursor();
    Singleton<InteractionController>::OnDestroy();
}

void InteractionController::LateUpdate()
{
    engine::Cursor::SetLockState(engine::CursorLockMode::Confined);
    // Both states also hold back a running drag, but stopping leaves it in place to go on later,
    // while SetDisabled has already dropped it.
    if (_stopped || _disabled)
        return;
    // Tested before _locked, so a lock set in mid-drag lets that drag run to its end and only
    // keeps new presses out.
    if (_drag.IsDragging()) {
        _drag.Update();
        return;
    }
    if (_locked)
        return;
    if (_activeInput->GetMouseButtonDown(0)) {
        OnPress();
    } else if (_activeInput->GetMouseButton(0)) {
        // The tapped hotspot is forgotten as soon as the event is sent, so leaving it is reported
        // once however long the pointer stays down, and the later release sends nothing.
        Hotspot* tapped = _lastTriggeredHotspot.Get();
        if (tapped && _currentHotspot.Get() != tapped) {
            tapped->SendNoMoreOverEvent();
            _lastTriggeredHotspot = {};
        }
    } else if (_activeInput->GetMouseButtonUp(0)) {
        Hotspot* tapped = _lastTriggeredHotspot.Get();
        if (tapped && _currentHotspot.Get() == tapped) {
            tapped->SendReleaseOverEvent();
            _lastTriggeredHotspot = {};
        }
    }
}

void InteractionController::OnPress()
{
    engine::Vector3 rayOrigin;
    engine::Collider2D* hit = GetRaycastHit(_activeInput->Position(), rayOrigin);
    // GetRaycastHit has to come first: it selects the camera that the second test measures
    // against.
    if (!hit || !CheckIfColliderCenterIsInsideScreenX(*hit))
        return;
    // While time stands still the click is silent, but the press itself still counts.
    if (engine::World::Current().GetTime().timeScale > 0.0f)
        PlaySound(_clickSound);
    // The object's layer decides here, not its components: on a pickable layer the press goes to
    // the drag and the hotspot fields keep their values.
    if (_pickableLayers.Contains(hit->GetSceneObject().Layer())) {
        _drag.StartDrag(*hit, rayOrigin);
        return;
    }
    Hotspot* hotspot = hit->GetSceneObject().GetComponent<Hotspot>();
    // Set even when the hotspot is disabled or has no event, and null when the collider carries no
    // hotspot. The tap is remembered only if an event is sent, so LateUpdate sends no leave or
    // release event for a hotspot that was never activated.
    _currentHotspot = hotspot;
    if (hotspot && hotspot->Enabled() && !hotspot->DirectActivationEvent().empty()) {
        _lastTriggeredHotspot = hotspot;
        hotspot->SendDirectActivationEvent();
    }
}

// [SECTION] Picking

engine::Collider2D* InteractionController::GetRaycastHit(engine::Vector3 /*mousePos*/, engine::Vector3& rayOrigin)
{
    auto& physics = engine::World::Current().GetSystem<engine::Physics2D>();
    const engine::Vector3 screen = _activeInput->Position();
    // List order is the priority: the first camera with a collider in the circle wins, even if a
    // later one shows something nearer. A camera whose viewport does not hold the pointer is
    // skipped before its isBlocker flag is read, so it blocks nothing there.
    for (const auto& handle : _camerasData) {
        CameraData* data = handle.Get();
        const engine::Camera* camera = data ? data->camera.Get() : nullptr;
        // A pointer off the camera's viewport (on a letterbox band) touches nothing the camera shows.
        if (!camera || !camera->ContainsScreenPoint(screen))
            continue;
        // Written for each camera tried, hit or not, so after a miss it holds the position through
        // the last camera converted, while _currentCameraData changes only on a hit.
        _currentCursorWorldPos = camera->ScreenToWorldPoint(screen);
        const int count = physics.OverlapCircle(_currentCursorWorldPos.XY(), _cursorRadius, std::span(_pickResults),
                                                data->allLayers);
        if (count > 0) {
            const auto found = std::span(_pickResults).first(static_cast<std::size_t>(count));
            std::sort(found.begin(), found.end(), zComparer);
            engine::Collider2D* result = found.front();
            const float depth = DepthOf(*result);
            // Among colliders at the front depth an enabled pickable beats a hotspot. With a
            // hotspot and a pickable both at 1 and another pickable at 2, the pickable at 1 is
            // returned; the sort lets the loop stop at the first different depth.
            for (engine::Collider2D* collider : found) {
                if (!Approximately(DepthOf(*collider), depth))
                    break;
                if (CarriesEnabledPickable(*collider)) {
                    result = collider;
                    break;
                }
            }
            _currentCameraData = handle;
            rayOrigin = _currentCursorWorldPos;
            return result;
        }
        // Nothing was found through this camera, and a blocker keeps the pointer from reaching the
        // entries after it.
        if (data->isBlocker)
            break;
    }
    rayOrigin = {};
    return nullptr;
}

bool InteractionController::CheckIfColliderCenterIsInsideScreenX(const engine::Collider2D& collider) const
{
    const engine::Camera* camera = CurrentCamera();
    if (!camera)
        return false;
    // Measures the object's position, not the collider's shape, and leaves out the edges. With the
    // camera at x = 2 and a half width of 8, objects strictly between -6 and 10 pass, so one
    // peeking in from outside cannot be pressed.
    const float c = camera->GetSceneObject().Position().x;
    const float x = collider.GetSceneObject().Position().x;
    return c - _camHalfSize.x < x && x < c + _camHalfSize.x;
}

engine::Camera* InteractionController::CurrentCamera() const
{
    // Null when the entry or its camera no longer exists, so callers must test the result.
    const CameraData* data = _currentCameraData.Get();
    return data ? data->camera.Get() : nullptr;
}

// [SECTION] Interaction states

void InteractionController::SetCursor(MouseStates state)
{
    _requestedCursor = state;
    if (engine::SceneObject* disabledMark = _disableMobileGao.Get())
        disabledMark->SetActive(state == MouseStates::Unavailable);
}

void InteractionController::SetCursorState(CursorState state)
{
    // A value without a registered name is logged as its number.
    const std::string* name = engine::EnumInfoOf<CursorState>().NameOf(static_cast<int>(state));
    engine::Log::Info("Cursor State : " + (name ? *name : std::to_string(static_cast<int>(state))));
    switch (state) {
    // Ignored while disabled; only Default leads out of that state. Unlocked is a request, not a
    // resting state: what gets stored is Default.
    case CursorState::Unlocked:
        if (_disabled)
            return;
        if (_locked)
            SetLocked(false);
        _curState = CursorState::Default;
        return;
    case CursorState::Locked:
        if (_disabled)
            return;
        _locked = true;
        _curState = CursorState::Locked;
        return;
    case CursorState::Default:
        // Has to run before _curState is overwritten, since the old value tells whether the bands
        // were brought in by the Unavailable case.
        if (_curState == CursorState::Unavailable && _blackBandsAnimation) {
            FadePauseButton(1.0f);
            ShowBlackBands(false);
            EnableVisibleNavigables();
        }
        if (_disabled)
            SetDisabled(false);
        else if (_locked)
            SetLocked(false);
        _curState = CursorState::Default;
        return;
    case CursorState::Unavailable:
    // A value outside the enumeration is handled as Unavailable, so it disables interaction.
    default:
        // Asking for Unavailable again does not repeat the fade, the bands or the hiding of
        // sprites.
        if (_blackBandsAnimation && _curState != CursorState::Unavailable) {
            FadePauseButton(0.0f);
            ShowBlackBands(true);
            DisableVisibleNavigables();
        }
        // Cleared directly rather than through SetLocked, because SetDisabled drops the drag in
        // any case, even with the pointer held.
        _locked = false;
        SetDisabled(true);
        _curState = CursorState::Unavailable;
        return;
    }
}

void InteractionController::SetLocked(bool locked)
{
    if (_locked && !locked) {
        // With the pointer still down the drag goes on and ends with its own release. Before Awake
        // there is no input to ask, which counts as pointer up.
        if (!_activeInput || !_activeInput->GetMouseButton(0))
            Drop(false);
        if (_disabled)
            SetCursor(MouseStates::Unavailable);
    }
    _locked = locked;
}

// Leaves _curState, the black bands and the navigation sprites alone; those change only through
// SetCursorState.
void InteractionController::SetDisabled(bool disabled)
{
    _disabled = disabled;
    if (disabled) {
        // False means no hotspot took the drop, so the pickable goes through its own after-drop
        // step.
        Drop(false);
        SetUIRaycastersEnabled(false);
        SetCursor(MouseStates::Unavailable);
    } else {
        SetUIRaycastersEnabled(true);
        SetCursor(MouseStates::Idle);
    }
}

bool InteractionController::CheckIfGaoIsPicked(engine::Handle<engine::SceneObject> obj) const
{
    const Pickable* pickable = _drag.LastPressedPickable().Get();
    // An empty handle gives false, since it never equals the address of a living object.
    return pickable && obj.Get() == &pickable->GetSceneObject();
}

void InteractionController::SetBlockerCamera(engine::Handle<engine::Camera> cam, bool state)
{
    for (const auto& handle : _camerasData)
        if (CameraData* data = handle.Get(); data && data->camera == cam) {
            data->isBlocker = state;
            return;
        }
}

// [SECTION] Navigables and black bands

void InteractionController::SetNavigableList()
{
    // Rebuilt from nothing: hotspots whose object is tagged Navigation and has a sprite renderer
    // beside them. Awake is the caller here, so hotspots created later are not in the list.
    _navigables.clear();
    for (Hotspot* hotspot : engine::World::Current().FindComponents<Hotspot>(engine::SearchScope::LoadedScenes, true))
        if (hotspot->GetSceneObject().CompareTag("Navigation"))
            if (engine::SpriteRenderer* renderer = hotspot->GetComponent<engine::SpriteRenderer>())
                _navigables.emplace_back(renderer);
}

void InteractionController::DisableVisibleNavigables()
{
    // Only sprites in view are switched off; the others keep their renderer enabled.
    for (const auto& handle : _navigables)
        if (engine::SpriteRenderer* renderer = handle.Get(); renderer && renderer->IsVisible())
            renderer->SetEnabled(false);
}

void InteractionController::EnableVisibleNavigables()
{
    // A disabled renderer cannot be visible, so this tests Enabled instead, and it switches on
    // each listed renderer that is off, whatever turned it off.
    for (const auto& handle : _navigables)
        if (engine::SpriteRenderer* renderer = handle.Get(); renderer && !renderer->Enabled())
            renderer->SetEnabled(true);
}

void InteractionController::FadePauseButton(float alpha)
{
    if (engine::UIGroup* group = _pauseButtonCG.Get())
        engine::World::Current().GetSystem<engine::Tweens>().Fade(*group, alpha, 0.3f);
}

void InteractionController::ShowBlackBands(bool show)
{
    // The id is hashed from "Show" in Awake, so the animator needs a bool parameter of that name.
    if (engine::Animator* bands = _blackBandsAnimation.Get())
        bands->SetBool(_animationBoolId, show);
}

// [SECTION] Platform services

void InteractionController::SetUIRaycastersEnabled(bool enabled)
{
    // A raycaster destroyed since Awake leaves an empty handle, which is passed over.
    for (const auto& handle : _uiRaycasters)
        if (engine::UIRaycaster* raycaster = handle.Get())
            raycaster->SetEnabled(enabled);
}

void InteractionController::PlaySound(const std::string& group) const
{
    // An unset sound plays nothing, rather than asking the audio for a group without a name.
    if (!group.empty())
        engine::World::Current().GetSystem<engine::AudioManager>().PlaySound(group);
}

} // namespace Quor::Framework
