/*
 * Finds overlaps between trigger volumes and reports them to the components on both objects.
 * Enabled colliders sit in a flat registry; each fixed step takes a snapshot of their volumes,
 * tests the pairs and compares the result with the pair map left by the step before to tell enter,
 * stay and exit apart. Events are gathered first and delivered afterwards, because callbacks may
 * change the registry. A destroyed collider takes another route: its pairs leave the map at once,
 * and its exits go through a queue that waits while a delivery is running.
 */
#include "engine/physics/Physics3D.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {
float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// The point of the box nearest to `point`.
Vector3 ClosestOnBox(const Volume3D& box, Vector3 point)
{
    const Vector3 offset = point - box.center;
    Vector3 closest = box.center;
    const float half[3] = {box.halfSize.x, box.halfSize.y, box.halfSize.z};
    // Each axis is handled alone: with a half size of 1, an offset of 3 along that axis is cut to
    // 1 and an offset of 0.4 is kept. A point inside the box therefore comes back as itself, which
    // gives a sphere centred there a gap of zero.
    for (int i = 0; i < 3; ++i)
        closest = closest + box.axes[i] * std::clamp(Dot(offset, box.axes[i]), -half[i], half[i]);
    return closest;
}

// Separating axes of two oriented boxes: their 3 + 3 face normals and the 9 edge crossings.
bool BoxesOverlap(const Volume3D& a, const Volume3D& b)
{
    const float halfA[3] = {a.halfSize.x, a.halfSize.y, a.halfSize.z};
    const float halfB[3] = {b.halfSize.x, b.halfSize.y, b.halfSize.z};
    const Vector3 between = b.center - a.center;
    // Projects both boxes and the line between their centres onto the axis. The axis needs no
    // normalising, because the distance and the reach both grow with its length.
    const auto separates = [&](Vector3 axis) {
        const float length = axis.Magnitude();
        if (length < 1e-6f)
            return false; // parallel edges: their face axes already decide
        float reach = 0.0f;
        for (int i = 0; i < 3; ++i)
            reach += halfA[i] * std::fabs(Dot(a.axes[i], axis)) + halfB[i] * std::fabs(Dot(b.axes[i], axis));
        // The strict comparison makes boxes that just touch count as overlapping, in line with the
        // sphere tests.
        return std::fabs(Dot(between, axis)) > reach;
    };
    for (int i = 0; i < 3; ++i)
        if (separates(a.axes[i]) || separates(b.axes[i]))
            return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separates(Cross(a.axes[i], b.axes[j])))
                return false;
    return true;
}
} // namespace

Physics3D::Physics3D(World&) {}

Physics3D::~Physics3D()
{
    // Colliders that are still alive are marked as unregistered, so a later RemoveCollider returns
    // early instead of using an index into a list that is gone.
    for (const Handle<Collider>& handle : _colliders)
        if (Collider* collider = handle.Get())
            collider->_registryIndex = -1;
}

Physics3D& Physics3D::Current() { return World::Current().GetSystem<Physics3D>(); }

bool Physics3D::Overlaps(const Volume3D& a, const Volume3D& b)
{
    if (a.sphere && b.sphere) {
        const float reach = a.radius + b.radius;
        const Vector3 between = b.center - a.center;
        // Squared lengths save the square root. Radii 1 and 2 with centres 3 apart give 9 <= 9, so
        // touching counts as an overlap.
        return Dot(between, between) <= reach * reach;
    }
    if (a.sphere || b.sphere) {
        const Volume3D& sphere = a.sphere ? a : b;
        const Volume3D& box = a.sphere ? b : a;
        const Vector3 gap = ClosestOnBox(box, sphere.center) - sphere.center;
        return Dot(gap, gap) <= sphere.radius * sphere.radius;
    }
    return BoxesOverlap(a, b);
}

void Physics3D::AddCollider(Collider& collider)
{
    assert(collider._registryIndex < 0 && "a collider joins the trigger volumes once per enable");
    // Taken before the append, when the size equals the slot the collider is about to get.
    collider._registryIndex = static_cast<int>(_colliders.size());
    _colliders.emplace_back(&collider);
}

void Physics3D::RemoveCollider(Collider& collider)
{
    if (collider._registryIndex < 0)
        return;
    const auto index = static_cast<std::size_t>(collider._registryIndex);
    // The last entry fills the gap, so removal takes constant time but changes the order. Removing
    // index 1 of four moves entry 3 to slot 1 and updates its stored index.
    _colliders[index] = _colliders.back();
    _colliders[index]->_registryIndex = static_cast<int>(index);
    _colliders.pop_back();
    // Must come last: when the collider is itself the last entry, the index update above has just
    // written its old slot back.
    collider._registryIndex = -1;
}

