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
    // Not a list of the frame: the class hears 2D contacts, so the physics delivers them to it.
    HearsContacts2D = 1u << 3,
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

    // A component whose Update, LateUpdate or FixedUpdate has nothing to do until something happens
    // takes itself off those per-frame lists (`callbacks`, a set of ComponentCallback), and whatever
    // gives it work again wakes it: it is called again from the next pass on, in its own place among
    // the others (in this same pass when its place is still ahead). Enabling does not wake it.
    void Sleep(std::uint32_t callbacks);
    void Wake(std::uint32_t callbacks);
    bool IsSleeping(ComponentCallback callback) const { return (_sleeping & callback) != 0; }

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
        const bool hearsContacts =
            !std::is_same_v<typename detail::MemberOwner<decltype(&T::OnTriggerEnter2D)>::type, Component> ||
            !std::is_same_v<typename detail::MemberOwner<decltype(&T::OnTriggerStay2D)>::type, Component> ||
            !std::is_same_v<typename detail::MemberOwner<decltype(&T::OnTriggerExit2D)>::type, Component> ||
            !std::is_same_v<typename detail::MemberOwner<decltype(&T::OnCollisionEnter2D)>::type, Component> ||
            !std::is_same_v<typename detail::MemberOwner<decltype(&T::OnCollisionStay2D)>::type, Component> ||
            !std::is_same_v<typename detail::MemberOwner<decltype(&T::OnCollisionExit2D)>::type, Component>;
        if (hearsContacts)
            mask |= HearsContacts2D;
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
    // Sets of ComponentCallback: the lists it asked to leave, and those it is on.
    std::uint32_t _sleeping = 0;
    std::uint32_t _listed = 0;
    // Its place in the per-frame lists: the order in which components were attached.
    std::uint64_t _updateOrder = 0;
};

} // namespace engine
