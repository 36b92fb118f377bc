#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/RoutineScheduler.h"
#include "engine/TypeRegistry.h"

namespace engine {

class SceneObject;
class World;
class Collider2D;
struct Collision2D;
class Collider;

// The per-frame callbacks a class overrides; the frame calls only those.
enum ComponentCallback : std::uint32_t {
    CallsUpdate = 1u << 0,
    CallsLateUpdate = 1u << 1,
    CallsFixedUpdate = 1u << 2,
};

namespace detail {
template <class M>
struct MemberOwner;
template <class C, class R, class... A>
struct MemberOwner<R (C::*)(A...)> {
    using type = C;
};
} // namespace detail

// A behaviour attached to a scene object. The object owns it; the world calls its callbacks:
//   Awake       once, when the object is first active in the hierarchy (at creation, or first activation)
//   OnEnable    each time it becomes enabled and its object active; OnDisable when either stops
//   Start       once, before its first Update (at the next frame's start stage)
//   FixedUpdate every physics step; Update every frame; LateUpdate after every Update of the frame
//   contact callbacks during the physics step, OnApplicationFocus, and OnDestroy before it is freed.
// Deactivating the object disables the component and ends its routines.
class Component : public Object {
    QUOR_OBJECT(Component, Object)

protected:
    // Only concrete behaviours are made, so a scene file cannot ask for a bare Component.
    Component() = default;

public:
    SceneObject& GetSceneObject() const { return *_ownerObject; }
    Handle<SceneObject> Owner() const { return _owner; }
    // The scene object's name.
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Runs the routine's first step now; it then resumes on later frames until it ends or is stopped.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

    template <class T>
    static std::uint32_t CallbackMaskOf()
    {
        std::uint32_t mask = 0;
        if (!std::is_same_v<typename detail::MemberOwner<decltype(&T::Update)>::type, Component>)
            mask |= CallsUpdate;
        if (!std::is_same_v<typename detail::MemberOwner<decltype(&T::LateUpdate)>::type, Component>)
            mask |= CallsLateUpdate;
        if (!std::is_same_v<typename detail::MemberOwner<decltype(&T::FixedUpdate)>::type, Component>)
            mask |= CallsFixedUpdate;
        return mask;
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    bool HasAwoken() const { return _awoken; }
    bool HasStarted() const { return _started; }

private:
    friend class Lifecycle;

    Handle<SceneObject> _owner;
    // The object and its components are freed in the same flush, so this never dangles while the
    // component's own memory is valid.
    SceneObject* _ownerObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    // Whether OnEnable ran last (rather than OnDisable, or nothing yet).
    bool _live = false;
};

} // namespace engine
