/*
 * Runs the world: it drives each frame through fixed stages, takes components through their
 * callbacks, and owns the loaded scenes. Attaching a component puts it on the per-frame lists its
 * type asks for; EnableComponent then wakes it and queues its Start, and RunEach calls it once it
 * is live and started. Destruction marks objects at once, while Flush runs late in Tick, and
 * handles let the loops skip what has gone. The first entry of _loadedScenes is a permanent scene
 * that several methods treat apart by its position.
 */
#include "engine/World.h"

#include <algorithm>
#include <cassert>

#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

namespace engine {

// A null clock becomes a fixed-step one at 60 steps a second. The world that was current is
// remembered, so worlds can nest and should end in reverse order of creation.
World::World(std::unique_ptr<Clock> clock)
    : _clock(clock ? std::move(clock) : std::make_unique<FixedStepClock>(1.0 / 60.0)), _previous(_current)
{
    _current = this;
    Log::SetFrame(0);
    // The first frame measures its elapsed time from here, not from the clock's zero.
    _lastClock = _clock->Now();
    // Has to be the first scene added: ActiveScene, SetActiveScene, LoadedScenes and
    // SearchedScenes recognise it by being at the front.
    _loadedScenes.push_back(std::make_unique<Scene>(_nextSceneHandle++, "SurvivesLoads", -1));
    _scenes = std::make_unique<SceneManager>(*this);
    _scenes->SetWaitForReads(dynamic_cast<FixedStepClock*>(_clock.get()) != nullptr);
}

World::~World()
{
    // Pending loads may be reading on other threads; they own nothing of the world.
    _scenes.reset();
    // Newest scene first, which leaves the permanent one until last.
    for (auto it = _loadedScenes.rbegin(); it != _loadedScenes.rend(); ++it)
        for (SceneObject* root : (*it)->RootObjects())
            Destroy(*root);
    // Flushed while the systems still exist and this world is still current, so teardown of the
    // objects can reach both.
    _objects.Flush();
    _systems.clear();
    _ownedSystems.clear();
    _current = _previous;
}

World& World::Current()
{
    // The assert vanishes in release builds, so code that may run without a world has to ask
    // HasCurrent first.
    assert(_current && "no World exists: make one before creating objects or starting routines");
    return *_current;
}

bool World::HasCurrent() { return _current != nullptr; }

// [SECTION] Objects

SceneObject& World::CreateObject(std::string name, Scene* scene)
{
    // Without a given or active scene an "Untitled" one is made, and CreateScene makes it active,
    // so the next call reuses it.
    Scene& target = scene ? *scene : (ActiveScene() ? *ActiveScene() : CreateScene("Untitled"));
    SceneObject& object = _objects.Add(std::make_unique<SceneObject>());
    object.SetName(std::move(name));
    Lifecycle::SetScene(object, target.Handle());
    Lifecycle::AddRoot(target, object);
    return object;
}

Object& World::AdoptAsset(std::unique_ptr<Object> asset, Scene& scene)
{
    Object& added = _objects.Add(std::move(asset));
    Lifecycle::AddAsset(scene, added);
    return added;
}

// The part both component and object destruction share. OnDisable comes before OnDestroy, and a
// component that never awoke gets neither. The caller still has to detach the component and mark
// it destroyed.
void World::EndComponent(Component& component)
{
    DisableComponent(component);
    _routines.StopAllOwnedBy(component.Id());
    if (component.HasAwoken())
        component.OnDestroy();
}

void World::Destroy(Component& component)
{
    if (component.IsDestroyed())
        return;
    // Callbacks run before the detach, so OnDisable and OnDestroy can still reach the scene
    // object.
    EndComponent(component);
    Lifecycle::RemoveComponent(component.GetSceneObject(), component);
    _objects.MarkDestroyed(component);
}

void World::Destroy(SceneObject& object)
{
    if (object.IsDestroyed())
        return;
    // Children first, so no callback sees a child whose parent is already gone.
    const auto children = object.Children();
    // Walks a copy, since each child's Destroy removes it from this object's own list; a child
    // destroyed meanwhile by a callback reads as null.
    for (const Handle<SceneObject>& child : children)
        if (SceneObject* descendant = child.Get())
            Destroy(*descendant);
    const auto components = object.Components();
    for (const Handle<Component>& handle : components)
        if (Component* component = handle.Get()) {
            EndComponent(*component);
            _objects.MarkDestroyed(*component);
        }
    // Emptied in one go after the loop, instead of one removal per component.
    Lifecycle::RemoveAllComponents(object);
    if (SceneObject* parent = object.Parent().Get())
        Lifecycle::RemoveChild(*parent, object);
    else if (Scene* scene = FindScene(object.SceneHandle()))
        Lifecycle::RemoveRoot(*scene, object);
    _objects.MarkDestroyed(object);
}

// Picks the overload by the object's actual type; anything else, such as an asset, has no
// callbacks here and is just marked.
void World::Destroy(Object& object)
{
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object))
        return Destroy(*sceneObject);
    if (auto* component = dynamic_cast<Component*>(&object))
        return Destroy(*component);
    if (!object.IsDestroyed())
        _objects.MarkDestroyed(object);
}

