/*
 * Runs a Box2D world for the scene: carries object transforms into bodies and fixtures, steps the
 * simulation, writes poses back and answers overlap and cast queries. Colliders and bodies
 * register at once, but fixtures are built at the next sync, when the carrying body is looked up.
 * A fixed step syncs, turns requested moves into velocities, steps, restores the velocities,
 * writes back and only then lets the contact tracker call components. Queries sync first as well,
 * so they see moves made by code. _bodies and _poses run in parallel, and a body's _registryIndex
 * points into both.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker2D.h"
#include "engine/physics/PhysicsText.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
// Turns counter-clockwise for positive degrees: (1, 0) by 90 becomes (0, 1).
Vector2 Rotate(Vector2 v, float degrees)
{
    const float c = std::cos(degrees * Deg2Rad), s = std::sin(degrees * Deg2Rad);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// A quick test only: different bits can still mean the same angle (0 and -0, for one), so SyncBody
// compares the angles after it.
bool SameBits(Quaternion a, Quaternion b) { return std::memcmp(&a, &b, sizeof(Quaternion)) == 0; }

// Box2D 2.4 hands out user data only through a non-const accessor.
Collider2D& ColliderOf(const b2Fixture& fixture)
{
    return *reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

// Sides closer than this touch: the overlap queries and casts measure the shapes themselves, without
// the thin skin Box2D keeps around polygons for its contacts.
constexpr float TouchDistance = 1e-4f;
// A sweep this long stands for "as far as it goes".
constexpr float LongestCast = 1e6f;

// The fixture's shape as Box2D's distance routine takes it, skin left out.
b2DistanceProxy ProxyOf(const b2Fixture& fixture)
{
    b2DistanceProxy proxy;
    proxy.Set(fixture.GetShape(), 0);
    // Circles keep their radius, which is their real size; for a polygon the radius is nothing but
    // the skin.
    if (fixture.GetType() == b2Shape::e_polygon)
        proxy.m_radius = 0.0f;
    return proxy;
}

// The proxy borrows the points, so the array has to live as long as the proxy. One point with a
// radius is a circle.
b2DistanceProxy PolygonProxy(const b2Vec2* points, int count, float radius = 0.0f)
{
    b2DistanceProxy proxy;
    proxy.m_vertices = points;
    proxy.m_count = count;
    proxy.m_radius = radius;
    return proxy;
}

b2AABB BoundsOf(const b2Vec2* points, int count, b2Vec2 shift, float radius)
{
    // Starts inside out, so the first point sets both corners. Points (0, 0) and (2, 1) shifted by
    // (1, 0) with radius 0.5 give (0.5, -0.5) to (3.5, 1.5).
    b2AABB box{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (int i = 0; i < count; ++i) {
        const b2Vec2 p = points[i] + shift;
        box.lowerBound = b2Min(box.lowerBound, p - b2Vec2(radius, radius));
        box.upperBound = b2Max(box.upperBound, p + b2Vec2(radius, radius));
    }
    return box;
}

float Distance(const b2DistanceProxy& a, const b2Transform& xfA, const b2DistanceProxy& b, const b2Transform& xfB,
               b2DistanceOutput& output)
{
    b2DistanceInput input;
    input.proxyA = a;
    input.proxyB = b;
    input.transformA = xfA;
    input.transformB = xfB;
    // Radii count, so the result is the gap between the outlines, and 0 once the shapes overlap.
    input.useRadii = true;
    b2SimplexCache cache;
    // A count of 0 tells Box2D that there is no earlier result to start from; the cache does not
    // clear itself.
    cache.count = 0;
    b2Distance(&output, &cache, &input);
    return output.distance;
}

b2Transform Identity()
{
    b2Transform xf;
    xf.SetIdentity();
    return xf;
}

// Conservative advancement: move the shape by the gap it has toward the target along the sweep, until
// the gap closes or the sweep turns away. Exact in one stride for a face meeting a face.
bool Sweep(const b2DistanceProxy& moving, b2Vec2 origin, b2Vec2 direction, float distance, const b2DistanceProxy& target,
           const b2Transform& targetTransform, RaycastHit2D& hit)
{
    // The moving shape's points are relative to its origin and already turned, so the sweep
    // changes only the position of this transform.
    b2Transform at = Identity();
    // Used when the shapes touch from the start, where no gap gives a direction: the normal then
    // faces against the sweep.
    b2Vec2 normal = -direction;
    float travelled = 0.0f;
    for (int stride = 0; stride < 24; ++stride) {
        at.p = origin + travelled * direction;
        b2DistanceOutput output;
        const float gap = Distance(target, targetTransform, moving, at, output);
        // At the touch the two closest points are too near each other to give a direction, so the
        // hit takes the normal of the stride before. A hit on the first stride reports the origin
        // as its point and 0 as its distance.
        if (gap < TouchDistance) {
            hit.point = stride == 0 ? FromB2(origin) : FromB2(output.pointA);
            hit.normal = FromB2(normal);
            hit.distance = travelled;
            return true;
        }
        // Points from the target toward the moving shape. The division by the gap is sound because
        // a gap below TouchDistance has returned already.
        normal = (output.pointB - output.pointA);
        normal *= 1.0f / gap;
        // The share of each unit travelled that closes the gap: 1 head on, 0.5 at 60 degrees to
        // the normal, 0 or less when sliding past or moving away.
        const float closing = -b2Dot(normal, direction);
        if (closing <= 1e-6f)
            return false;
        // A gap of 1 closing at 0.5 allows a stride of 2. The shapes are convex, so a stride
        // cannot carry one through the other.
        travelled += gap / closing;
        if (travelled > distance)
            return false;
    }
    // Still closing after the last stride counts as a hit, with the origin's present position as
    // the point.
    hit.point = FromB2(origin + travelled * direction);
    hit.normal = FromB2(normal);
    hit.distance = travelled;
    return true;
}

// Box2D's broad-phase query with a lambda; `visit` returns false to stop.
template <class Visit>
void QueryFixtures(b2World& world, const b2AABB& area, Visit visit)
{
    // Adapts the lambda to Box2D's callback interface. The broad phase compares bounding boxes
    // only, so `visit` gets candidates and must test the shapes itself.
    struct Callback final : b2QueryCallback {
        Visit& visit;
        explicit Callback(Visit& v) : visit(v) {}
        bool ReportFixture(b2Fixture* fixture) override { return visit(*fixture); }
    } callback(visit);
    world.QueryAABB(&callback, area);
}
} // namespace

Physics2D::Physics2D(World& world)
    : _owner(world), _world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      _contacts(std::make_unique<ContactTracker2D>(*this)), _changes(world)
{
    // Row by layer, bit by other layer, a set bit meaning that they collide: at first all layers
    // do.
    _collisionMatrix.fill(0xFFFFFFFFu);
    // Box2D keeps plain pointers to the tracker and does not own it, so the destructor takes them
    // out again.
    _world->SetContactListener(_contacts.get());
    _world->SetContactFilter(_contacts.get());
}

Physics2D::~Physics2D()
{
    // Components still enabled here belong to a world that is going away; they must not reach the
    // Box2D objects freed below.
    for (const Handle<Collider2D>& handle : _colliders)
        if (Collider2D* collider = handle.Get()) {
            // With no fixtures and an index of -1, a later RemoveCollider returns at once and
            // touches no freed body.
            collider->_fixtures.clear();
            collider->_body = collider->_staticBody = nullptr;
            collider->_registryIndex = -1;
        }
    for (const Handle<Rigidbody2D>& handle : _bodies)
        if (Rigidbody2D* body = handle.Get()) {
            body->_body = nullptr;
            body->_registryIndex = -1;
        }
    _world->SetContactListener(nullptr);
    _world->SetContactFilter(nullptr);
    _world.reset();
}

Physics2D& Physics2D::Current() { return World::Current().GetSystem<Physics2D>(); }

// Takes a small scene through building, stepping, contacts and queries and then drops it; the
// query results are not used.
void Physics2D::WarmUp()
{
    // A world of its own, current while it lives; the one before is current again after.
    World world;
    const auto place = [&](const char* name, Vector2 position) -> SceneObject& {
        SceneObject& object = world.CreateObject(name);
        object.SetPosition({position.x, position.y, 0.0f});
        return object;
    };
    place("Floor", {0.0f, 0.0f}).AddComponent<BoxCollider2D>().SetSize({10.0f, 1.0f});
    place("Zone", {0.0f, 1.5f}).AddComponent<CircleCollider2D>().SetIsTrigger(true);
    SceneObject& crate = place("Crate", {0.0f, 1.5f});
    crate.AddComponent<Rigidbody2D>();
    crate.AddComponent<BoxCollider2D>();
    SceneObject& ball = place("Ball", {0.4f, 3.0f});
    ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<CircleCollider2D>();
    SceneObject& carried = place("Carried", {-3.0f, 1.0f});
    auto& hand = carried.AddComponent<Rigidbody2D>();
    hand.SetBodyType(RigidbodyType2D::Kinematic);
    auto& outline = carried.AddComponent<PolygonCollider2D>();
    outline.SetIsTrigger(true);
    // Concave, so it is cut into pieces.
    outline.SetPath(0, {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.5f}});
    Physics2D& physics = world.GetSystem<Physics2D>();
    std::array<Collider2D*, 8> found{};
    // Long enough for the bodies to land, touch, part and fall asleep.
    for (int step = 0; step < 90; ++step) {
        // 0.05 units in each step of 1/60 s makes 3 units per second. The carried trigger goes
        // from x = -3 to 1.45, past the crate's column at x = 0.
        hand.MovePosition({-3.0f + step * 0.05f, 1.0f});
        physics.FixedStep(1.0f / 60.0f);
        physics.OverlapPoint({0.0f, 1.0f}, found);
    }
    physics.BoxCast({0.0f, 5.0f}, {1.0f, 1.0f}, 0.0f, {0.0f, -1.0f}, 10.0f);
}

// [SECTION] Settings

Vector2 Physics2D::Gravity() const { return FromB2(_world->GetGravity()); }

void Physics2D::SetGravity(Vector2 gravity)
{
    if (!Finite(gravity)) {
        Log::Error("Physics2D.SetGravity" + physics_text::Text(gravity) + ": gravity must be finite; it stays " +
                   physics_text::Text(Gravity()));
        return;
    }
    _world->SetGravity(ToB2(gravity));
    // Box2D does not wake bodies when gravity changes, so those asleep would hang where they are.
    // Listed bodies have a Box2D body, since AddBody and RemoveBody set and clear the two
    // together.
    for (const Handle<Rigidbody2D>& handle : _bodies) {
        handle->_body->SetAwake(true);
        handle->WakeSleepers();
    }
}

void Physics2D::SetSolverIterations(int velocityIterations, int positionIterations)
{
    // Either count being wrong rejects both, so the pair of settings is never half changed.
    if (velocityIterations < 1 || positionIterations < 1) {
        Log::Error("Physics2D.SetSolverIterations(" + std::to_string(velocityIterations) + ", " +
                   std::to_string(positionIterations) + "): both counts must be at least 1; nothing changed");
        return;
    }
    _velocityIterations = velocityIterations;
    _positionIterations = positionIterations;
}

// [SECTION] Layer collision matrix

bool Physics2D::CheckLayer(int layer, const char* operation) const
{
    if (layer >= 0 && layer < 32)
        return true;
    Log::Error(std::string("Physics2D.") + operation + ": layer " + std::to_string(layer) +
               " does not exist (layers run from 0 to 31); nothing changed");
    return false;
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    // Both layers are checked before either row is written, which keeps the matrix symmetric on
    // failure.
    if (!CheckLayer(layerA, "IgnoreLayerCollision") || !CheckLayer(layerB, "IgnoreLayerCollision"))
        return;
    // Ignoring layers 3 and 5 clears bit 5 in row 3 and bit 3 in row 5; ending the ignore sets
    // both again.
    const auto set = [ignore](std::uint32_t& bits, int layer) {
        bits = ignore ? bits & ~(1u << layer) : bits | (1u << layer);
    };
    set(_collisionMatrix[static_cast<std::size_t>(layerA)], layerB);
    set(_collisionMatrix[static_cast<std::size_t>(layerB)], layerA);
    RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) const
{
    // A layer out of range counts as not ignored, and no error is logged, unlike in the setters.
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32)
        return false;
    return !((_collisionMatrix[static_cast<std::size_t>(layerA)] >> layerB) & 1u);
}

LayerMask Physics2D::GetLayerCollisionMask(int layer) const
{
    return layer >= 0 && layer < 32 ? LayerMask{_collisionMatrix[static_cast<std::size_t>(layer)]} : LayerMask::Nothing();
}

void Physics2D::SetLayerCollisionMask(int layer, LayerMask collidesWith)
{
    if (!CheckLayer(layer, "SetLayerCollisionMask"))
        return;
    // The matrix stays symmetric: a pair collides only when both sides agree.
    for (int other = 0; other < 32; ++other) {
        const bool collides = collidesWith.Contains(other);
        // When `other` is the layer itself both references name one row, and the same bit is
        // written twice with the same value.
        auto& mine = _collisionMatrix[static_cast<std::size_t>(layer)];
        auto& theirs = _collisionMatrix[static_cast<std::size_t>(other)];
        mine = collides ? mine | (1u << other) : mine & ~(1u << other);
        theirs = collides ? theirs | (1u << layer) : theirs & ~(1u << layer);
    }
    RefilterAll();
}

// Refilter makes Box2D ask the contact filter again at the next step, so contacts the matrix now
// forbids end there and newly allowed ones can begin.
void Physics2D::RefilterAll()
{
    for (const Handle<Collider2D>& handle : _colliders)
        for (b2Fixture* fixture : handle->_fixtures)
            fixture->Refilter();
}

// [SECTION] Membership

void Physics2D::AddCollider(Collider2D& collider)
{
    assert(collider._registryIndex < 0 && "a collider joins the physics once per enable");
    collider._registryIndex = static_cast<int>(_colliders.size());
    _colliders.emplace_back(&collider);
    // Set and listed without asking whether the flag was up already: a collider that left while
    // waiting may still have it up, though its entry in the list is gone.
    collider._needsBuild = true;
    _pendingBuilds.emplace_back(&collider);
}

void Physics2D::RemoveCollider(Collider2D& collider)
{
    if (collider._registryIndex < 0)
        return;
    // The fixtures go first, while _body still names the body that holds them, which may be the
    // static one destroyed next.
    DestroyFixtures(collider);
    if (collider._staticBody)
        _world->DestroyBody(collider._staticBody);
    collider._staticBody = collider._body = nullptr;
    const auto index = static_cast<std::size_t>(collider._registryIndex);
    // The last entry fills the gap, so removal costs the same at any size but does not keep the
    // order.
    _colliders[index] = _colliders.back();
    _colliders[index]->_registryIndex = static_cast<int>(index);
    _colliders.pop_back();
    // Has to follow the swap: when the collider was the last entry itself, the lines above have
    // just written its old index back.
    collider._registryIndex = -1;
}

// The tracker expects the collider's fixtures to be gone by now: a pair still counted as touching
// is kept and sends no exit.
void Physics2D::ColliderDestroyed(Collider2D& collider) { _contacts->DispatchExitsOf(collider); }

void Physics2D::AddBody(Rigidbody2D& body)
{
    assert(body._registryIndex < 0 && "a body joins the physics once per enable");
    SceneObject& object = body.GetSceneObject();
    const Vector2 position = object.Position().XY();
    const float angle = object.ZAngle();
    b2BodyDef def;
    def.type = body._bodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody
               : body._bodyType == RigidbodyType2D::Static  ? b2_staticBody
                                                            : b2_dynamicBody;
    def.position = ToB2(position);
    def.angle = angle * Deg2Rad;
    def.linearVelocity = ToB2(body._velocity);
    def.angularVelocity = body._angularVelocity * Deg2Rad;
    def.gravityScale = body._gravityScale;
    def.linearDamping = body._linearDrag;
    def.angularDamping = body._angularDrag;
    def.fixedRotation = body._freezeRotation;
    def.enabled = body._simulated;
    // Gives the way back from the Box2D body to this component, which therefore has to outlive it.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);
    body._body = _world->CreateBody(&def);
    // The index serves _bodies and _poses alike, so both lists have to grow together here and
    // shrink together in RemoveBody.
    body._registryIndex = static_cast<int>(_bodies.size());
    _bodies.emplace_back(&body);
    // The last written angle starts as NaN, which equals nothing, so the first write-back works
    // the rotation out instead of taking the empty one.
    _poses.push_back({body._body, &object, &body, !body._sleepers.empty(), position, object.Rotation(),
                      std::numeric_limits<float>::quiet_NaN(), Quaternion{}});
    // A move asked for before the body joined still waits in the body, so it is listed for the
    // next step.
    if (body._hasMovePosition || body._hasMoveRotation)
        _movers.emplace_back(&body);
    body.ApplyMass();
    // Registered colliders further down may now have a nearer carrier. They are only marked here
    // and look for it when they are built.
    ReattachBelow(object);
}

void Physics2D::RemoveBody(Rigidbody2D& body)
{
    if (body._registryIndex < 0)
        return;
    // Its colliders lose their fixtures now (sending exits) and look for another body before the next
    // step: an ancestor's, or their own static one.
    std::vector<Collider2D*> carried;
    // The colliders are gathered first, since destroying fixtures would change the list being
    // walked. A collider made of several fixtures is taken once.
    for (b2Fixture* fixture = body._body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        if (Collider2D* collider = &ColliderOf(*fixture); std::find(carried.begin(), carried.end(), collider) == carried.end())
            carried.push_back(collider);
    for (Collider2D* collider : carried) {
        DestroyFixtures(*collider);
        // Cleared because the Box2D body is freed below; the rebuild gives the collider its new
        // one.
        collider->_body = nullptr;
        RequestBuild(*collider);
    }
    _world->DestroyBody(body._body);
    body._body = nullptr;
    // A pending move must not stay listed, as FixedStep uses the Box2D body of each mover without
    // a check.
    std::erase(_movers, Handle<Rigidbody2D>(&body));
    const auto index = static_cast<std::size_t>(body._registryIndex);
    _bodies[index] = _bodies.back();
    _bodies[index]->_registryIndex = static_cast<int>(index);
    _bodies.pop_back();
    // Moved exactly as _bodies was, so that one index still fits both.
    _poses[index] = _poses.back();
    _poses.pop_back();
    body._registryIndex = -1;
}

// Flags the pose so that WriteBack wakes the sleepers without looking into the component for each
// body. The body must be registered: an index of -1 would become a huge number here.
void Physics2D::BodyWakesSleepers(const Rigidbody2D& body)
{
    const auto index = static_cast<std::size_t>(body._registryIndex);
    assert(index < _poses.size() && _poses[index].body == &body && "a body's physics is that of the current world");
    _poses[index].wakesSleepers = true;
}

void Physics2D::ReattachBelow(SceneObject& root)
{
    // Colliders outside the registry are passed over, as they are listed for a build when they
    // join.
    for (Collider2D* collider : root.GetComponentsInChildren<Collider2D>())
        if (collider->_registryIndex >= 0)
            RequestBuild(*collider);
}

// Climbs from the object itself through its parents and returns the nearest body that has a Box2D
// body. One that has not joined is passed over, and the search goes on above it.
Rigidbody2D* Physics2D::FindCarrier(const SceneObject& object)
{
    // The reflection's type test, not GetComponent's dynamic_cast, which costs several times more on
    // objects with many components.
    const TypeInfo& bodyType = Rigidbody2D::StaticType();
    for (const SceneObject* holder = &object; holder; holder = holder->Parent().Get())
        for (const Handle<Component>& part : holder->Components())
            if (Component* component = part.Get(); component && &component->GetType() == &bodyType)
                if (auto* body = static_cast<Rigidbody2D*>(component); body->_body)
                    return body;
    return nullptr;
}

void Physics2D::RequestBuild(Collider2D& collider)
{
    // A collider of the physics that waits for a build is listed already.
    if (collider._needsBuild)
        return;
    collider._needsBuild = true;
    _pendingBuilds.emplace_back(&collider);
}

// Leaves the collider registered but without shapes. BuildCollider, RemoveCollider and RemoveBody
// all come through here.
void Physics2D::DestroyFixtures(Collider2D& collider)
{
    if (collider._fixtures.empty())
        return;
    // Box2D ends the touches of a destroyed fixture, and through EndContact this queues their
    // exits. The collider must still be alive, since the tracker reads it from the fixture.
    for (b2Fixture* fixture : collider._fixtures)
        collider._body->DestroyFixture(fixture);
    collider._fixtures.clear();
    // Box2D works the mass out anew from the fixtures left, so the component applies its own
    // again. The test skips a body that is no longer the one that held these fixtures.
    if (Rigidbody2D* body = collider._attachedRigidbody.Get(); body && body->_body == collider._body)
        body->ApplyMass();
}

void Physics2D::BuildCollider(Collider2D& collider)
{
    // Comes before _body and the attached body change below, because a fixture has to be destroyed
    // through the body that owns it.
    DestroyFixtures(collider);
    collider._needsBuild = false;
    SceneObject& object = collider.GetSceneObject();
    Rigidbody2D* carrier = FindCarrier(object);

    const Vector2 position = object.Position().XY();
    const float angle = object.ZAngle();
    const Vector3 scale = object.LossyScale();
    // The scale, layer and parent built with are kept, so that SyncCollider can tell later what
    // has changed.
    collider._builtScale = {scale.x, scale.y};
    collider._builtLayer = object.Layer();
    collider._builtParent = object.Parent();
    // The Box2D body stands at the object's own pose here, so only the scale goes into the shapes.
    // A body on an ancestor replaces this frame below.
    ShapeFrame2D frame = ShapeFrame2D::Of({}, 0.0f, collider._builtScale);
    if (carrier) {
        // A carried collider no longer needs a static body of its own; its fixtures were destroyed
        // at the top.
        if (collider._staticBody)
            _world->DestroyBody(collider._staticBody);
        collider._staticBody = nullptr;
        collider._body = carrier->_body;
        collider._attachedRigidbody = carrier;
        const SceneObject& holder = carrier->GetSceneObject();
        if (&holder != &object) {
            const float holderAngle = holder.ZAngle();
            // The offset is expressed in the holder's axes. With the holder at (2, 0) turned by 90
            // and the collider at (2, 3), the offset (0, 3) turned by -90 gives (3, 0).
            collider._builtPosition = Rotate(position - holder.Position().XY(), -holderAngle);
            collider._builtAngle = angle - holderAngle;
            frame = ShapeFrame2D::Of(collider._builtPosition, collider._builtAngle, collider._builtScale);
        }
    } else {
        collider._attachedRigidbody = nullptr;
        if (!collider._staticBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToB2(position);
            def.angle = angle * Deg2Rad;
            collider._staticBody = _world->CreateBody(&def);
        } else {
            collider._staticBody->SetTransform(ToB2(position), angle * Deg2Rad);
        }
        collider._body = collider._staticBody;
        collider._builtPosition = position;
        collider._builtAngle = angle;
    }
    // Returns after the pose and the body have been recorded, so the collider is still followed
    // but has no fixtures.
    if (!collider._settingsSound)
        return;

    std::vector<ConvexShape2D> shapes;
    // One collider may give several convex shapes. Each becomes a fixture that points to the same
    // collider, which is why contacts and queries have to count a collider once.
    collider.BuildShapes(frame, shapes);
    for (const ConvexShape2D& shape : shapes) {
        b2FixtureDef def;
        def.density = 1.0f;
        def.friction = collider._friction;
        def.restitution = collider._bounciness;
        def.isSensor = collider._isTrigger;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
        b2CircleShape circle;
        b2PolygonShape polygon;
        // The radius test is written so that NaN fails it as well.
        if (shape.IsCircle()) {
            // A shape scaled to nothing (an object shrunk to 0, say) simply has no fixture.
            if (!(shape.radius >= shape2d::WeldDistance) || !shape2d::IsFinite(shape.center))
                continue;
            circle.m_p = ToB2(shape.center);
            circle.m_radius = shape.radius;
            def.shape = &circle;
        } else {
            const std::vector<Vector2> hull = shape2d::ConvexHull(std::span<const Vector2>(shape.points.begin(), shape.points.end()));
            // The limit also protects the fixed array below. A shape without a hull is left out
            // while the collider's other shapes are still made.
            if (hull.empty() || hull.size() > b2_maxPolygonVertices)
                continue;
            b2Vec2 points[b2_maxPolygonVertices];
            for (std::size_t i = 0; i < hull.size(); ++i)
                points[i] = ToB2(hull[i]);
            polygon.Set(points, static_cast<int32>(hull.size()));
            def.shape = &polygon;
        }
        // Box2D copies the shape, so the local circle and polygon may go out of scope.
        collider._fixtures.push_back(collider._body->CreateFixture(&def));
    }
    // Once after the last fixture, as Box2D has been recomputing the body's mass while they were
    // added.
    if (carrier)
        carrier->ApplyMass();
}

// [SECTION] Frame

void Physics2D::SyncBody(Rigidbody2D& body)
{
    // Valid only for a registered body; the caller checks the index.
    BodyPose& pose = _poses[static_cast<std::size_t>(body._registryIndex)];
    const SceneObject& object = *pose.object;
    const Vector2 position = object.Position().XY();
    const Quaternion rotation = object.Rotation();
    // The same bits make the same angle, without the arc tangent.
    const bool turned = !SameBits(rotation, pose.syncedRotation) && rotation.ZAngle() != pose.syncedRotation.ZAngle();
    // The object stands where the last sync or write-back left it. Returning here keeps a resting
    // body asleep.
    if (position == pose.syncedPosition && !turned)
        return;
    body._body->SetTransform(ToB2(position), rotation.ZAngle() * Deg2Rad);
    body._body->SetAwake(true);
    pose.syncedPosition = position;
    pose.syncedRotation = rotation;
    body.WakeSleepers();
}

void Physics2D::SyncCollider(Collider2D& collider)
{
    if (collider._needsBuild)
        return BuildCollider(collider);
    const SceneObject& object = collider.GetSceneObject();
    // Fixtures do not store the layer; the filter reads it from the object. A refilter is
    // therefore enough and nothing is rebuilt.
    if (object.Layer() != collider._builtLayer) {
        collider._builtLayer = object.Layer();
        for (b2Fixture* fixture : collider._fixtures)
            fixture->Refilter();
    }
    const Vector3 scale = object.LossyScale();
    // The scale is built into the shapes and the frame depends on the parents, so a change of
    // either needs new fixtures.
    if (object.Parent() != collider._builtParent || Vector2{scale.x, scale.y} != collider._builtScale)
        return BuildCollider(collider);
    const Rigidbody2D* carrier = collider._attachedRigidbody.Get();
    // A body on the collider's own object stays the nearest until it leaves, and leaving rebuilds.
    if (carrier && &carrier->GetSceneObject() == &object)
        return;
    // A new parent further up can bring another body above the collider, or take its body away.
    if (FindCarrier(object) != carrier)
        return BuildCollider(collider);
    if (collider._staticBody) {
        const Vector2 position = object.Position().XY();
        const float angle = object.ZAngle();
        // The shapes are relative to the static body, so a move or turn only sets its transform
        // and the fixtures stay.
        if (position != collider._builtPosition || angle != collider._builtAngle) {
            collider._staticBody->SetTransform(ToB2(position), angle * Deg2Rad);
            collider._builtPosition = position;
            collider._builtAngle = angle;
        }
        return;
    }
    if (!carrier)
        return;
    // A child collider moved by code relative to its body is rebuilt in its new place on the body.
    const SceneObject& holder = carrier->GetSceneObject();
    const float holderAngle = holder.ZAngle();
    const Vector2 position = Rotate(object.Position().XY() - holder.Position().XY(), -holderAngle);
    const float angle = object.ZAngle() - holderAngle;
    // The margins absorb the rounding of the subtraction and rotation above. Without them a child
    // could be rebuilt merely because its body moved, which would end its contacts.
    if ((position - collider._builtPosition).Magnitude() > 1e-5f || std::fabs(angle - collider._builtAngle) > 1e-3f)
        BuildCollider(collider);
}

// Brings the physics up to date with the scene, before each step and before each query. Only
// changed objects and pending builds are looked at, so a second call with nothing changed costs
// little.
void Physics2D::SyncTransforms()
{
    _changes.Take(_changed);
    // What did not change since the last sync stands where the physics has it. The type tests are the
    // reflection's, far cheaper than a dynamic_cast per component when a whole pyramid moved.
    _changedBodies.clear();
    _changedColliders.clear();
    for (const Handle<SceneObject>& handle : _changed)
        if (const SceneObject* object = handle.Get())
            for (const Handle<Component>& part : object->Components()) {
                Component* component = part.Get();
                if (!component)
                    continue;
                const TypeInfo& type = component->GetType();
                // Bodies are matched by their exact type, colliders by IsA, since the collider
                // classes derive from Collider2D.
                if (&type == &Rigidbody2D::StaticType())
                    _changedBodies.push_back(static_cast<Rigidbody2D*>(component));
                else if (type.IsA(Collider2D::StaticType()))
                    _changedColliders.push_back(static_cast<Collider2D*>(component));
            }
    // Bodies first, then colliders. Building may not add or remove colliders or bodies.
    for (Rigidbody2D* body : _changedBodies)
        if (body->_registryIndex >= 0)
            SyncBody(*body);
    // An entry may be dead, may have left the physics, or may be a second one for a collider built
    // just before; the three tests drop those.
    for (const Handle<Collider2D>& handle : _pendingBuilds)
        if (Collider2D* collider = handle.Get(); collider && collider->_registryIndex >= 0 && collider->_needsBuild)
            BuildCollider(*collider);
    _pendingBuilds.clear();
    // Runs after the pending builds, so a collider built above compares equal here and is not
    // built again.
    for (Collider2D* collider : _changedColliders)
        if (collider->_registryIndex >= 0)
            SyncCollider(*collider);
}

void Physics2D::WriteBack()
{
    for (BodyPose& pose : _poses) {
        const b2Body& simulated = *pose.simulated;
        // A body that is static, asleep or disabled was not moved by the step, so its object
        // already stands right.
        if (simulated.GetType() == b2_staticBody || !simulated.IsAwake() || !simulated.IsEnabled())
            continue;
        if (pose.wakesSleepers)
            pose.body->WakeSleepers();
        const Vector2 position = FromB2(simulated.GetPosition());
        const float angle = simulated.GetAngle();
        SceneObject& object = *pose.object;
        const Quaternion rotation =
            angle == pose.writtenAngle ? pose.writtenRotation : Quaternion::AngleZ(angle * Rad2Deg);
        // A root already standing exactly as it would be written is left alone: the write would change
        // nothing. A child is written always: it also moved with its parent, written in this same walk.
        const Vector3 local = object.LocalPosition();
        // Exact comparison is meant: a difference too small to see is still written, so that
        // object and body do not drift apart.
        if (!object.Parent() && local.x == position.x && local.y == position.y && object.LocalRotation() == rotation)
            continue;
        // Remembered with its rotation, so a body that slides without turning needs no sine and
        // cosine in the next step.
        pose.writtenAngle = angle;
        pose.writtenRotation = rotation;
        // The sync before the next step would find the object where its body is: only its descendants
        // need it.
        _changes.MoveUnlisted(object, [&] {
            object.SetPositionAndRotation({position.x, position.y, object.Position().z}, rotation);
        });
        // Read back, not the values written: a parent's transform rounds them, and the next sync must
        // not take the rounding for a move by code.
        pose.syncedPosition = object.Position().XY();
        pose.syncedRotation = object.Rotation();
    }
}

// The order matters: sync before the step, write-back after it, callbacks last. Components called
// by the tracker then find objects at their new poses and a world that is no longer locked.
void Physics2D::FixedStep(float step)
{
    ++_stepCount;
    SyncTransforms();

    std::vector<Move>& moves = _moves;
    for (const Handle<Rigidbody2D>& handle : _movers) {
        Rigidbody2D& body = *handle;
        b2Body& simulated = *body._body;
        // The velocities are saved before the move replaces them, so that a requested move leaves
        // no speed behind after the step.
        moves.push_back({&body, FromB2(simulated.GetLinearVelocity()), simulated.GetAngularVelocity()});
        // The speed that covers the way in exactly one step: 0.05 units in 1/60 s is 3 units per
        // second. Going by velocity rather than by a jump lets the body push what it meets.
        if (body._hasMovePosition)
            simulated.SetLinearVelocity((1.0f / step) * (ToB2(body._movePosition) - simulated.GetPosition()));
        if (body._hasMoveRotation) {
            // Takes the short way round: from 350 to 10 degrees the difference of -340 becomes a
            // turn of 20.
            const float turn = std::remainder(body._moveRotation * Deg2Rad - simulated.GetAngle(), 2.0f * b2_pi);
            simulated.SetAngularVelocity(turn / step);
        }
        // A sleeping body would ignore the move.
        simulated.SetAwake(true);
    }
    // Moves asked for from here on (contact callbacks) are for the next step.
    _movers.clear();

    _world->Step(step, _velocityIterations, _positionIterations);

    for (const Move& move : moves) {
        Rigidbody2D& body = *move.body;
        b2Body& simulated = *body._body;
        // Kinematic bodies end exactly on the target; dynamic ones where the contacts let them.
        if (simulated.GetType() == b2_kinematicBody)
            simulated.SetTransform(body._hasMovePosition ? ToB2(body._movePosition) : simulated.GetPosition(),
                                   body._hasMoveRotation ? body._moveRotation * Deg2Rad : simulated.GetAngle());
        // Puts back the velocity from before the move, so whatever the step did to it is dropped
        // for this body.
        simulated.SetLinearVelocity(ToB2(move.velocity));
        simulated.SetAngularVelocity(move.angularVelocity);
        // The request is used up, whether or not the body reached the target.
        body._hasMovePosition = body._hasMoveRotation = false;
    }
    // Emptied before the callbacks run, since the entries hold plain pointers to bodies that a
    // callback may destroy.
    moves.clear();
    WriteBack();
    _contacts->Dispatch(*_world);
}

// [SECTION] Queries

bool Physics2D::Admits(const b2Fixture& fixture, LayerMask layers) const
{
    // Triggers are left out only when queries are set to pass them by; the layer mask applies to
    // them as well.
    if (fixture.IsSensor() && !_queriesHitTriggers)
        return false;
    return layers.Contains(ColliderOf(fixture).GetSceneObject().Layer());
}

// Shared by the overlap queries: takes candidates from the broad phase, filters them and writes
// each collider once. Returns how many were written, never more than `results` holds.
template <class Test>
int Physics2D::Collect(const b2AABB& area, LayerMask layers, std::span<Collider2D*> results, Test test)
{
    SyncTransforms();
    int count = 0;
    if (results.empty())
        return 0;
    QueryFixtures(*_world, area, [&](b2Fixture& fixture) {
        if (!Admits(fixture, layers))
            return true;
        Collider2D* collider = &ColliderOf(fixture);
        const auto found = results.begin() + count;
        // Looks only among the results written so far. A collider with one fixture that failed the
        // test can still be found by another, and one already found skips the costlier test.
        if (std::find(results.begin(), found, collider) != found || !test(fixture))
            return true;
        results[static_cast<std::size_t>(count++)] = collider;
        // False stops the search once the results are full, so which colliders are kept then
        // depends on the broad phase's order.
        return static_cast<std::size_t>(count) < results.size();
    });
    return count;
}

// The shape is given in world coordinates, hence the identity transform on its side. Gaps under
// TouchDistance count as overlap.
int Physics2D::Overlap(const b2DistanceProxy& shape, const b2AABB& area, std::span<Collider2D*> results, LayerMask layers)
{
    const b2Transform identity = Identity();
    return Collect(area, layers, results, [&](const b2Fixture& fixture) {
        b2DistanceOutput output;
        return Distance(shape, identity, ProxyOf(fixture), fixture.GetBody()->GetTransform(), output) < TouchDistance;
    });
}

// Uses Box2D's own point test instead of the distance. A point that is not finite finds nothing
// and logs no error.
int Physics2D::OverlapPoint(Vector2 point, std::span<Collider2D*> results, LayerMask layers)
{
    if (!Finite(point))
        return 0;
    const b2Vec2 p = ToB2(point);
    // Gives the point a little width, since the broad phase searches with a box.
    const b2AABB area{p - b2Vec2(TouchDistance, TouchDistance), p + b2Vec2(TouchDistance, TouchDistance)};
    return Collect(area, layers, results, [p](const b2Fixture& fixture) { return fixture.TestPoint(p); });
}

int Physics2D::OverlapCircle(Vector2 center, float radius, std::span<Collider2D*> results, LayerMask layers)
{
    // The negated comparison also turns away a NaN radius. A radius of 0 is allowed and tests a
    // single point.
    if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) {
        Log::Error("Physics2D.OverlapCircle: centre " + physics_text::Text(center) + " and radius " +
                   physics_text::Text(radius) + " must be finite, the radius 0 or more; nothing is found");
        return 0;
    }
    const b2Vec2 c = ToB2(center);
    return Overlap(PolygonProxy(&c, 1, radius), BoundsOf(&c, 1, {0.0f, 0.0f}, radius), results, layers);
}

int Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, std::span<Collider2D*> results, LayerMask layers)
{
    if (!Finite(center) || !Finite(size) || !std::isfinite(angle)) {
        Log::Error("Physics2D.OverlapBox: centre " + physics_text::Text(center) + ", size " + physics_text::Text(size) +
                   " and angle must be finite; nothing is found");
        return 0;
    }
    // Negative sizes are taken as positive, which OverlapArea relies on.
    const Vector2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    b2Vec2 corners[4];
    const Vector2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    for (int i = 0; i < 4; ++i)
        corners[i] = ToB2(center + Rotate(local[i], angle));
    return Overlap(PolygonProxy(corners, 4), BoundsOf(corners, 4, {0.0f, 0.0f}, TouchDistance), results, layers);
}

int Physics2D::OverlapArea(Vector2 a, Vector2 b, std::span<Collider2D*> results, LayerMask layers)
{
    if (!Finite(a) || !Finite(b)) {
        Log::Error("Physics2D.OverlapArea: corners " + physics_text::Text(a) + " and " + physics_text::Text(b) +
                   " must be finite; nothing is found");
        return 0;
    }
    // Any two opposite corners will do: (3, 1) and (1, 5) give the centre (2, 3) and the size (-2,
    // 4), whose sign OverlapBox drops.
    return OverlapBox((a + b) * 0.5f, b - a, 0.0f, results, layers);
}

// Returns the nearest hit of each collider along the sweep, closest first, and at most as many as
// `results` holds.
int Physics2D::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                       std::span<RaycastHit2D> results, LayerMask layers)
{
    // A direction without length is refused because it is divided by its length below. An infinite
    // distance passes and is cut there.
    if (!Finite(origin) || !Finite(size) || !std::isfinite(angle) || !Finite(direction) || direction.Magnitude() <= 0.0f ||
        !(distance >= 0.0f)) {
        Log::Error("Physics2D.BoxCast: origin " + physics_text::Text(origin) + ", size " + physics_text::Text(size) +
                   ", direction " + physics_text::Text(direction) + " and distance " + physics_text::Text(distance) +
                   " must be finite, with a direction of some length and a distance of 0 or more; nothing is hit");
        return 0;
    }
    SyncTransforms();
    if (results.empty())
        return 0;
    // Keeps the end of the sweep finite for the bounds below; fractions are then measured against
    // the shortened distance.
    distance = std::fmin(distance, LongestCast);
    const b2Vec2 start = ToB2(origin);
    const b2Vec2 way = (1.0f / direction.Magnitude()) * ToB2(direction);
    const Vector2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    b2Vec2 corners[4];
    const Vector2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    // Turned but not moved to the origin: Sweep adds the position at each stride.
    for (int i = 0; i < 4; ++i)
        corners[i] = ToB2(Rotate(local[i], angle));
    const b2DistanceProxy box = PolygonProxy(corners, 4);
    b2AABB area = BoundsOf(corners, 4, start, TouchDistance);
    // One box around the start and the end covers the whole straight path. On a diagonal it also
    // takes in much beside it, which Sweep then rules out.
    area.Combine(BoundsOf(corners, 4, start + distance * way, TouchDistance));

    _castScratch.clear();
    QueryFixtures(*_world, area, [&](b2Fixture& fixture) {
        if (!Admits(fixture, layers))
            return true;
        RaycastHit2D hit;
        if (!Sweep(box, start, way, distance, ProxyOf(fixture), fixture.GetBody()->GetTransform(), hit))
            return true;
        hit.collider = &ColliderOf(fixture);
        // A hit at 5 on a cast of 10 gives 0.5. A cast of length 0 can only hit what it starts on,
        // and gets 0 instead of a division by zero.
        hit.fraction = distance > 0.0f ? hit.distance / distance : 0.0f;
        // A collider of several fixtures keeps only its nearest hit, so it takes up one result.
        const auto same = std::find_if(_castScratch.begin(), _castScratch.end(),
                                       [&](const RaycastHit2D& kept) { return kept.collider == hit.collider; });
        if (same == _castScratch.end())
            _castScratch.push_back(hit);
        else if (hit.distance < same->distance)
            *same = hit;
        // The search runs to its end even if `results` is small, because the broad phase does not
        // report by distance and the nearest may come last.
        return true;
    });
    // Ties go to the collider made first, so equal setups give equal answers.
    std::sort(_castScratch.begin(), _castScratch.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        return a.collider->Id().index < b.collider->Id().index;
    });
    // Cut after sorting, so a short span receives the nearest hits.
    const std::size_t count = std::min(results.size(), _castScratch.size());
    std::copy_n(_castScratch.begin(), count, results.begin());
    return static_cast<int>(count);
}

RaycastHit2D Physics2D::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                                LayerMask layers)
{
    RaycastHit2D hit;
    // A span over the single hit keeps just the nearest. When nothing is hit, or the arguments are
    // refused, the hit is returned as it was constructed.
    BoxCast(origin, size, angle, direction, distance, std::span<RaycastHit2D>(&hit, 1), layers);
    return hit;
}

} // namespace engine
