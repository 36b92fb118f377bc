#pragma once

#include <optional>
#include <string>

#include "effects/ShakePreset.h"
#include "engine/Handle.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/state/StateMachine.h"
#include "interaction/BoxOverlapDefinition.h"
#include "interaction/InteractableObject.h"
#include "interaction/InteractionVocabulary.h"

namespace Quor::Framework {

// An object the player picks up and drags. It holds the settings that tell the interaction
// controller how it moves while dragged and what happens when it is dropped; it sends its own pick
// and drop events, swaps to its highlight sprite over a hotspot, goes back to where it was picked up
// when asked to, and thuds with a screen shake when it falls hard onto the ground.
class Pickable : public InteractableObject {
    QUOR_OBJECT(Pickable, InteractableObject)

public:
    bool Interactable() const override { return _interactable; }
    void SetInteractable(bool interactable) override { _interactable = interactable; }

    // [SECTION] Settings the controller reads
    engine::Collider2D* CachedCollider() const { return _cachedCollider.Get(); }
    void SetCachedCollider(engine::Handle<engine::Collider2D> collider) { _cachedCollider = collider; }
    engine::SpriteRenderer* CachedRenderer() const { return _cachedRenderer.Get(); }
    engine::Rigidbody2D* CachedBody() const { return _cachedBody.Get(); }
    // The sprite shown when not highlighted.
    engine::Sprite DefaultSprite() const;
    void SetDefaultSprite(engine::Sprite sprite);
    engine::Handle<engine::SpriteAsset> HightlightSprite() const { return _highlightSprite; }
    void SetHightlightSprite(engine::Handle<engine::SpriteAsset> sprite) { _highlightSprite = sprite; }
    engine::Collider2D* CachedTriggerCollider() const;
    bool CanTrigger() const { return _canTrigger; }
    bool DropWhenCursorNoMoreOver() const { return _dropWhenCursorNoMoreOver; }
    bool RestoreKinematicOnDrop() const { return _restoreKinematicOnDrop; }
    Framework::Constraint Constraint() const { return _constraint; }
    engine::SceneObject* minDummy() const { return _minDummy.Get(); }
    engine::SceneObject* maxDummy() const { return _maxDummy.Get(); }
    bool UseAngleLimitation() const { return _useAngleLimitation; }
    float MinBoundAngle() const { return _minBoundAngle; }
    float MaxBoundAngle() const { return _maxBoundAngle; }
    bool IgnoreOrderingAndClamping() const { return _ignoreReordering; }
    Framework::DragMode DragMode() const { return _motionMode; }
    bool SnapToCursor() const { return _snapToCursor; }
    float SnapSpeed() const { return _snapSpeed; }
    bool LockedSnap() const { return _lockedSnap; }
    bool UseColliderRotation() const { return _useColliderRotation; }
    // Built before the first frame from the overlap box; none without one.
    const std::optional<BoxOverlapDefinition>& GetBoxOverlapDefinition() const { return _boxOverlapDefinition; }
    // The first enabled 2D collider of the object and its active descendants, the object's own first;
    // null when none is enabled.
    engine::Collider2D* ActiveCollider() const;

    // [SECTION] Called by the controller
    // At a drag start: abandons a return in progress, sends the pick event, remembers where it was.
    virtual void OnBeginDrag();
    // After a drop no hotspot consumed, with the hotspot last hovered (or null): the drop event, and
    // the way back when the pickable is set to go back.
    virtual void OnAfterDrop(InteractableObject* interactableObj);
    // True shows the highlight sprite (when there is one), false the default sprite.
    void SetHighlight(bool val);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    bool _restorePosOnDrop = false;
    // World units per second; 0 or less jumps back at once.
    float _restorePosVelocity = 2.0f;
    bool _restoreKinematicOnDrop = false;

protected:
    // The creation hook: caches the renderer, body, collider and transform, and the default sprite.
    // A derived class that overrides it runs this one first.
    virtual void OnCreated();

    engine::Vector3 _preDragPosition;

private:
    void EnableCollider();
    void SendDropEvent();
    void UpdateOverlapDefinition();

    engine::Handle<engine::SpriteAsset> _highlightSprite;
    bool _canTrigger = true;
    bool _dropWhenCursorNoMoreOver = false;
    engine::Handle<engine::Collider2D> _specificTriggercollider;
    Framework::DragMode _motionMode = Framework::DragMode::Translation;
    Framework::Constraint _constraint = Framework::Constraint::None;
    engine::Handle<engine::SceneObject> _minDummy;
    engine::Handle<engine::SceneObject> _maxDummy;
    bool _useAngleLimitation = false;
    float _minBoundAngle = -30.0f;
    float _maxBoundAngle = 30.0f;
    bool _snapToCursor = true;
    // Per second.
    float _snapSpeed = 5.0f;
    bool _lockedSnap = true;
    engine::Handle<engine::BoxCollider2D> _boxOverlapCollider;
    bool _useColliderRotation = true;
    std::string _collisionSoundName = "DropBounce";
    engine::Handle<ShakePreset> _shakePreset;
    engine::Handle<engine::StateMachine> _fsmController;
    std::string _pickEvent;
    std::string _dropEvent;
    bool _ignoreReordering = false;
    float _mobileScaleCoeff = 1.5f;
    engine::Handle<engine::SpriteRenderer> _cachedRenderer;
    engine::Handle<engine::Collider2D> _cachedCollider;
    engine::Handle<engine::Rigidbody2D> _cachedBody;
    bool _started = false;
    // World units per second, sampled every physics step.
    float _rgVelocity = 0.0f;
    engine::Sprite _defaultSprite;
    std::optional<BoxOverlapDefinition> _boxOverlapDefinition;
};

} // namespace Quor::Framework