void Physics3D::ColliderDestroyed(Collider& collider)
{
    const std::uint64_t id = collider.Id().Packed();
    std::vector<Pair> gone;
    for (auto it = _pairs.begin(); it != _pairs.end();)
        if (it->first.first == id || it->first.second == id) {
            gone.push_back(it->second);
            it = _pairs.erase(it);
        } else {
            ++it;
        }
    // A pair does not say which side is going away, so the ids decide. If the other side no longer
    // resolves, there is nobody to tell and no exit is queued.
    for (const Pair& pair : gone)
        if (Collider* other = pair.first.Id() == collider.Id() ? pair.second.Get() : pair.first.Get())
            _orphans.push_back({other, &collider});
    if (_depth == 0)
        DrainOrphans();
}

void Physics3D::DrainOrphans()
{
    for (std::size_t i = 0; i < _orphans.size(); ++i) {
        // Copied, and reached by index, because a callback may destroy another collider and append
        // to the queue, which can move its storage. The loop reads the size again on each pass, so
        // those late entries are delivered too.
        const Orphan orphan = _orphans[i];
        Deliver(Kind::Exit, *orphan.survivor, *orphan.gone);
    }
    _orphans.clear();
}

void Physics3D::FixedStep(float)
{
    // The step number serves as a stamp: a pair that still carries an older one after the tests
    // has stopped overlapping.
    ++_step;
    struct Placed {
        Collider* collider;
        Volume3D volume;
    };
    std::vector<Placed> placed;
    placed.reserve(_colliders.size());
    for (const Handle<Collider>& handle : _colliders)
        placed.push_back({handle.Get(), handle->WorldVolume()});

    struct Event {
        Kind kind;
        Handle<Collider> first, second;
    };
    std::vector<Event> events;
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            Collider& a = *placed[i].collider;
            Collider& b = *placed[j].collider;
            if ((!a._isTrigger && !b._isTrigger) || a.Owner() == b.Owner() ||
                !Overlaps(placed[i].volume, placed[j].volume))
                continue;
            // Ordering by id gives a pair the same key whatever the registry order, which removals
            // change. Ids 7 and 4 give the key (4, 7) either way round.
            const bool aFirst = a.Id().Packed() < b.Id().Packed();
            Collider& first = aFirst ? a : b;
            Collider& second = aFirst ? b : a;
            // An existing entry is left as it is, so `added` is true only at the first step of an
            // overlap.
            const auto [found, added] = _pairs.try_emplace({first.Id().Packed(), second.Id().Packed()}, Pair{first, second});
            found->second.seenAt = _step;
            events.push_back({added ? Kind::Enter : Kind::Stay, first, second});
        }
    // This also ends pairs whose collider has left the registry or whose last trigger flag was
    // cleared, since neither gets a new stamp.
    for (auto it = _pairs.begin(); it != _pairs.end();)
        if (it->second.seenAt != _step) {
            events.push_back({Kind::Exit, it->second.first, it->second.second});
            it = _pairs.erase(it);
        } else {
            ++it;
        }

    // Every overlap is known before the first call, so callbacks that move, disable or destroy
    // colliders change only what the next step sees.
    for (const Event& event : events) {
        Collider* first = event.first.Get();
        Collider* second = event.second.Get();
        // An earlier callback in this step may have destroyed one side; the survivor's exit then
        // comes from the orphan queue.
        if (!first || !second)
            continue;
        Deliver(event.kind, *first, *second);
        Deliver(event.kind, *second, *first);
        // Waits until both sides have heard the event. Otherwise a collider destroyed in the first
        // call could send its exit to the other side ahead of that side's enter.
        DrainOrphans();
    }
}

void Physics3D::Deliver(Kind kind, Collider& self, Collider& other)
{
    SceneObject* object = self.Owner().Get();
    if (!object)
        return;
    // While this is above zero, ColliderDestroyed only queues its exits.
    ++_depth;
    // Works on a copy, since a callback may add or remove components on this object. The handles
    // show which of them are gone by the time their turn comes.
    const std::vector<Handle<Component>> components = object->Components();
    for (const Handle<Component>& handle : components) {
        Component* component = handle.Get();
        if (!component || !component->IsActiveAndEnabled())
            continue;
        switch (kind) {
        case Kind::Enter: component->OnTriggerEnter(other); break;
        case Kind::Stay: component->OnTriggerStay(other); break;
        case Kind::Exit: component->OnTriggerExit(other); break;
        }
    }
    --_depth;
}

} // namespace engine
