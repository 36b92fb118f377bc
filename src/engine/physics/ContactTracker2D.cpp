/*
 * Keeps a table of collider pairs in touch, fed by Box2D's begin and end reports, and turns it
 * into enter, stay and exit calls on components. During the world's step only counts, flags and
 * snapshots change, and the pair's key is queued. Dispatch then works off the queue, refreshes
 * contact points and sends the stays, so it has to run after each step with the world unlocked.
 * Callbacks can change the table while it is being served, so deliveries work from keys, copies
 * and handles. The dispatch counter stamps what a pair has had this step; the hierarchy version
 * dates the cached answers about listeners.
 */
#include "engine/physics/ContactTracker2D.h"

#include <memory>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
// Box2D 2.4 hands out user data only through a non-const accessor.
Collider2D& ColliderOf(const b2Fixture& fixture)
{
    // Physics2D::BuildCollider stores the collider's address in each fixture it creates, so a
    // fixture must not outlive its collider.
    return *reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
Vector2 Negated(Vector2 v) { return {-v.x, -v.y}; }
} // namespace

// Deliveries nest (a callback that destroys a collider hears nothing, but the collider's partners do,
// at once), so each depth keeps its own scratch and an outer callback's Collision2D stays intact.
struct ContactTracker2D::Scratch {
    // A copy of the pair's snapshot, because the table entry it came from can be erased by the
    // callbacks.
    Snapshot snapshot;
    Collision2D collision;
    // A copy of the object's component list, because a callback may add or remove components
    // during the walk.
    std::vector<Handle<Component>> components;
};

// Runs while Physics2D is still being constructed, so it may only store the reference, not call
// through it.
ContactTracker2D::ContactTracker2D(Physics2D& physics) : _physics(physics) {}
// Defined here because destroying the scratch list needs the full Scratch type, which the header
// only declares.
ContactTracker2D::~ContactTracker2D() = default;

// Puts the smaller id first, so both orders of two colliders find the same entry: ids 9 and 4 give
// {4, 9} either way.
ContactTracker2D::Key ContactTracker2D::KeyOf(std::uint64_t a, std::uint64_t b)
{
    return a < b ? Key{a, b} : Key{b, a};
}

ContactTracker2D::Key ContactTracker2D::KeyOf(const Collider2D& a, const Collider2D& b)
{
    return KeyOf(a.Id().Packed(), b.Id().Packed());
}

// The iterator's `first` is the key and its `second` the pair. The iterator and references to the
// pair are dead afterwards, so callers copy the pair before if they still need it.
void ContactTracker2D::ForgetPair(PairTable::iterator found)
{
    const auto unlink = [](Collider2D* collider, std::uint64_t partner) {
        if (collider)
            std::erase(collider->_contactPartners, partner);
    };
    // Each collider lists the other one's id, hence the crossed halves of the key. Unlinking comes
    // before the erase because it reads the entry.
    unlink(found->second.first.Get(), found->first.second);
    unlink(found->second.second.Get(), found->first.first);
    _pairs.erase(found);
}

// Box2D asks this when fixtures come near each other and again after a Refilter. The layers are
// read from the objects at that time, so a layer change takes effect on existing contacts only
// once the fixtures are refiltered.
bool ContactTracker2D::ShouldCollide(b2Fixture* a, b2Fixture* b)
{
    if (!b2ContactFilter::ShouldCollide(a, b))
        return false;
    const int layerA = ColliderOf(*a).GetSceneObject().Layer();
    const int layerB = ColliderOf(*b).GetSceneObject().Layer();
    return !_physics.GetIgnoreLayerCollision(layerA, layerB);
}

void ContactTracker2D::Queue(Key key, Pair& pair)
{
    // A pair stands in the queue once, however many events it collects; RunQueue reads its flags
    // when its turn comes. The key is queued rather than a pointer because the pair may be gone by
    // then.
    if (pair.queued)
        return;
    pair.queued = true;
    _queue.push_back(key);
}

