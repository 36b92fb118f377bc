#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/Handle.h"
#include "engine/LayerMask.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;
class b2Body;
class b2Fixture;
struct b2DistanceProxy;
struct b2AABB;

namespace engine {

class World;
class Collider2D;
class Rigidbody2D;
class ContactTracker2D;

// The 2D physics of a world, on Box2D: it owns the Box2D world and every body and fixture in it.
// World::GetSystem<Physics2D>() makes it; colliders and bodies join it when they are enabled.
//
// Each fixed step: the bodies and static colliders that code moved are placed where their objects now
// stand, Box2D steps by the fixed delta time, the dynamic bodies write their poses back to their
// objects, and then the contact callbacks run (Box2D's own callbacks only take notes, while its world
// is locked). A callback may destroy or move objects and disable colliders.
//
// Contacts follow Box2D: they need a dynamic body on at least one side, so a kinematic or static
// trigger does not notice static colliders or other kinematic bodies.
//
// Units: world units, seconds, degrees.
class Physics2D final : public EngineSystem {
public:
    explicit Physics2D(World& world);
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // The current world's physics, made on first use.
    static Physics2D& Current();
    // Runs the physics of a small world of its own, thrown away after: bodies and triggers of each kind
    // of collider land, touch, part and sleep, and are queried. Where code is compiled on its first run
    // (CompilesOnFirstUse), the first step of a scene's physics then costs what the steps after it cost.
    static void WarmUp();