// [SECTION] Component callbacks

void World::ComponentAttached(Component& component)
{
    // A component joins the lists even when its object is inactive; RunEach skips it until it is
    // live and started.
    const std::uint32_t callbacks = component.GetType().Callbacks();
    if (callbacks & CallsUpdate)
        _updaters.emplace_back(&component);
    if (callbacks & CallsLateUpdate)
        _lateUpdaters.emplace_back(&component);
    if (callbacks & CallsFixedUpdate)
        _fixedUpdaters.emplace_back(&component);
    if (!_callbacksSuspended && component.GetSceneObject().ActiveInHierarchy())
        EnableComponent(component);
}

// Leads a component through Awake once, OnEnable each time it goes live, and a queued Start. Awake
// depends on the object being active, not on the component's own switch: a disabled component on
// an active object awakes but goes no further.
void World::EnableComponent(Component& component)
{
    if (_callbacksSuspended || component.IsDestroyed() || !component.GetSceneObject().ActiveInHierarchy())
        return;
    if (!component.HasAwoken()) {
        // Marked before the call, so an enable triggered from inside Awake does not run Awake
        // again.
        Lifecycle::MarkAwoken(component);
        component.Awake();
        // Awake may have switched the object or the component off, or destroyed it.
        if (component.IsDestroyed() || !component.GetSceneObject().ActiveInHierarchy())
            return;
    }
    // The live check also covers an Awake that already enabled this component through a nested
    // call.
    if (!component.Enabled() || Lifecycle::IsLive(component))
        return;
    Lifecycle::SetLive(component, true);
    component.OnEnable();
    // Switching off and on again before Start leaves one entry in the queue, not two.
    if (!component.HasStarted() && !Lifecycle::IsStartQueued(component)) {
        Lifecycle::SetStartQueued(component, true);
        _pendingStarts.emplace_back(&component);
    }
}

// Routines keep running here; they stop when the whole object is deactivated or the component
// ends.
void World::DisableComponent(Component& component)
{
    if (!Lifecycle::IsLive(component))
        return;
    Lifecycle::SetLive(component, false);
    component.OnDisable();
}

void World::ObjectChanged(const SceneObject& object)
{
    bool listedNow = false;
    // ListChange has to stay on the left of ||: the other way round, the first list that took the
    // object would keep later lists from hearing of it.
    for (ObjectChangeList* list : _changeLists)
        listedNow = Lifecycle::ListChange(*list, object) || listedNow;
    // An object already listed had its descendants listed with it, and any object that joined them
    // since came in through SetParent, which lists it: the subtree needs no second walk.
    if (!listedNow)
        return;
    for (const Handle<SceneObject>& child : object.Children())
        if (const SceneObject* descendant = child.Get())
            ObjectChanged(*descendant);
}

void World::ObjectActivated(SceneObject& object)
{
    if (_callbacksSuspended)
        return;
    const auto components = object.Components();
    for (const Handle<Component>& handle : components)
        if (Component* component = handle.Get())
            EnableComponent(*component);
}

// Routines stop for all the object's components, even those that were not live and so get no
// OnDisable.
void World::ObjectDeactivated(SceneObject& object)
{
    const auto components = object.Components();
    for (const Handle<Component>& handle : components)
        if (Component* component = handle.Get()) {
            DisableComponent(*component);
            _routines.StopAllOwnedBy(component->Id());
        }
}

// Wakes parents before their children. An inactive child ends its branch, while its siblings still
// go on.
void World::ActivateTree(SceneObject& root)
{
    if (!root.ActiveInHierarchy())
        return;
    ObjectActivated(root);
    const auto children = root.Children();
    for (const Handle<SceneObject>& child : children)
        if (SceneObject* object = child.Get())
            ActivateTree(*object);
}

void World::RunStarts()
{
    // Starts may enable more components; those start in this same stage.
    for (std::size_t i = 0; i < _pendingStarts.size(); ++i) {
        Component* component = _pendingStarts[i].Get();
        if (!component)
            continue;
        // Cleared before the live check: a component switched off before its Start drops out here
        // and can be queued again when it is next enabled.
        Lifecycle::SetStartQueued(*component, false);
        if (!Lifecycle::IsLive(*component) || component->HasStarted())
            continue;
        Lifecycle::MarkStarted(*component);
        component->Start();
    }
    _pendingStarts.clear();
}

