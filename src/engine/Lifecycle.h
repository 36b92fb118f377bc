#pragma once

#include <vector>

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace engine {

// The one friend of World, Scene, SceneObject, Component and ObjectChangeList: the named steps by
// which these classes change each other's private state as objects are made, attached, enabled, moved
// between scenes and destroyed, so each such write happens in one known place. Only the .cpp files of
// these classes and of SceneManager include it; everyone else uses their public operations.
// Inline: the frame reads component flags in every loop over components.
class Lifecycle {
public:
    // [SECTION] Components
    static void SetOwner(Component& component, SceneObject& owner)
    {
        component._owner = Handle<SceneObject>(&owner);
        component._ownerObject = &owner;
    }
    static void MarkAwoken(Component& component) { component._awoken = true; }
    static void MarkStarted(Component& component) { component._started = true; }
    // Whether OnEnable ran last (rather than OnDisable, or nothing yet).
    static bool IsLive(const Component& component) { return component._live; }
    static void SetLive(Component& component, bool live) { component._live = live; }
    // Whether the component waits in the world's list of Starts to run.
    static bool IsStartQueued(const Component& component) { return component._startQueued; }
    static void SetStartQueued(Component& component, bool queued) { component._startQueued = queued; }

    // [SECTION] Scene objects
    static void RemoveComponent(SceneObject& object, const Component& component)
    {
        std::erase(object._components, Handle<Component>(&component));
    }
    static void RemoveAllComponents(SceneObject& object) { object._components.clear(); }
    static void RemoveChild(SceneObject& parent, const SceneObject& child)
    {
        std::erase(parent._children, Handle<SceneObject>(&child));
    }
    // The object and its descendants.
    static void SetScene(SceneObject& object, int scene) { object.SetScene(scene); }

    // [SECTION] Scenes
    static void AddRoot(Scene& scene, const SceneObject& root) { scene._roots.emplace_back(&root); }
    static void RemoveRoot(Scene& scene, const SceneObject& root)
    {
        std::erase(scene._roots, Handle<SceneObject>(&root));
    }
    static void AddAsset(Scene& scene, const Object& asset) { scene._assets.emplace_back(&asset); }
    static void MarkUnloaded(Scene& scene) { scene._loaded = false; }

    // [SECTION] The world's lists and callbacks
    static void ComponentAttached(World& world, Component& component) { world.ComponentAttached(component); }
    static void EnableComponent(World& world, Component& component) { world.EnableComponent(component); }
    static void DisableComponent(World& world, Component& component) { world.DisableComponent(component); }
    static void ObjectActivated(World& world, SceneObject& object) { world.ObjectActivated(object); }
    static void ObjectDeactivated(World& world, SceneObject& object) { world.ObjectDeactivated(object); }
    static void ObjectChanged(World& world, const SceneObject& object) { world.ObjectChanged(object); }
    static void UnloadScene(World& world, Scene& scene) { world.UnloadScene(scene); }
    static void FinishSceneLoad(World& world, Scene& scene, bool single) { world.FinishSceneLoad(scene, single); }

    // [SECTION] Change lists
    static void AddChangeList(World& world, ObjectChangeList& list) { world._changeLists.push_back(&list); }
    static void RemoveChangeList(World& world, const ObjectChangeList& list) { std::erase(world._changeLists, &list); }
    // False when the object is already listed.
    static bool ListChange(ObjectChangeList& list, const SceneObject& object) { return list.Add(object); }
};

} // namespace engine
