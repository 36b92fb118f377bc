#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/TypeRegistry.h"

namespace engine {

class Scene;
class World;

// An entity of the scene graph: a name, a tag, a layer, an active flag, a transform and components.
// Its scene owns it through the world; everything else holds a Handle<SceneObject>.
class SceneObject final : public Object {
    QUOR_OBJECT(SceneObject, Object)

public:
    SceneObject() = default;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    // 0 to 31; a layer mask has bit `layer` set for this object.
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Activating runs Awake (first time) and OnEnable on the components of every object that becomes
    // active in the hierarchy; deactivating runs OnDisable and ends their routines.
    void SetActive(bool active);

    // [SECTION] Transform. Positions in world units, angles in degrees about z. A non-finite position,
    // rotation or scale is refused with an error naming the object, and the transform stays as it was.
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);
    float LocalZAngle() const { return _localRotation.ZAngle(); }
    void SetLocalZAngle(float degrees) { SetLocalRotation(Quaternion::AngleZ(degrees)); }

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    // Both at once, as SetPosition then SetRotation would place them, listing the move once.
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    float ZAngle() const { return Rotation().ZAngle(); }
    void SetZAngle(float degrees) { SetRotation(Quaternion::AngleZ(degrees)); }
    // The product of the scales up the hierarchy.
    Vector3 LossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Handle<SceneObject> Parent() const { return _parent; }
    // Keeps the world position, rotation and scale when `keepWorld` is set. A parent in another scene
    // moves this object (and its children) to that scene.
    void SetParent(Handle<SceneObject> parent, bool keepWorld = true);
    const std::vector<Handle<SceneObject>>& Children() const { return _children; }
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject* Child(std::size_t index) const { return index < _children.size() ? _children[index].Get() : nullptr; }
    SceneObject* FindChild(std::string_view name) const;
    bool IsChildOf(const SceneObject& ancestor) const;
    // [SECTION] Components

    template <class T, class... Args>
    T& AddComponent(Args&&... args)
    {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // Attaches a component made elsewhere (the scene loader); returns it.
    Component& Attach(std::unique_ptr<Component> component);
    const std::vector<Handle<Component>>& Components() const { return _components; }

    // The first component of type T (derived types included) on this object, or null.
    template <class T>
    T* GetComponent() const
    {
        for (const Handle<Component>& handle : _components)
            if (auto* found = dynamic_cast<T*>(handle.Get()))
                return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        CollectComponents(found, false, true);
        return found;
    }
    // This object first, then its descendants depth-first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        const auto found = GetComponentsInChildren<T>(includeInactive);
        return found.empty() ? nullptr : found.front();
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        CollectComponents(found, true, includeInactive);
        return found;
    }
    // The same, into a list the caller keeps (emptied first), for searches made every frame.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const
    {
        found.clear();
        CollectComponents(found, true, includeInactive);
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const
    {
        for (const SceneObject* object = this; object; object = object->_parent.Get())
            if (T* found = object->GetComponent<T>())
                return found;
        return nullptr;
    }

    // [SECTION] Scene
    Scene& GetScene() const;
    int SceneHandle() const { return _scene; }
    // Moves the object (a root) to the scene that outlives every single-mode load.
    void SurviveSceneLoads();

private:
    friend class Lifecycle;

    template <class T>
    void CollectComponents(std::vector<T*>& found, bool descend, bool includeInactive) const
    {
        if (!includeInactive && !_activeInHierarchy)
            return;
        for (const Handle<Component>& handle : _components)
            if (auto* component = dynamic_cast<T*>(handle.Get()))
                found.push_back(component);
        if (!descend)
            return;
        for (const Handle<SceneObject>& child : _children)
            if (const SceneObject* object = child.Get())
                object->CollectComponents(found, true, includeInactive);
    }
    void RefreshActiveInHierarchy();
    // "Room/Crate/Lid", for log lines.
    std::string Path() const;
    // Logs the refusal of a non-finite transform value; true when `finite`.
    bool AcceptTransform(bool finite, const char* what) const;
    // This object and its descendants. Inline: every new object is placed with it.
    void SetScene(int scene)
    {
        _scene = scene;
        for (const Handle<SceneObject>& child : _children)
            if (SceneObject* object = child.Get())
                object->SetScene(scene);
    }
    // Lists this object and its descendants in the world's change lists: their world poses moved.
    void Touch();

    std::string _name = "SceneObject";
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale{1.0f, 1.0f, 1.0f};
    Handle<SceneObject> _parent;
    std::vector<Handle<SceneObject>> _children;
    std::vector<Handle<Component>> _components;
    int _scene = 0;
};

// The objects whose transform, parent or layer changed since the holder last took them: the object
// that changed and each of its descendants, whose world poses moved with it, each listed once. A
// system that mirrors poses (the physics) keeps one, so it looks at what moved instead of at every
// object it knows. The list listens from its construction to its destruction.
class ObjectChangeList {
public:
    explicit ObjectChangeList(World& world);
    ~ObjectChangeList();
    ObjectChangeList(const ObjectChangeList&) = delete;
    ObjectChangeList& operator=(const ObjectChangeList&) = delete;

    // Hands the listed objects over, in the order they were first listed, and starts an empty list.
    // Objects destroyed since they were listed read as none.
    void Take(std::vector<Handle<SceneObject>>& taken);

    // Runs `move`, which moves `object`, without listing the object itself (a move this list's owner
    // made and needs no word of); its descendants are listed as usual.
    template <class Move>
    void MoveUnlisted(const SceneObject& object, Move move)
    {
        const ObjectId id = object.Id();
        const bool wasListed = id.index < _listedGeneration.size() && _listedGeneration[id.index] == id.generation;
        // A move lists the object first, then its descendants.
        const std::size_t at = _listed.size();
        move();
        if (wasListed || at >= _listed.size() || _listed[at].Id() != id)
            return;
        _listedGeneration[id.index] = 0;
        _listed.erase(_listed.begin() + static_cast<std::ptrdiff_t>(at));
    }

private:
    friend class Lifecycle;
    // False when the object is already listed.
    bool Add(const SceneObject& object);

    World& _world;
    std::vector<Handle<SceneObject>> _listed;
    // By object table index: the generation of the object listed there, or 0. An index freed and
    // reused while listed comes back with another generation, so the new object is listed too.
    std::vector<std::uint16_t> _listedGeneration;
};

template <class T>
T* Component::GetComponent() const
{
    return GetSceneObject().GetComponent<T>();
}

} // namespace engine