void ContactTracker2D::BeginContact(b2Contact* contact)
{
    Collider2D& a = ColliderOf(*contact->GetFixtureA());
    Collider2D& b = ColliderOf(*contact->GetFixtureB());
    const Key key = KeyOf(a, b);
    auto [found, added] = _pairs.try_emplace(key);
    Pair& pair = found->second;
    if (added) {
        // `first` is the collider whose id is key.first, whichever fixture Box2D calls A.
        // Snapshots rely on this fixed order for the sign of normals and velocities.
        Collider2D& first = a.Id().Packed() == key.first ? a : b;
        Collider2D& second = &first == &a ? b : a;
        pair.first = first;
        pair.second = second;
        // The bodies are noted as the touch begins, so the exit can still name them if a collider
        // has another carrier by then.
        pair.firstBody = first._attachedRigidbody;
        pair.secondBody = second._attachedRigidbody;
        // One sensor is enough to make this a trigger pair, which gets trigger callbacks and no
        // contact points.
        pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        first._contactPartners.push_back(key.second);
        second._contactPartners.push_back(key.first);
        // A new pair with a listener ends the shortcut by which RefreshSnapshots and ListStays
        // skip their whole work.
        if (EitherHears(pair))
            _unheardAt = ~std::uint64_t{0};
    }
    // Only the first fixture contact starts a touch. With two fixtures of one collider on the same
    // floor the count goes 0, 1, 2, and the second report stops here.
    if (pair.touching++ > 0)
        return;
    if (pair.exitPending) {
        // Parted and met again before anyone heard: to the components it never stopped.
        pair.exitPending = false;
        return;
    }
    // The snapshot is taken now because the step about to resolve the contact will change the
    // velocities.
    pair.enterPending = true;
    Capture(*contact, pair, pair.enter);
    Queue(key, pair);
}

void ContactTracker2D::EndContact(b2Contact* contact)
{
    const Key key = KeyOf(ColliderOf(*contact->GetFixtureA()), ColliderOf(*contact->GetFixtureB()));
    const auto found = _pairs.find(key);
    // The touch lasts until the last fixture contact ends: from 2 to 1 nothing is noted, from 1 to
    // 0 the exit is. An enter still pending stays so, and a touch that began and ended between
    // dispatches gets both calls.
    if (found == _pairs.end() || --found->second.touching > 0)
        return;
    found->second.exitPending = true;
    Queue(key, found->second);
}

// Fills the snapshot as `first` sees it. If fixture A belongs to `second` and falls at (0, -5)
// onto a resting `first`, the relative velocity is turned round to (0, 5).
void ContactTracker2D::Capture(b2Contact& contact, const Pair& pair, Snapshot& snapshot) const
{
    const b2Body& bodyA = *contact.GetFixtureA()->GetBody();
    const b2Body& bodyB = *contact.GetFixtureB()->GetBody();
    const bool aIsFirst = ColliderOf(*contact.GetFixtureA()).Id() == pair.first.Id();
    const b2Vec2 relative = bodyA.GetLinearVelocity() - bodyB.GetLinearVelocity();
    snapshot.relativeVelocity = aIsFirst ? FromB2(relative) : Negated(FromB2(relative));
    // Snapshots are reused from step to step, so old points have to go even when a trigger pair
    // adds none.
    snapshot.points.clear();
    if (pair.trigger)
        return;
    b2WorldManifold world;
    contact.GetWorldManifold(&world);
    // Box2D's normal points from fixture A to fixture B; kept as `first` sees it, from `second` toward it.
    const Vector2 normal = aIsFirst ? Negated(FromB2(world.normal)) : FromB2(world.normal);
    for (int i = 0; i < contact.GetManifold()->pointCount; ++i)
        snapshot.points.push_back({FromB2(world.points[i]), normal, world.separations[i]});
}

// Asks the component types only. Whether a component is enabled is checked in DeliverTo at the
// call, so a cached answer need not follow enabling and disabling.
bool ContactTracker2D::Hears(const Collider2D& collider, Handle<Rigidbody2D> body)
{
    const SceneObject* own = collider.Owner().Get();
    const Rigidbody2D* carrier = body.Get();
    // The body's object is left out when it is the collider's own, which would otherwise be
    // searched twice.
    const SceneObject* objects[2] = {own, carrier && carrier->Owner().Get() != own ? carrier->Owner().Get() : nullptr};
    for (const SceneObject* object : objects)
        if (object)
            for (const Handle<Component>& handle : object->Components())
                if (const Component* component = handle.Get(); component && (component->GetType().Callbacks() & HearsContacts2D))
                    return true;
    return false;
}