template <class Call>
void World::RunEach(std::vector<Handle<Component>>& list, Call call)
{
    // Components added during the pass are not started yet, so the size taken first is enough.
    const std::size_t count = list.size();
    // Dead handles are removed after the loop, since erasing during it would shift entries under
    // the index. One destroyed after its visit stays listed until a later pass.
    bool sawDead = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i].Get();
        if (!component) {
            sawDead = true;
            continue;
        }
        // Tested just before each call, so a component switched off by an earlier one in this pass
        // is already skipped.
        if (Lifecycle::IsLive(*component) && component->HasStarted())
            call(*component);
    }
    if (sawDead)
        std::erase_if(list, [](const Handle<Component>& handle) { return !handle; });
}

void World::SetApplicationFocus(bool focused)
{
    _application.focused = focused;
    // Being live is enough here: a component can hear of focus before its Start has run.
    for (Component* component : FindComponents<Component>())
        if (Lifecycle::IsLive(*component))
            component->OnApplicationFocus(focused);
}

// Takes the system off the call list only; one held in _ownedSystems stays alive.
void World::RemoveSystem(EngineSystem& system) { std::erase(_systems, &system); }

// [SECTION] The frame

void World::AdvanceTime()
{
    // A fixed-step clock moves when told to, so it advances exactly once per frame.
    if (auto* fixed = dynamic_cast<FixedStepClock*>(_clock.get()))
        fixed->Advance();
    const double now = _clock->Now();
    // Clocks add up in double, so a long run does not drift; the frame deltas are read as floats.
    const double elapsed = std::min<double>(now - _lastClock, _time.maximumDeltaTime);
    // Takes the real reading even when elapsed was capped, so the excess is dropped and not caught
    // up. With a maximum of 0.1, a two-second stall moves game time by 0.1 at scale 1, while
    // realtimeSinceStartup moves by 2.
    _lastClock = now;
    ++_time.frameCount;
    Log::SetFrame(_time.frameCount);
    _time.unscaledDeltaTime = static_cast<float>(elapsed);
    _time.unscaledTime += elapsed;
    _time.realtimeSinceStartup = now;
    _time.deltaTime = static_cast<float>(elapsed * _time.timeScale);
    _time.time += elapsed * _time.timeScale;
}

template <class Call>
void World::ForEachSystem(Call call)
{
    // By index: a stage may make the world's first system of a kind (a collider awoken by a tween
    // callback, say), which appends to the list; the new system joins from the next stage on.
    const std::size_t count = _systems.size();
    // The second bound covers a call that removes systems and leaves the list shorter than the
    // count taken first.
    for (std::size_t i = 0; i < count && i < _systems.size(); ++i)
        call(*_systems[i]);
}

void World::RunFixedSteps()
{
    const float frameDelta = _time.deltaTime;
    _time.inFixedStep = true;
    // Runs zero or more steps until fixed time would pass game time. With a step of 0.02, fixed
    // time 0.04 and game time 0.07, one step reaches 0.06 and the remaining 0.01 waits for a later
    // frame. The small tolerance keeps rounding in the sums from delaying a step that is exactly
    // due.
    while (_time.fixedTime + _time.fixedDeltaTime <= _time.time + 1e-9) {
        _time.fixedTime += _time.fixedDeltaTime;
        // FixedUpdate reads the step length through deltaTime; the frame's own value returns after
        // the loop, before Update needs it.
        _time.deltaTime = _time.fixedDeltaTime;
        RunEach(_fixedUpdaters, [](Component& component) { component.FixedUpdate(); });
        ForEachSystem([this](EngineSystem& system) { system.FixedStep(_time.fixedDeltaTime); });
    }
    _time.inFixedStep = false;
    _time.deltaTime = frameDelta;
}

// The order is a contract for game code: starts precede fixed steps and updates, and routines run
// between Update and LateUpdate and again after rendering. A component enabled during Update
// misses this frame's RunStarts and starts in the next one.
void World::Tick()
{
    AdvanceTime();
    if (_eventPump)
        _eventPump();
    _input.BeginFrame();
    ForEachSystem([](EngineSystem& system) { system.BeginFrame(); });
    RunStarts();
    RunFixedSteps();
    RunEach(_updaters, [](Component& component) { component.Update(); });
    ForEachSystem([](EngineSystem& system) { system.Update(); });
    _routines.Run(RoutineScheduler::Phase::AfterUpdate);
    RunEach(_lateUpdaters, [](Component& component) { component.LateUpdate(); });
    ForEachSystem([](EngineSystem& system) { system.Render(); });
    _routines.Run(RoutineScheduler::Phase::EndOfFrame);
    // Follows the last component and routine stage, so objects destroyed during the frame are
    // flushed before the scene manager polls its loads.
    _objects.Flush();
    _scenes->Poll();
    ForEachSystem([](EngineSystem& system) { system.EndFrame(); });
}

