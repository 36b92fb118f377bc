#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;

namespace engine {

// Dynamic bodies are moved by forces and contacts; kinematic ones only by their velocity and by
// MovePosition/MoveRotation, and push dynamic ones without being pushed; static ones never move.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// A body of the 2D physics. It carries the colliders on its object and on descendants that have no
// nearer Rigidbody2D. After every step the physics writes a dynamic body's position and rotation back
// to its object; a move of the object by code teleports the body before the next step.
//
// Units: world units, seconds, degrees (angular velocity in degrees per second), mass in the units
// forces are given in. Settings are read when the component is enabled; at run time use the setters.
class Rigidbody2D final : public Component {
    QUOR_OBJECT(Rigidbody2D, Component)

public:
    RigidbodyType2D BodyType() const { return _bodyType; }
    void SetBodyType(RigidbodyType2D type);
    // Kinematic or not; turning it off makes the body dynamic.
    bool IsKinematic() const { return _bodyType == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic);

    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    // The whole body's mass, whatever its colliders' sizes; the colliders only place the centre.
    float Mass() const { return _mass; }
    void SetMass(float mass);
    float LinearDrag() const { return _linearDrag; }
    void SetLinearDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool FreezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);
    // A body that is not simulated has no contacts and is not found by queries, but keeps its settings.
    bool Simulated() const { return _simulated; }
    void SetSimulated(bool simulated);

    // Where the physics has the body: its origin (the object's position) and rotation in degrees.
    Vector2 Position() const;
    float Rotation() const;
    Vector2 WorldCenterOfMass() const;

    // Forces act over the next step; impulses change the velocity at once. Both wake the body and do
    // nothing to bodies that are not dynamic or not yet in the physics.
    void AddForce(Vector2 force);
    void AddForceAtPosition(Vector2 force, Vector2 point);
    void AddImpulse(Vector2 impulse);
    void AddImpulseAtPosition(Vector2 impulse, Vector2 point);
    void AddTorque(float torque);
    // The body travels there during the next step, pushing what is in the way (a teleport would not);
    // meant for kinematic bodies. The velocity is left as it was.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }

    // For a component whose FixedUpdate only reads this body and sleeps while the body sleeps (when
    // its velocity is 0): its FixedUpdate is woken whenever the body may be awake again, after a step
    // that leaves it awake and whenever code sets its motion or wakes it.
    void WakeWithBody(const Component& sleeper);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    friend class ContactTracker2D;

    void ApplyMass();
    void WakeSleepers();
    // Puts the body on the physics' list of moves for the next step, once.
    void QueueMove();

    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    float _mass = 1.0f;
    float _gravityScale = 1.0f;
    float _linearDrag = 0.0f;
    float _angularDrag = 0.05f;
    bool _freezeRotation = false;
    bool _simulated = true;
    // The starting velocity from scene data, and the velocity kept while the body is out of the physics.
    Vector2 _velocity;
    float _angularVelocity = 0.0f;

    // Owned by the physics world while the component is enabled.
    b2Body* _body = nullptr;
    int _registryIndex = -1;
    std::vector<Handle<Component>> _sleepers;

    bool _hasMovePosition = false;
    bool _hasMoveRotation = false;
    Vector2 _movePosition;
    float _moveRotation = 0.0f;
};

} // namespace engine