// Uses the bodies noted in the pair, while HearsNow uses the collider's present one, so the two
// can differ. The answer is worked out again once the hierarchy version moves on.
bool ContactTracker2D::EitherHears(Pair& pair)
{
    const std::uint64_t hierarchy = World::Current().HierarchyVersion();
    if (pair.heardAt != hierarchy) {
        const Collider2D* first = pair.first.Get();
        const Collider2D* second = pair.second.Get();
        pair.heard = (first && Hears(*first, pair.firstBody)) || (second && Hears(*second, pair.secondBody));
        pair.heardAt = hierarchy;
    }
    return pair.heard;
}

bool ContactTracker2D::HearsNow(Collider2D& collider, std::uint64_t hierarchy)
{
    if (collider._hearsContactsAt != hierarchy) {
        collider._hearsContacts = Hears(collider, collider._attachedRigidbody);
        collider._hearsContactsAt = hierarchy;
    }
    return collider._hearsContacts;
}

void ContactTracker2D::RefreshSnapshots(b2World& world)
{
    // A pair nobody hears needs no snapshot, nor a look into the table: a pyramid's thousands of resting
    // contacts cost a glance at their two colliders. A pair whose listener came with another body than
    // its colliders' own is refreshed on its own when its stay is due.
    const std::uint64_t hierarchy = World::Current().HierarchyVersion();
    if (_unheardAt == hierarchy)
        return;
    for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
        // Sensor contacts carry no points, so their pairs have nothing to refresh.
        if (!contact->IsTouching() || contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor())
            continue;
        Collider2D& a = ColliderOf(*contact->GetFixtureA());
        Collider2D& b = ColliderOf(*contact->GetFixtureB());
        if (!HearsNow(a, hierarchy) && !HearsNow(b, hierarchy))
            continue;
        const auto found = _pairs.find(KeyOf(a, b));
        if (found == _pairs.end())
            continue;
        Pair& pair = found->second;
        // The first fixture contact met in this dispatch replaces last step's snapshot, and later
        // ones add to it. Two fixtures resting with two points each end as four points, with the
        // velocity of the first.
        if (pair.refreshedAt != _dispatch) {
            if (!EitherHears(pair))
                continue;
            pair.refreshedAt = _dispatch;
            Capture(*contact, pair, pair.now);
            continue;
        }
        // More fixtures of the same two colliders: their points join the first ones.
        Snapshot more;
        Capture(*contact, pair, more);
        pair.now.points.insert(pair.now.points.end(), more.points.begin(), more.points.end());
    }
}

void ContactTracker2D::RefreshSnapshot(b2World& world, Key key, Pair& pair)
{
    // Walks the world's whole contact list for one pair, so it is kept for the few that
    // RefreshSnapshots passed over.
    for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching() || contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor())
            continue;
        if (!(KeyOf(ColliderOf(*contact->GetFixtureA()), ColliderOf(*contact->GetFixtureB())) == key))
            continue;
        if (pair.refreshedAt != _dispatch) {
            pair.refreshedAt = _dispatch;
            Capture(*contact, pair, pair.now);
            continue;
        }
        Snapshot more;
        Capture(*contact, pair, more);
        pair.now.points.insert(pair.now.points.end(), more.points.begin(), more.points.end());
    }
}

void ContactTracker2D::ListStays(std::vector<Key>& stays)
{
    const std::uint64_t hierarchy = World::Current().HierarchyVersion();
    if (_unheardAt == hierarchy)
        return;
    bool heard = false;
    for (auto& [key, pair] : _pairs) {
        if (!EitherHears(pair))
            continue;
        heard = true;
        // A pair entered in this dispatch waits until the next for its first stay. The listing
        // stamp keeps a pair from being added twice when Dispatch calls this again after a
        // hierarchy change.
        if (pair.touching > 0 && pair.enteredAt != _dispatch && pair.stayListedAt != _dispatch) {
            pair.stayListedAt = _dispatch;
            stays.push_back(key);
        }
    }
    // No pair has a listener, so later steps return at the top until BeginContact resets this or
    // the hierarchy changes.
    if (!heard)
        _unheardAt = hierarchy;
}

