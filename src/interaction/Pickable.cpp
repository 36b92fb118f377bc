/*
 * Carries out a pickable's own part in dragging, highlighting, draw ordering and landing.
 * OnCreated caches the components that the later callbacks and the controller's queries read
 * through handles, so it has to run before them. A drag is a pair of calls: OnBeginDrag stores the
 * position in _preDragPosition, and OnAfterDrop sends the object back there when it is set to
 * return. Landing works apart from dragging: FixedUpdate records the vertical velocity and
 * OnCollisionEnter2D judges the impact by it.
 */
#include "interaction/Pickable.h"

#include <cmath>

#include "effects/ShakePostEffectController.h"
#include "engine/World.h"
#include "engine/audio/AudioManager.h"
#include "engine/physics/Collision2D.h"
#include "engine/tween/Tweens.h"
#include "interaction/InteractionController.h"

namespace Quor::Framework {

QUOR_REGISTER(Pickable)
{
    type.Field("_highlightSprite", &Pickable::_highlightSprite)
        .Field("_canTrigger", &Pickable::_canTrigger)
        .Field("_dropWhenCursorNoMoreOver", &Pickable::_dropWhenCursorNoMoreOver)
        .Field("_specificTriggercollider", &Pickable::_specificTriggercollider)
        .Field("_motionMode", &Pickable::_motionMode)
        .Field("_constraint", &Pickable::_constraint)
        .Field("_minDummy", &Pickable::_minDummy)
        .Field("_maxDummy", &Pickable::_maxDummy)
        .Field("_useAngleLimitation", &Pickable::_useAngleLimitation)
        .Field("_minBoundAngle", &Pickable::_minBoundAngle)
        .Field("_maxBoundAngle", &Pickable::_maxBoundAngle)
        .Field("_snapToCursor", &Pickable::_snapToCursor)
        .Field("_snapSpeed", &Pickable::_snapSpeed)
        .Field("_lockedSnap", &Pickable::_lockedSnap)
        .Field("_boxOverlapCollider", &Pickable::_boxOverlapCollider)
        .Field("_useColliderRotation", &Pickable::_useColliderRotation)
        .Field("_restorePosOnDrop", &Pickable::_restorePosOnDrop)
        .Field("_restorePosVelocity", &Pickable::_restorePosVelocity)
        .Field("_restoreKinematicOnDrop", &Pickable::_restoreKinematicOnDrop)
        .Field("_collisionSoundName", &Pickable::_collisionSoundName)
        .Field("_shakePreset", &Pickable::_shakePreset)
        .Field("_fsmController", &Pickable::_fsmController)
        .Field("_pickEvent", &Pickable::_pickEvent)
        .Field("_dropEvent", &Pickable::_dropEvent)
        .Field("_ignoreReordering", &Pickable::_ignoreReordering)
        .Field("_mobileScaleCoeff", &Pickable::_mobileScaleCoeff);
    // These names are strings, so renaming a C++ method leaves the registered name as it is; both
    // spellings of "Hightlight" have to stay in step with whatever data uses them.
    type.Method("HightlightSprite", &Pickable::HightlightSprite)
        .Method("SetHightlightSprite", &Pickable::SetHightlightSprite)
        .Method("CanTrigger", &Pickable::CanTrigger)
        .Method("DropWhenCursorNoMoreOver", &Pickable::DropWhenCursorNoMoreOver)
        .Method("RestoreKinematicOnDrop", &Pickable::RestoreKinematicOnDrop)
        .Method("Constraint", &Pickable::Constraint)
        .Method("UseAngleLimitation", &Pickable::UseAngleLimitation)
        .Method("MinBoundAngle", &Pickable::MinBoundAngle)
        .Method("MaxBoundAngle", &Pickable::MaxBoundAngle)
        .Method("IgnoreOrderingAndClamping", &Pickable::IgnoreOrderingAndClamping)
        .Method("DragMode", &Pickable::DragMode)
        .Method("SnapToCursor", &Pickable::SnapToCursor)
        .Method("SnapSpeed", &Pickable::SnapSpeed)
        .Method("LockedSnap", &Pickable::LockedSnap)
        .Method("UseColliderRotation", &Pickable::UseColliderRotation)
        .Method("SetHighlight", &Pickable::SetHighlight)
        .Method("CachedCollider", &Pickable::CachedCollider)
        .Method("SetCachedCollider", &Pickable::SetCachedCollider)
        .Method("CachedRenderer", &Pickable::CachedRenderer)
        .Method("CachedBody", &Pickable::CachedBody)
        .Method("CachedTriggerCollider", &Pickable::CachedTriggerCollider)
        .Method("minDummy", &Pickable::minDummy)
        .Method("maxDummy", &Pickable::maxDummy)
        .Method("ActiveCollider", &Pickable::ActiveCollider)
        // A sprite is no value a variable holds, so scene data gives it as a sprite asset.
        .Method("SetDefaultSprite", [](Pickable& pickable, engine::Handle<engine::SpriteAsset> sprite) {
            pickable.SetDefaultSprite(sprite ? sprite->GetSprite() : engine::Sprite{});
        });
}

// [SECTION] Lifecycle

void Pickable::Awake() { OnCreated(); }

// Components the object lacks leave their handles empty, and each user below checks for that. The
// default sprite is taken from the renderer at this moment; a sprite put on the renderer later by
// other means does not become the default.
void Pickable::OnCreated()
{
    engine::SceneObject& object = GetSceneObject();
    _cachedRenderer = object.GetComponent<engine::SpriteRenderer>();
    _cachedBody = object.GetComponent<engine::Rigidbody2D>();
    _cachedCollider = object.GetComponent<engine::Collider2D>();
    _cachedTransform = Owner();
    if (engine::SpriteRenderer* renderer = _cachedRenderer.Get())
        _defaultSprite = renderer->GetSprite();
}

// The overlap box is measured once, here. Moving or resizing it afterwards does not change the
// stored definition.
void Pickable::Start()
{
    _started = true;
    UpdateOverlapDefinition();
}

// Relies on OnCreated having cached the renderer: without one, or without a controller, the
// pickable is not entered in the draw order.
void Pickable::OnEnable()
{
    if (_cachedRenderer && !_ignoreReordering)
        if (InteractionController* controller = InteractionController::Instance())
            controller->AddToOrderList(_cachedRenderer);
}

void Pickable::OnDisable()
{
    // Only an object that has gone inactive leaves the order list. Switching off just this
    // component on an active object returns here and keeps the renderer's entry.
    if (GetSceneObject().ActiveInHierarchy() || _ignoreReordering)
        return;
    if (InteractionController* controller = InteractionController::Instance())
        controller->RemoveFromOrderList(_cachedRenderer);
}

// Stores the velocity for OnCollisionEnter2D, which thus judges the fall by the last sampled step
// and not by what the body reports during the collision callback, when the impact may already have
// changed it.
void Pickable::FixedUpdate()
{
    if (const engine::Rigidbody2D* body = _cachedBody.Get())
        _rgVelocity = body->Velocity().y;
}

// Up is positive, so a sampled velocity of -3 thuds, while -1, -0.5 or an upward 2 does not. The
// negated comparison also turns away a velocity that is not a number. Sound and shake are
// independent: an empty sound name still lets the screen shake.
void Pickable::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    const engine::Collider2D* other = collision.collider.Get();
    // Falling faster than one world unit per second.
    if (!other || !other->GetSceneObject().CompareTag("Ground") || !(_rgVelocity < -1.0f))
        return;
    if (!_collisionSoundName.empty())
        engine::World::Current().GetSystem<engine::AudioManager>().PlaySound(_collisionSoundName);
    if (ShakePostEffectController* shake = ShakePostEffectController::Instance())
        shake->Shake(_shakePreset);
}

