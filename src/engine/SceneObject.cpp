/*
 * Keeps the nodes of the scene graph consistent: their links, poses, active state and scene
 * membership, plus the lists of what moved. Only local position, rotation and scale are stored;
 * world values are worked out on demand by walking up the parents. The active state in the
 * hierarchy is stored instead, and pushed down to the children whenever a flag or a parent
 * changes. Pose, layer and parent changes end in Touch, which reports them through Lifecycle to
 * the current world, where each ObjectChangeList registers itself.
 */
#include "engine/SceneObject.h"

#include <algorithm>
#include <cassert>

#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

QUOR_REGISTER(SceneObject) {}

void SceneObject::SetLayer(int layer)
{
    assert(layer >= 0 && layer < 32 && "layers run from 0 to 31");
    _layer = layer;
    Touch();
}

void SceneObject::Touch() { Lifecycle::ObjectChanged(World::Current(), *this); }

void SceneObject::SetActive(bool active)
{
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

// Under an inactive parent, setting an object active gives true && false, which equals the stored
// false, so no callback runs and the children are not visited.
void SceneObject::RefreshActiveInHierarchy()
{
    const SceneObject* parent = _parent.Get();
    const bool active = _activeSelf && (!parent || parent->_activeInHierarchy);
    if (active == _activeInHierarchy)
        return;
    // Stored before the callbacks run, so they see the new state and a nested SetActive compares
    // against it.
    _activeInHierarchy = active;
    World& world = World::Current();
    if (active)
        Lifecycle::ObjectActivated(world, *this);
    else
        Lifecycle::ObjectDeactivated(world, *this);
    // Callbacks above may have changed the hierarchy; walk what is there now.
    const auto children = _children;
    // Walks a copy, so a callback that adds or removes children cannot invalidate the loop. Each
    // child works out its state from the parent it has now, so one moved elsewhere meanwhile still
    // gets the right answer.
    for (const Handle<SceneObject>& child : children)
        if (SceneObject* object = child.Get())
            object->RefreshActiveInHierarchy();
}

// [SECTION] Transform

std::string SceneObject::Path() const
{
    std::string path = _name;
    for (const SceneObject* up = _parent.Get(); up; up = up->_parent.Get())
        path = up->_name + "/" + path;
    return path;
}

bool SceneObject::AcceptTransform(bool finite, const char* what) const
{
    if (!finite)
        Log::Error("SceneObject \"" + Path() + "\": " + what +
                   " refused a value that is not finite (infinite or NaN); the transform stays as it was");
    return finite;
}

void SceneObject::SetLocalPosition(Vector3 position)
{
    // Checked before the write because descendants derive their world poses from this value, so
    // one NaN would spread to the whole subtree.
    if (!AcceptTransform(position.IsFinite(), "the position"))
        return;
    _localPosition = position;
    Touch();
}

void SceneObject::SetLocalRotation(Quaternion rotation)
{
    if (!AcceptTransform(rotation.IsFinite(), "the rotation"))
        return;
    _localRotation = rotation;
    Touch();
}

void SceneObject::SetLocalScale(Vector3 scale)
{
    if (!AcceptTransform(scale.IsFinite(), "the scale"))
        return;
    _localScale = scale;
    Touch();
}

// The parent's TransformPoint calls Position again one level up, and walks to the root for
// rotation and scale too, so the cost grows faster than the depth.
Vector3 SceneObject::Position() const
{
    const SceneObject* parent = _parent.Get();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void SceneObject::SetPosition(Vector3 position)
{
    const SceneObject* parent = _parent.Get();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quaternion SceneObject::Rotation() const
{
    const SceneObject* parent = _parent.Get();
    return parent ? parent->Rotation() * _localRotation : _localRotation;
}

void SceneObject::SetRotation(Quaternion rotation)
{
    const SceneObject* parent = _parent.Get();
    // World rotation is parent * local, so the parent's inverse has to stand on the left.
    SetLocalRotation(parent ? parent->Rotation().Inverse() * rotation : rotation);
}

void SceneObject::SetPositionAndRotation(Vector3 position, Quaternion rotation)
{
    const SceneObject* parent = _parent.Get();
    const Vector3 localPosition = parent ? parent->InverseTransformPoint(position) : position;
    const Quaternion localRotation = parent ? parent->Rotation().Inverse() * rotation : rotation;
    // The converted local values are tested, and each on its own: a refused rotation still lets a
    // finite position through.
    const bool placed = AcceptTransform(localPosition.IsFinite(), "the position");
    const bool turned = AcceptTransform(localRotation.IsFinite(), "the rotation");
    if (placed)
        _localPosition = localPosition;
    if (turned)
        _localRotation = localRotation;
    if (placed || turned)
        Touch();
}

Vector3 SceneObject::LossyScale() const
{
    const SceneObject* parent = _parent.Get();
    return parent ? Vector3::Scale(parent->LossyScale(), _localScale) : _localScale;
}

Vector3 SceneObject::TransformPoint(Vector3 local) const
{
    // Scales, then rotates, then translates. With position (10,0,0), a half turn about z and scale
    // 2, local (1,0,0) becomes (2,0,0), (-2,0,0) and finally (8,0,0).
    return Position() + Rotation().Rotate(Vector3::Scale(LossyScale(), local));
}

Vector3 SceneObject::InverseTransformPoint(Vector3 world) const
{
    // Undoes TransformPoint's steps in reverse order.
    const Vector3 rotated = Rotation().Inverse().Rotate(world - Position());
    const Vector3 scale = LossyScale();
    // An axis scaled to 0 has no inverse; it gives 0 rather than an infinity or NaN, which the
    // setters would refuse.
    const auto divide = [](float value, float by) { return by == 0.0f ? 0.0f : value / by; };
    return {divide(rotated.x, scale.x), divide(rotated.y, scale.y), divide(rotated.z, scale.z)};
}

void SceneObject::SetParent(Handle<SceneObject> parent, bool keepWorld)
{
    SceneObject* newParent = parent.Get();
    // A cycle would make every walk up the parents endless.
    assert(newParent != this && (!newParent || !newParent->IsChildOf(*this)) && "SetParent would make a cycle");
    if (_parent == parent)
        return;
    // Read before the links change, since these walk up through the old parent.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();

    Scene& scene = GetScene();
    // An object is listed either among its parent's children or among its scene's roots, so it
    // leaves one list before joining the other.
    if (SceneObject* oldParent = _parent.Get())
        std::erase(oldParent->_children, Handle<SceneObject>(this));
    else
        Lifecycle::RemoveRoot(scene, *this);
    _parent = parent;
    if (newParent) {
        newParent->_children.emplace_back(this);
        if (newParent->_scene != _scene)
            SetScene(newParent->_scene);
    } else {
        // An object that loses its parent stays in the scene it was in.
        Lifecycle::AddRoot(scene, *this);
    }
    Lifecycle::HierarchyChanged(World::Current());
    if (keepWorld) {
        SetPosition(position);
        SetRotation(rotation);
        const Vector3 parentScale = newParent ? newParent->LossyScale() : Vector3{1.0f, 1.0f, 1.0f};
        const auto divide = [](float value, float by) { return by == 0.0f ? 0.0f : value / by; };
        // World scale 6 under a parent scaled 2 gives local 3.
        _localScale = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)};
    }
    // Needed even without keepWorld: the local values stay, but the new parent moves the world
    // pose.
    Touch();
    // Comes last because it can run callbacks, which then find links and pose finished.
    RefreshActiveInHierarchy();
}

SceneObject* SceneObject::FindChild(std::string_view name) const
{
    for (const Handle<SceneObject>& child : _children)
        if (SceneObject* object = child.Get(); object && object->_name == name)
            return object;
    return nullptr;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const
{
    for (const SceneObject* object = _parent.Get(); object; object = object->_parent.Get())
        if (object == &ancestor)
            return true;
    return false;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component)
{
    assert(component && !component->Owner() && "a component belongs to one object");
    World& world = World::Current();
    // The owner is set before the world takes the component, and ComponentAttached follows the
    // listing, so whatever it triggers can find the component through GetComponent.
    Lifecycle::SetOwner(*component, *this);
    Component& attached = world.Objects().Add(std::move(component));
    _components.emplace_back(&attached);
    Lifecycle::HierarchyChanged(world);
    Lifecycle::ComponentAttached(world, attached);
    return attached;
}

Scene& SceneObject::GetScene() const
{
    Scene* scene = World::Current().FindScene(_scene);
    assert(scene && "a live object always belongs to a loaded scene");
    return *scene;
}

void SceneObject::SurviveSceneLoads()
{
    World& world = World::Current();
    Scene& persistent = world.PersistentScene();
    // Tested before the parent, so a child already in the persistent scene gets no warning.
    if (_scene == persistent.Handle())
        return;
    if (_parent) {
        Log::Warning("SurviveSceneLoads only works for root objects: \"" + _name + "\" has a parent");
        return;
    }
    // Must precede SetScene, because GetScene looks the old scene up by the stored handle.
    Lifecycle::RemoveRoot(GetScene(), *this);
    Lifecycle::AddRoot(persistent, *this);
    SetScene(persistent.Handle());
    Lifecycle::HierarchyChanged(world);
}

// [SECTION] Change lists

ObjectChangeList::ObjectChangeList(World& world) : _world(world) { Lifecycle::AddChangeList(_world, *this); }

ObjectChangeList::~ObjectChangeList() { Lifecycle::RemoveChangeList(_world, *this); }

bool ObjectChangeList::Add(const SceneObject& object)
{
    const ObjectId id = object.Id();
    if (id.index >= _listedGeneration.size())
        _listedGeneration.resize(id.index + 1, 0);
    std::uint16_t& listed = _listedGeneration[id.index];
    // One lookup replaces a search of the list. If index 5 was listed at generation 3 and reused
    // at 4, the numbers differ and the new object is added. 0 marks an unlisted slot.
    if (listed == id.generation)
        return false;
    listed = id.generation;
    _listed.emplace_back(&object);
    return true;
}

void ObjectChangeList::Take(std::vector<Handle<SceneObject>>& taken)
{
    // Clears just the slots in use, so the cost follows what moved, not the table's size; a slot
    // left set would keep its object out of the next list.
    for (const Handle<SceneObject>& handle : _listed)
        _listedGeneration[handle.Id().index] = 0;
    // Swapping hands the caller's old buffer back for the next round, so passing the same vector
    // each time saves allocations; its former contents are dropped.
    taken.swap(_listed);
    _listed.clear();
}

} // namespace engine