void ContactTracker2D::Dispatch(b2World& world)
{
    // Has to come first: the stamps for entered, refreshed and listed pairs are compared with this
    // number.
    ++_dispatch;
    // Enters and exits go out before the refresh, so listeners added by those callbacks are
    // already counted in it.
    RunQueue();
    RefreshSnapshots(world);
    // Stays are sent from this list, so callbacks that add or remove pairs do not disturb the walk.
    std::vector<Key> stays = std::move(_stays);
    // The list is taken out of the member to reuse its memory and is given back after the loop.
    stays.clear();
    ListStays(stays);
    std::uint64_t listedFor = World::Current().HierarchyVersion();
    // Walked by index, since ListStays can append to the list during the loop.
    for (std::size_t i = 0; i < stays.size(); ++i) {
        // An earlier callback may have ended or dropped this pair since it was listed, so it is
        // looked up afresh.
        const auto found = _pairs.find(stays[i]);
        if (found == _pairs.end() || found->second.touching == 0)
            continue;
        // A pair that gained its first listener since the refresh (triggers have no contact points to
        // refresh).
        if (!found->second.trigger && found->second.refreshedAt != _dispatch)
            RefreshSnapshot(world, stays[i], found->second);
        Deliver(Kind::Stay, found->second, &found->second.now);
        DrainOrphans();
        // The callbacks added or removed components: pairs nobody heard may have a listener now.
        if (const std::uint64_t hierarchy = World::Current().HierarchyVersion(); hierarchy != listedFor) {
            listedFor = hierarchy;
            ListStays(stays);
        }
    }
    _stays = std::move(stays);
    // Exits caused by the callbacks above (colliders disabled, bodies made kinematic) go out now.
    RunQueue();
}

void ContactTracker2D::RunQueue()
{
    while (!_queue.empty()) {
        std::vector<Key> batch;
        // Events queued by the callbacks land in the emptied queue and are served by the next
        // round of the outer loop.
        batch.swap(_queue);
        for (const Key key : batch) {
            const auto found = _pairs.find(key);
            if (found == _pairs.end())
                continue;
            Pair& pair = found->second;
            // Cleared before the calls, so that a change made by a callback can queue the pair
            // again.
            pair.queued = false;
            const bool enter = pair.enterPending;
            const bool exit = pair.exitPending && pair.touching == 0;
            pair.enterPending = false;
            pair.exitPending = false;
            if (!enter && !exit)
                continue;
            // Callbacks may add and remove pairs, so the calls work from a copy.
            const Pair copy = pair;
            if (enter)
                pair.enteredAt = _dispatch;
            // The pair leaves the table before its exit is sent, so a collider destroyed in that
            // callback does not find it and send a second exit.
            if (exit)
                ForgetPair(found);
            if (enter)
                Deliver(Kind::Enter, copy, &copy.enter);
            if (exit)
                Deliver(Kind::Exit, copy, nullptr);
            // Exits of colliders destroyed in these callbacks wait until here, after both sides
            // have heard the enter.
            DrainOrphans();
        }
    }
}

void ContactTracker2D::DispatchExitsOf(Collider2D& collider)
{
    // Its fixtures are gone, so every pair it is still in waits for its exit.
    const std::uint64_t id = collider.Id().Packed();
    // ForgetPair erases from this same list, so it is moved out before the walk.
    const std::vector<std::uint64_t> partners = std::move(collider._contactPartners);
    collider._contactPartners.clear();
    for (const std::uint64_t partner : partners) {
        const Key key = KeyOf(id, partner);
        const auto found = _pairs.find(key);
        if (found == _pairs.end())
            continue;
        // A pair that still counts touching fixtures is not over; it goes back on the list and
        // keeps its entry.
        if (found->second.touching != 0) {
            collider._contactPartners.push_back(partner);
            continue;
        }
        Pair copy = found->second;
        ForgetPair(found);
        // An enter nobody heard needs no exit.
        if (copy.enterPending)
            continue;
        // The survivor is on the side of the key that is not the collider's. It resolves to none
        // if it is gone too, and then nobody is left to tell.
        Collider2D* survivor = (key.first == id ? copy.second : copy.first).Get();
        if (survivor)
            _orphans.push_back({&collider, survivor, std::move(copy)});
    }
    // Within a delivery the exits stay queued, and the code that started the delivery drains them.
    if (_depth == 0)
        DrainOrphans();
}