// [SECTION] Sprites and colliders

engine::Sprite Pickable::DefaultSprite() const
{
    // The stored sprite wins. Without one the renderer's present sprite stands in, looked up on
    // the object when the cache is empty, as it is before OnCreated; this const method does not
    // keep what it finds.
    if (_defaultSprite)
        return _defaultSprite;
    engine::SpriteRenderer* renderer = _cachedRenderer.Get();
    if (!renderer)
        renderer = GetSceneObject().GetComponent<engine::SpriteRenderer>();
    return renderer ? renderer->GetSprite() : engine::Sprite();
}

// Replaces what is on screen at once, even a highlight. It also works before OnCreated has run:
// the renderer is found and given the sprite here, so OnCreated later reads that same sprite back
// as the default.
void Pickable::SetDefaultSprite(engine::Sprite sprite)
{
    // The copy has to come before the move below, which may leave `sprite` empty.
    _defaultSprite = sprite;
    if (!_cachedRenderer)
        _cachedRenderer = GetSceneObject().GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* renderer = _cachedRenderer.Get())
        renderer->SetSprite(std::move(sprite));
}

void Pickable::SetHighlight(bool val)
{
    engine::SpriteRenderer* renderer = _cachedRenderer.Get();
    if (!renderer)
        return;
    if (!val) {
        renderer->SetSprite(_defaultSprite);
        return;
    }
    // Without a highlight sprite the renderer keeps the sprite it already shows.
    if (engine::SpriteAsset* highlight = _highlightSprite.Get())
        renderer->SetSprite(highlight->GetSprite());
}

