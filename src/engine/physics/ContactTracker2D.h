#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "engine/Handle.h"
#include "engine/physics/Collision2D.h"

namespace engine {

class Physics2D;
class Collider2D;
class Rigidbody2D;

// Turns Box2D's fixture contacts into the components' collider contacts, and filters pairs by the
// layer matrix. While Box2D's world is locked it only counts and takes notes; Dispatch, run after the
// step, makes the calls.
//
// A pair of colliders touches while any of their fixtures touch. Enter is sent at the first step of a
// touch, Stay at every later step, Exit at the step the touch ends, or when one of them is disabled
// (at the next step) or destroyed (at once, to the other side only). A touch that ends and starts
// again before anyone heard of it is not reported.
class ContactTracker2D final : public b2ContactListener, public b2ContactFilter {
public:
    explicit ContactTracker2D(Physics2D& physics);
    ~ContactTracker2D() override;

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Sends every callback noted since the last dispatch, then Stay for the pairs still touching.
    void Dispatch(b2World& world);
    // Sends the exits of a collider being destroyed now, to the colliders it touched.
    void DispatchExitsOf(Collider2D& collider);

private:
    struct Key {
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        friend bool operator==(Key, Key) = default;
    };
    struct KeyHash {
        std::size_t operator()(Key key) const { return std::hash<std::uint64_t>()(key.first * 0x9E3779B97F4A7C15ull ^ key.second); }
    };
    // Normals are kept as seen by `first`: from `second` toward `first`.
    struct Snapshot {
        Vector2 relativeVelocity;
        std::vector<ContactPoint2D> points;
    };
    struct Pair {
        Handle<Collider2D> first, second;
        Handle<Rigidbody2D> firstBody, secondBody;
        int touching = 0;
        bool trigger = false;
        bool enterPending = false;
        bool exitPending = false;
        bool queued = false;
        long enteredAt = -1;
        long refreshedAt = -1;
        long stayListedAt = -1;
        // Whether either side hears contacts, as of the hierarchy version it was worked out for: only
        // adding or removing components changes it.
        std::uint64_t heardAt = ~std::uint64_t{0};
        bool heard = false;
        Snapshot enter;
        Snapshot now;
    };
    enum class Kind { Enter, Stay, Exit };
    struct Scratch;

    static Key KeyOf(const Collider2D& a, const Collider2D& b);
    static Key KeyOf(std::uint64_t a, std::uint64_t b);
    // Drops a pair from the table and from its colliders' lists of partners (those still there).
    using PairTable = std::unordered_map<Key, Pair, KeyHash>;
    void ForgetPair(PairTable::iterator pair);
    void Queue(Key key, Pair& pair);
    void Capture(b2Contact& contact, const Pair& pair, Snapshot& snapshot) const;
    void RefreshSnapshots(b2World& world);
    // The snapshot of one pair, for a pair that gained a listener after the refresh passed it by.
    void RefreshSnapshot(b2World& world, Key key, Pair& pair);
    // Whether a component of the collider's object, or of its body's object, hears 2D contacts.
    static bool Hears(const Collider2D& collider, Handle<Rigidbody2D> body);
    static bool EitherHears(Pair& pair);
    // Hears, with the body carrying the collider now, kept with the collider until the hierarchy changes.
    static bool HearsNow(Collider2D& collider, std::uint64_t hierarchy);
    // Lists for Stay the pairs touching since an earlier step that someone hears and that are not
    // listed in this dispatch yet; notes when nobody hears any pair.
    void ListStays(std::vector<Key>& stays);
    void RunQueue();
    // Reads `pair` and `snapshot` before the first call, so they may be entries of the table.
    void Deliver(Kind kind, const Pair& pair, const Snapshot* snapshot);
    void Deliver(Kind kind, Collider2D& first, Collider2D& second, const Pair& pair, const Snapshot* snapshot,
                 const Collider2D* skip);
    void DrainOrphans();
    void DeliverTo(Kind kind, Scratch& scratch, Collider2D& self, Handle<Rigidbody2D> selfBody, Collider2D& other,
                   Handle<Rigidbody2D> otherBody, bool trigger, bool asFirst);

    Physics2D& _physics;
    PairTable _pairs;
    std::vector<Key> _queue;
    std::vector<Key> _stays;
    // The hierarchy version for which nobody hears any pair of the table: until a pair with a listener
    // is added or the hierarchy changes, a step needs no snapshots and sends no stays.
    std::uint64_t _unheardAt = ~std::uint64_t{0};
    // Exits of destroyed colliders, waiting for the delivery under way to finish so that nobody hears
    // an exit before the enter it ends. The pointers stay valid: they are sent before the frame's flush.
    struct Orphan {
        Collider2D* gone;
        Collider2D* survivor;
        Pair pair;
    };
    std::vector<Orphan> _orphans;
    std::vector<std::unique_ptr<Scratch>> _scratch;
    std::size_t _depth = 0;
    long _dispatch = 0;
};

} // namespace engine
