#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/Handle.h"

namespace engine {

class World;
class Collider;
struct Volume3D;

// The 3D trigger volumes of a world: no bodies and no collisions, only overlaps. Each fixed step it
// tests every pair of enabled 3D colliders on different objects of which at least one is a trigger,
// then sends OnTriggerEnter at the first step of an overlap, OnTriggerStay at each later one and
// OnTriggerExit at the step it ends, to the components of both objects. A disabled collider's exits
// come at the next step; a destroyed one's at once, to the other side only.
class Physics3D final : public EngineSystem {
public:
    explicit Physics3D(World& world);
    ~Physics3D() override;

    static Physics3D& Current();
    void FixedStep(float step) override;

    static bool Overlaps(const Volume3D& a, const Volume3D& b);

private:
    friend class Collider;

    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Pair {
        Handle<Collider> first, second;
        long seenAt = 0;
    };
    enum class Kind { Enter, Stay, Exit };

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderDestroyed(Collider& collider);
    void Deliver(Kind kind, Collider& self, Collider& other);
    void DrainOrphans();

    std::vector<Handle<Collider>> _colliders;
    std::map<Key, Pair> _pairs;
    // Exits of destroyed colliders wait for the delivery under way, so nobody hears an exit before the
    // enter it ends; they go out before the frame's flush, so the pointers hold.
    struct Orphan {
        Collider* survivor;
        Collider* gone;
    };
    std::vector<Orphan> _orphans;
    int _depth = 0;
    long _step = 0;
};

} // namespace engine
