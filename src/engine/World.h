#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/EngineSystem.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace engine {

class SceneManager;

enum class SearchScope { LoadedScenes, ActiveScene };

// The running game: the object table, the scenes, the clocks, the routines and the frame.
// One world is current at a time (the one made last); handles resolve through it.
//
// One Tick runs, in this order:
//   1. input: the platform's event pump, then the pointer state of this frame; systems' BeginFrame
//   2. Start of every component enabled since the last frame
//   3. fixed steps, as many as game time allows: FixedUpdate, then systems' FixedStep (physics, contacts)
//   4. Update; systems' Update (tweens)
//   5. routines waiting for the next frame, a time, a condition
//   6. LateUpdate
//   7. render (systems' Render)
//   8. routines waiting for the end of the frame
//   9. flush: destroyed objects are freed, then scene loads that are ready are activated; systems' EndFrame
class World {
public:
    explicit World(std::unique_ptr<Clock> clock = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    void Tick();

    // [SECTION] Objects
    // A new active root object in the given scene, or the active scene.
    SceneObject& CreateObject(std::string name, Scene* scene = nullptr);
    // Ends the object's components (OnDisable, OnDestroy, their routines) and its children's at once;
    // handles to them read as none from now on, and the memory is freed at the end of the frame.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Assets and other objects owned by the world.
    void Destroy(Object& object);
    template <class T>
    T& AddAsset(std::unique_ptr<T> asset, Scene& scene)
    {
        return static_cast<T&>(AdoptAsset(std::move(asset), scene));
    }

    // [SECTION] Searches, in hierarchy order: scenes in load order, roots in order, depth-first.
    template <class T>
    std::vector<T*> FindComponents(SearchScope scope = SearchScope::LoadedScenes, bool includeInactive = false) const
    {
        std::vector<T*> found;
        for (Scene* scene : SearchedScenes(scope))
            for (SceneObject* root : scene->RootObjects()) {
                auto part = root->GetComponentsInChildren<T>(includeInactive);
                found.insert(found.end(), part.begin(), part.end());
            }
        return found;
    }
    template <class T>
    T* FindComponent(SearchScope scope = SearchScope::LoadedScenes, bool includeInactive = false) const
    {
        const auto found = FindComponents<T>(scope, includeInactive);
        return found.empty() ? nullptr : found.front();
    }
    // Active objects only, as the searches by name and tag of a mainstream engine.
    SceneObject* FindObject(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;

    // [SECTION] Scenes
    SceneManager& Scenes() { return *_scenes; }
    Scene* ActiveScene() const;
    bool SetActiveScene(Scene& scene);
    // The scenes the game loaded, in load order (not the one that holds objects surviving loads).
    std::vector<Scene*> LoadedScenes() const;
    Scene* FindScene(int handle) const;
    Scene& PersistentScene() const { return *_loadedScenes.front(); }
    // An empty scene, loaded additively; the first one becomes the active scene.
    Scene& CreateScene(std::string name, int buildIndex = -1);
    // Called once after each scene is activated: its objects are created, awake and enabled.
    using SceneLoadedListener = std::function<void(Scene&)>;
    void OnSceneLoaded(SceneLoadedListener listener) { _sceneLoadedListeners.push_back(std::move(listener)); }

    // [SECTION] Time
    const Time& GetTime() const { return _time; }
    void SetTimeScale(float scale) { _time.timeScale = scale < 0.0f ? 0.0f : scale; }
    void SetFixedDeltaTime(float step) { _time.fixedDeltaTime = step; }
    Clock& GetClock() { return *_clock; }

    // [SECTION] Platform
    Application& App() { return _application; }
    Screen& GetScreen() { return _screen; }
    Input& GetInput() { return _input; }
    RoutineScheduler& Routines() { return _routines; }
    ObjectTable& Objects() { return _objects; }
    // The world's one system of type T (physics, rendering, audio, tweens), made on first use with
    // `T(World&)` and owned by the world: it outlives every object, so components may call it from
    // OnDestroy.
    template <class T>
    T& GetSystem()
    {
        if (T* found = FindSystem<T>())
            return *found;
        auto system = std::make_unique<T>(*this);
        T& added = *system;
        _ownedSystems.emplace(std::type_index(typeid(T)), std::move(system));
        _systems.push_back(&added);
        return added;
    }
    template <class T>
    T* FindSystem() const
    {
        const auto found = _ownedSystems.find(std::type_index(typeid(T)));
        return found == _ownedSystems.end() ? nullptr : static_cast<T*>(found->second.get());
    }
    // A system owned by the caller (tests); it must outlive the world's frames.
    void AddSystem(EngineSystem& system) { _systems.push_back(&system); }
    void RemoveSystem(EngineSystem& system);
    void SetApplicationFocus(bool focused);
    // Runs first in the input stage, before the pointer state is built, so the platform's events of
    // this frame (a window's mouse, focus and quit) count in it; the rendering layer sets it.
    void SetEventPump(std::function<void()> pump) { _eventPump = std::move(pump); }

    // For the scene loader: callbacks wait while a scene is being built, then run for the whole tree.
    void SuspendCallbacks(bool suspended) { _callbacksSuspended = suspended; }
    void ActivateTree(SceneObject& root);

private:
    friend class Lifecycle;

    Object& AdoptAsset(std::unique_ptr<Object> asset, Scene& scene);
    std::vector<Scene*> SearchedScenes(SearchScope scope) const;
    // The object's transform, parent or layer changed: it and its descendants go on every change list.
    void ObjectChanged(const SceneObject& object);
    void ObjectActivated(SceneObject& object);
    void ObjectDeactivated(SceneObject& object);
    void ComponentAttached(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void EndComponent(Component& component);
    void RunStarts();
    void RunFixedSteps();
    template <class Call>
    void RunEach(std::vector<Handle<Component>>& list, Call call);
    template <class Call>
    void ForEachSystem(Call call);
    void UnloadScene(Scene& scene);
    void FinishSceneLoad(Scene& scene, bool single);
    void AdvanceTime();

    ObjectTable _objects;
    std::unique_ptr<Clock> _clock;
    Time _time;
    double _lastClock = 0.0;
    RoutineScheduler _routines{_time};
    Application _application;
    Screen _screen;
    Input _input;
    std::vector<EngineSystem*> _systems;
    std::function<void()> _eventPump;
    // Before the systems, which may hold change lists: it outlives them.
    std::vector<ObjectChangeList*> _changeLists;
    std::map<std::type_index, std::unique_ptr<EngineSystem>> _ownedSystems;

    // The first scene holds the objects that survive single-mode loads.
    std::vector<std::unique_ptr<Scene>> _loadedScenes;
    int _activeScene = 0;
    int _nextSceneHandle = 1;
    std::unique_ptr<SceneManager> _scenes;
    std::vector<SceneLoadedListener> _sceneLoadedListeners;

    std::vector<Handle<Component>> _pendingStarts;
    std::vector<Handle<Component>> _updaters;
    std::vector<Handle<Component>> _lateUpdaters;
    std::vector<Handle<Component>> _fixedUpdaters;
    bool _callbacksSuspended = false;

    World* _previous = nullptr;
    static inline World* _current = nullptr;
};

} // namespace engine
