#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Bounds.h"
#include "engine/physics/Shape2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class Physics2D;

// The base of the 2D shapes. A collider joins the body of the nearest Rigidbody2D on its object or its
// ancestors; without one it is static. Its object's layer is its layer, its object's scale applies.
// A disabled collider, or one on an inactive object, is out of the physics: no contacts, no queries.
//
// Settings are read when the collider is enabled; change them at run time through the setters, which
// rebuild the shape before the next step or query.
class Collider2D : public Component {
    QUOR_OBJECT(Collider2D, Component)

public:
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    // Where the shape sits in its object's local space (before scale), world units.
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset);
    float Friction() const { return _friction; }
    void SetFriction(float friction);
    // 0 keeps nothing of the speed along the normal, 1 keeps all of it.
    float Bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness);

    // The world box around the shape as its object stands now, even before the physics has seen a move.
    engine::Bounds GetBounds() const;
    // The body the collider is part of, or null when it is static.
    Rigidbody2D* AttachedRigidbody() const;
    // Whether the point lies in the shape as the physics last placed it.
    bool OverlapPoint(Vector2 point) const;
    // Whether the physics holds the shape now: enabled, active, and settings sound.
    bool IsInPhysics() const { return !_fixtures.empty(); }

    // The shape's convex pieces in the given frame (the body's, or the world's).
    virtual void BuildShapes(const ShapeFrame2D& frame, std::vector<ConvexShape2D>& shapes) const = 0;

protected:
    Collider2D() = default;
    // Why the settings cannot make a shape, or empty when they can.
    virtual std::string CheckSettings() const = 0;
    // Setters of the shapes call this, so the shape is rebuilt before the next step or query.
    void ShapeChanged();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2D;
    friend class ContactTracker2D;

    bool _isTrigger = false;
    Vector2 _offset;
    float _friction = 0.4f;
    float _bounciness = 0.0f;

    // Owned by the physics world; every pointer is cleared before its Box2D object is destroyed.
    std::vector<b2Fixture*> _fixtures;
    b2Body* _body = nullptr;       // the body carrying the fixtures
    b2Body* _staticBody = nullptr; // the collider's own body while no Rigidbody2D carries it
    Handle<Rigidbody2D> _attachedRigidbody;
    // Whether a component of its object or of its body's object hears 2D contacts, as of the hierarchy
    // version it was worked out for (the contact tracker's cache).
    std::uint64_t _hearsContactsAt = ~std::uint64_t{0};
    bool _hearsContacts = false;
    // The colliders it has a pair with in the contact tracker (their packed ids), so ending its pairs
    // when it goes takes no search of every pair.
    std::vector<std::uint64_t> _contactPartners;
    int _registryIndex = -1;
    // While enabled, a collider whose build is due is on the physics' list of pending builds.
    bool _needsBuild = true;
    bool _settingsSound = true;
    // What the shape was built from, so the step notices a move, a scale or a layer made by code.
    Vector2 _builtPosition;
    float _builtAngle = 0.0f;

    Vector2 _builtScale{1.0f, 1.0f};
    int _builtLayer = 0;
    Handle<SceneObject> _builtParent;
};

} // namespace engine