    // [SECTION] Settings
    // World units per second squared; (0, -9.81) by default.
    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);
    // Whether queries find trigger colliders; true by default.
    bool QueriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }
    // Box2D's solver iterations per step; 8 and 3 by default.
    void SetSolverIterations(int velocityIterations, int positionIterations);

    // [SECTION] Layer collision matrix. Layers run from 0 to 31; every pair collides by default.
    // Ignored pairs make no contacts at all, triggers included; queries are not affected.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // The layers that `layer` collides with.
    LayerMask GetLayerCollisionMask(int layer) const;
    void SetLayerCollisionMask(int layer, LayerMask collidesWith);

    // [SECTION] Queries
    // Each writes the colliders it finds on `layers` into the caller's buffer and returns how many it
    // wrote, at most the buffer's size. A collider is written once even when several of its pieces
    // match. Overlap results come in no particular order (callers sort them, by depth for example);
    // cast hits come nearest first. Disabled colliders, inactive objects and bodies that are not
    // simulated are never found; triggers only while QueriesHitTriggers is set. Objects that code moved
    // since the last step are found where they stand now. The pointers are good for the rest of the
    // frame.
    int OverlapPoint(Vector2 point, std::span<Collider2D*> results, LayerMask layers = LayerMask::Everything());
    int OverlapCircle(Vector2 center, float radius, std::span<Collider2D*> results,
                      LayerMask layers = LayerMask::Everything());
    // A box of `size` turned by `angle` degrees about its centre.
    int OverlapBox(Vector2 center, Vector2 size, float angle, std::span<Collider2D*> results,
                   LayerMask layers = LayerMask::Everything());
    // The axis-aligned rectangle with corners `a` and `b` (any two opposite corners).
    int OverlapArea(Vector2 a, Vector2 b, std::span<Collider2D*> results, LayerMask layers = LayerMask::Everything());
    // Sweeps a box of `size`, turned by `angle` degrees, from `origin` along `direction` for `distance`
    // world units; one hit per collider, nearest first. A box that starts inside a collider hits it at
    // distance 0. An infinite distance sweeps 1e6 units.
    int BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                std::span<RaycastHit2D> results, LayerMask layers = LayerMask::Everything());
    // The nearest hit, or one that reads false.
    RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                         LayerMask layers = LayerMask::Everything());

    // [SECTION] Frame
    // Places the bodies and colliders that code moved, and builds changed shapes. Steps and queries do
    // it first themselves.
    void SyncTransforms();
    void FixedStep(float step) override;
    // Fixed steps run so far.
    long StepCount() const { return _stepCount; }

    // Box2D's world, for tools and tests that look underneath. Do not add or remove bodies through it.
    b2World& Box2DWorld() { return *_world; }

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class ContactTracker2D;
    friend class Physics2DSettings;

    // [SECTION] Membership, called by the components
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void ColliderDestroyed(Collider2D& collider);
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    // The body has a component to wake after steps that leave it awake (Rigidbody2D::WakeWithBody).
    void BodyWakesSleepers(const Rigidbody2D& body);
    // The colliders of this subtree look for their body again before the next step.
    void ReattachBelow(SceneObject& root);
    // The nearest body in the physics on the object or its ancestors: the one its colliders join.
    static Rigidbody2D* FindCarrier(const SceneObject& object);
    // The collider's shape is built again before the next step or query.
    void RequestBuild(Collider2D& collider);

    void BuildCollider(Collider2D& collider);
    void DestroyFixtures(Collider2D& collider);
    void SyncBody(Rigidbody2D& body);
    void SyncCollider(Collider2D& collider);
    void WriteBack();
    bool Admits(const b2Fixture& fixture, LayerMask layers) const;
    template <class Test>
    int Collect(const b2AABB& area, LayerMask layers, std::span<Collider2D*> results, Test test);
    int Overlap(const b2DistanceProxy& shape, const b2AABB& area, std::span<Collider2D*> results, LayerMask layers);
    bool CheckLayer(int layer, const char* operation) const;
    void RefilterAll();

    World& _owner;
    std::unique_ptr<b2World> _world;
    std::unique_ptr<ContactTracker2D> _contacts;
    std::vector<Handle<Collider2D>> _colliders;
    std::vector<Handle<Rigidbody2D>> _bodies;
    // What a step's write-back reads and writes for each entry of _bodies, at the same index and kept
    // together: between two steps Box2D's own data pushes all of this out of the near caches, so the
    // walk visits these records in order, Box2D's awake bodies and their objects, and no component.
    // The pointers hold while the body is in the physics: it leaves (RemoveBody, on disable) before its
    // component or object is destroyed, as for the component pointer in Box2D's user data.
    struct BodyPose {
        b2Body* simulated;
        SceneObject* object;
        Rigidbody2D* body;
        // Some component's FixedUpdate sleeps until this body may be awake again.
        bool wakesSleepers;
        // The object's pose as last written or read, so a move by code is noticed before the step.
        Vector2 syncedPosition;
        Quaternion syncedRotation;
        // The Box2D angle (radians) last written back and the rotation written for it, so a body that
        // only slides costs no sine.
        float writtenAngle;
        Quaternion writtenRotation;
    };
    std::vector<BodyPose> _poses;
    // Syncing looks only at the objects that changed and at the colliders waiting for a build.
    ObjectChangeList _changes;
    std::vector<Handle<SceneObject>> _changed;
    // The members on the objects that changed, gathered for this sync only.
    std::vector<Rigidbody2D*> _changedBodies;
    std::vector<Collider2D*> _changedColliders;
    std::vector<Handle<Collider2D>> _pendingBuilds;
    // The bodies in the physics with a MovePosition or MoveRotation for the next step, each once.
    std::vector<Handle<Rigidbody2D>> _movers;
    // The velocities of this step's movers, put back after the step; kept to spare an allocation.
    struct Move {
        Rigidbody2D* body;
        Vector2 velocity;
        float angularVelocity;
    };
    std::vector<Move> _moves;
    bool _queriesHitTriggers = true;
    int _velocityIterations = 8;
    int _positionIterations = 3;
    long _stepCount = 0;
    // Bit b of entry a: layers a and b collide.
    std::array<std::uint32_t, 32> _collisionMatrix;
    std::vector<RaycastHit2D> _castScratch;
};

} // namespace engine