// [SECTION] Scenes and searches

Scene* World::ActiveScene() const
{
    // Looked up by handle, so once the active scene is unloaded this gives null and not a dangling
    // pointer.
    Scene* scene = FindScene(_activeScene);
    return scene && scene != _loadedScenes.front().get() ? scene : nullptr;
}

// Refuses the permanent scene and any scene this world no longer lists, leaving the active one as
// it was.
bool World::SetActiveScene(Scene& scene)
{
    if (&scene == _loadedScenes.front().get() || !FindScene(scene.Handle()))
        return false;
    _activeScene = scene.Handle();
    return true;
}

std::vector<Scene*> World::LoadedScenes() const
{
    std::vector<Scene*> scenes;
    for (std::size_t i = 1; i < _loadedScenes.size(); ++i)
        scenes.push_back(_loadedScenes[i].get());
    return scenes;
}

Scene* World::FindScene(int handle) const
{
    for (const auto& scene : _loadedScenes)
        if (scene->Handle() == handle)
            return scene.get();
    return nullptr;
}

Scene& World::CreateScene(std::string name, int buildIndex)
{
    _loadedScenes.push_back(std::make_unique<Scene>(_nextSceneHandle++, std::move(name), buildIndex));
    Scene& scene = *_loadedScenes.back();
    // The first ordinary scene becomes active by itself; later ones wait for SetActiveScene or
    // FinishSceneLoad.
    if (!ActiveScene())
        _activeScene = scene.Handle();
    return scene;
}

void World::UnloadScene(Scene& scene)
{
    for (SceneObject* root : scene.RootObjects())
        Destroy(*root);
    for (const Handle<Object>& asset : scene.Assets())
        if (Object* object = asset.Get())
            Destroy(*object);
    Lifecycle::MarkUnloaded(scene);
    // Copied out because the erase destroys the scene, and the caller's reference with it, while
    // the predicate still needs the number.
    const int handle = scene.Handle();
    std::erase_if(_loadedScenes, [handle](const auto& loaded) { return loaded->Handle() == handle; });
}

void World::FinishSceneLoad(Scene& scene, bool single)
{
    // A scene loaded beside an active one changes neither the active scene nor sceneLoadTime.
    if (single || !ActiveScene()) {
        _activeScene = scene.Handle();
        _time.sceneLoadTime = _time.time;
    }
    // A copy, so a listener may add or remove listeners without disturbing this loop.
    const auto listeners = _sceneLoadedListeners;
    for (const SceneLoadedListener& listener : listeners)
        listener(scene);
}

std::vector<Scene*> World::SearchedScenes(SearchScope scope) const
{
    if (scope == SearchScope::ActiveScene) {
        Scene* active = ActiveScene();
        return active ? std::vector<Scene*>{active} : std::vector<Scene*>{};
    }
    std::vector<Scene*> scenes = LoadedScenes();
    // The permanent scene goes last, so on equal names FindObject prefers an object from an
    // ordinary scene.
    scenes.push_back(_loadedScenes.front().get());
    return scenes;
}

namespace {
// Appends matches parent first, then each child's subtree in order. An inactive object hides
// everything below it, as in FindNamed.
void CollectWithTag(SceneObject& object, std::string_view tag, std::vector<SceneObject*>& found)
{
    if (!object.ActiveInHierarchy())
        return;
    if (object.CompareTag(tag))
        found.push_back(&object);
    for (const Handle<SceneObject>& child : object.Children())
        if (SceneObject* descendant = child.Get())
            CollectWithTag(*descendant, tag, found);
}

SceneObject* FindNamed(SceneObject& object, std::string_view name)
{
    if (!object.ActiveInHierarchy())
        return nullptr;
    if (object.Name() == name)
        return &object;
    for (const Handle<SceneObject>& child : object.Children())
        if (SceneObject* descendant = child.Get())
            if (SceneObject* found = FindNamed(*descendant, name))
                return found;
    return nullptr;
}
} // namespace

SceneObject* World::FindObject(std::string_view name) const
{
    for (Scene* scene : SearchedScenes(SearchScope::LoadedScenes))
        for (SceneObject* root : scene->RootObjects())
            if (SceneObject* found = FindNamed(*root, name))
                return found;
    return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const
{
    std::vector<SceneObject*> found;
    for (Scene* scene : SearchedScenes(SearchScope::LoadedScenes))
        for (SceneObject* root : scene->RootObjects())
            CollectWithTag(*root, tag, found);
    return found;
}

SceneObject* World::FindWithTag(std::string_view tag) const
{
    // Gathers all matches to return the first, so it costs a full walk even when the match comes
    // early.
    const auto found = FindAllWithTag(tag);
    return found.empty() ? nullptr : found.front();
}

} // namespace engine