void ContactTracker2D::DrainOrphans()
{
    // A callback may destroy more colliders and append to this list, so the loop goes by index and
    // copies each entry before calling.
    for (std::size_t i = 0; i < _orphans.size(); ++i) {
        const Orphan orphan = _orphans[i];
        const bool goneIsFirst = orphan.pair.first.Id() == orphan.gone->Id();
        Collider2D& first = goneIsFirst ? *orphan.gone : *orphan.survivor;
        Collider2D& second = goneIsFirst ? *orphan.survivor : *orphan.gone;
        // The destroyed collider is passed as `skip`: it is named in the other side's callback but
        // hears nothing itself.
        Deliver(Kind::Exit, first, second, orphan.pair, nullptr, orphan.gone);
    }
    _orphans.clear();
}

void ContactTracker2D::Deliver(Kind kind, const Pair& pair, const Snapshot* snapshot)
{
    // Both are alive: a destroyed collider's pairs are dropped from its OnDestroy, before its handle
    // stops resolving.
    Collider2D* first = pair.first.Get();
    Collider2D* second = pair.second.Get();
    if (first && second)
        Deliver(kind, *first, *second, pair, snapshot, nullptr);
}

void ContactTracker2D::Deliver(Kind kind, Collider2D& first, Collider2D& second, const Pair& pair,
                               const Snapshot* snapshot, const Collider2D* skip)
{
    // Copied before the first call, because `pair` may be a table entry that a callback erases.
    const Handle<Rigidbody2D> firstBody = pair.firstBody, secondBody = pair.secondBody;
    const bool firstHears = &first != skip && Hears(first, firstBody);
    const bool secondHears = &second != skip && Hears(second, secondBody);
    if (!firstHears && !secondHears)
        return;
    const bool trigger = pair.trigger;
    // Each Scratch is allocated on its own, so a reference to one stays valid when the list grows.
    if (_depth == _scratch.size())
        _scratch.push_back(std::make_unique<Scratch>());
    Scratch& scratch = *_scratch[_depth++];
    if (snapshot) {
        scratch.snapshot = *snapshot;
    } else {
        scratch.snapshot.points.clear();
        scratch.snapshot.relativeVelocity = {};
    }
    // Pointers taken now stay valid through the calls: nothing is freed before the frame's flush.
    if (firstHears)
        DeliverTo(kind, scratch, first, firstBody, second, secondBody, trigger, true);
    if (secondHears)
        DeliverTo(kind, scratch, second, secondBody, first, firstBody, trigger, false);
    --_depth;
}

void ContactTracker2D::DeliverTo(Kind kind, Scratch& scratch, Collider2D& self, Handle<Rigidbody2D> selfBody,
                                 Collider2D& other, Handle<Rigidbody2D> otherBody, bool trigger, bool asFirst)
{
    if (!trigger) {
        Collision2D& collision = scratch.collision;
        collision.collider = other;
        collision.rigidbody = otherBody;
        collision.otherCollider = self;
        collision.otherRigidbody = selfBody;
        collision.relativeVelocity =
            asFirst ? scratch.snapshot.relativeVelocity : Negated(scratch.snapshot.relativeVelocity);
        collision.contacts = scratch.snapshot.points;
        // The points are stored as `first` sees them. The second side gets them reversed: a normal
        // of (0, 1) becomes (0, -1).
        if (!asFirst)
            for (ContactPoint2D& point : collision.contacts)
                point.normal = Negated(point.normal);
    }
    const auto call = [&](Component& component) {
        switch (kind) {
        case Kind::Enter:
            trigger ? component.OnTriggerEnter2D(other) : component.OnCollisionEnter2D(scratch.collision);
            break;
        case Kind::Stay:
            trigger ? component.OnTriggerStay2D(other) : component.OnCollisionStay2D(scratch.collision);
            break;
        case Kind::Exit:
            trigger ? component.OnTriggerExit2D(other) : component.OnCollisionExit2D(scratch.collision);
            break;
        }
    };
    // The collider's own object hears it, and so does the object of the body it belongs to.
    SceneObject* objects[2] = {self.Owner().Get(), nullptr};
    if (Rigidbody2D* body = selfBody.Get(); body && body->Owner().Get() != objects[0])
        objects[1] = body->Owner().Get();
    for (SceneObject* object : objects) {
        if (!object)
            continue;
        scratch.components = object->Components();
        // Handles are resolved and the enabled state is read just before each call, so a component
        // destroyed or disabled by an earlier one is passed over.
        for (const Handle<Component>& handle : scratch.components)
            if (Component* component = handle.Get(); component && component->IsActiveAndEnabled())
                call(*component);
    }
}

} // namespace engine