// The collider set for triggering takes precedence; when it is unset or destroyed, the object's
// own cached collider serves instead.
engine::Collider2D* Pickable::CachedTriggerCollider() const
{
    if (engine::Collider2D* specific = _specificTriggercollider.Get())
        return specific;
    return _cachedCollider.Get();
}

// Searches afresh on each call, so it follows colliders being switched on and off, whereas
// CachedCollider returns its collider even while that is disabled.
engine::Collider2D* Pickable::ActiveCollider() const
{
    for (engine::Collider2D* collider : GetSceneObject().GetComponentsInChildren<engine::Collider2D>())
        if (collider->Enabled())
            return collider;
    return nullptr;
}

// Ends the return started in OnAfterDrop, which switched the same collider off.
void Pickable::EnableCollider()
{
    if (engine::Collider2D* collider = _cachedCollider.Get())
        collider->SetEnabled(true);
}

void Pickable::UpdateOverlapDefinition()
{
    const engine::BoxCollider2D* box = _boxOverlapCollider.Get();
    if (!box)
        return;
    const engine::SceneObject& boxObject = box->GetSceneObject();
    BoxOverlapDefinition definition;
    // Local position plus offset puts the centre in the space of the box object's parent: a box
    // object at (2, 1) with offset (0.5, 0) gives (2.5, 1).
    definition.center = boxObject.LocalPosition().XY() + box->Offset();
    definition.size = box->Size();
    definition.angle = boxObject.LocalZAngle();
    _boxOverlapDefinition = definition;
}

// [SECTION] Drag and drop

void Pickable::OnBeginDrag()
{
    // This has to come first: a return still running from the previous drop would keep moving the
    // object against the drag.
    engine::World::Current().GetSystem<engine::Tweens>().StopAll(GetSceneObject());
    if (engine::StateMachine* fsm = _fsmController.Get(); fsm && !_pickEvent.empty())
        fsm->SendEvent(_pickEvent);
    // The return target is wherever the object is now, not where it first stood. Caught at x = 4
    // on its way back to x = 0, it will next return to 4.
    if (_restorePosOnDrop)
        _preDragPosition = GetSceneObject().Position();
}

// Takes one of three ways: drop event only, a timed return, or an immediate jump. Each sends the
// drop event exactly once.
void Pickable::OnAfterDrop(InteractableObject* /*interactableObj*/)
{
    if (!_restorePosOnDrop) {
        SendDropEvent();
        return;
    }
    // A speed that is not a number counts as a positive one, as a comparison "not greater" would not.
    if (!(_restorePosVelocity <= 0.0f)) {
        // In a timed return the event goes out as the move starts, while the object is still where
        // it was dropped.
        SendDropEvent();
        // The collider stays off during the journey, and the completion callback turns it on
        // again. At speed 2, a return over 6 units keeps it off for about 3 seconds.
        if (engine::Collider2D* collider = _cachedCollider.Get())
            collider->SetEnabled(false);
        // The move can outlast the pickable, so the callback holds a handle, which reads as null
        // once the object is destroyed, where a captured `this` would dangle.
        engine::Handle<Pickable> self(this);
        engine::World::Current()
            .GetSystem<engine::Tweens>()
            .MoveAtSpeed(GetSceneObject(), _preDragPosition, _restorePosVelocity)
            .SetEase(engine::Ease::Linear)
            .OnComplete([self] {
                if (Pickable* pickable = self.Get())
                    pickable->EnableCollider();
            });
        return;
    }
    // Here the object is moved before the event is sent, so whatever reacts to the drop already
    // finds it back in place.
    GetSceneObject().SetPosition(_preDragPosition);
    SendDropEvent();
}

// A missing state machine or an empty event name means that no event is wanted, and nothing is
// sent.
void Pickable::SendDropEvent()
{
    if (engine::StateMachine* fsm = _fsmController.Get(); fsm && !_dropEvent.empty())
        fsm->SendEvent(_dropEvent);
}

} // namespace Quor::Framework
