#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace Quor::Framework {

// The base of the scene's controllers: one component of type T per scene, reached through
// T::Instance(). The instance is found lazily, by a search of the loaded scenes, and remembered while
// it lives; when it is destroyed (its scene unloaded, say) the next read searches again.
//
// A derived class declares QUOR_OBJECT(T, Singleton<T>); a derived OnDestroy calls this one.
template <class T>
class Singleton : public engine::Component {
public:
    // The remembered instance while it lives; otherwise the one live T on an active object of the
    // loaded scenes, renamed after its type. Two or more: all are destroyed and the read yields null.
    static T* mInstance()
    {
        if (T* alive = Remembered())
            return alive;
        if (!engine::World::HasCurrent())
            return nullptr;
        engine::World& world = engine::World::Current();
        const std::vector<T*> found = world.FindComponents<T>(engine::SearchScope::LoadedScenes);
        if (found.size() == 1) {
            _mInstance = engine::Handle<engine::Object>(found.front());
            found.front()->GetSceneObject().SetName(T::StaticType().Name());
            return found.front();
        }
        if (found.size() > 1) {
            engine::Log::Error("You have more than one " + T::StaticType().Name() +
                               " in the scene. You only need 1, it's a singleton!");
            std::vector<engine::Handle<engine::SceneObject>> doomed;
            for (T* instance : found)
                doomed.push_back(instance->Owner());
            for (const auto& object : doomed)
                if (engine::SceneObject* alive = object.Get())
                    world.Destroy(*alive);
        }
        return Remembered();
    }
    // Remembers the value given; null clears it.
    static void SetmInstance(T* instance) { _mInstance = engine::Handle<engine::Object>(instance); }

    static T* Instance() { return mInstance(); }
    static void SetInstance(T* instance) { SetmInstance(instance); }

protected:
    Singleton() = default;

    // Whether another T already lives among the objects kept across scene loads: a scene that carries
    // its own copy, so that it can be opened on its own, meets there the one an earlier scene kept.
    bool AnotherSurvivesSceneLoads() const
    {
        engine::World& world = engine::World::Current();
        const int kept = world.PersistentScene().Handle();
        for (T* other : world.FindComponents<T>(engine::SearchScope::LoadedScenes))
            if (other != this && other->GetSceneObject().SceneHandle() == kept)
                return true;
        return false;
    }

    // A world that goes away destroys its objects; forgetting the instance here keeps its id from
    // naming an object of a later world.
    void OnDestroy() override
    {
        if (_mInstance.Get() == this)
            _mInstance = {};
    }

private:
    static T* Remembered()
    {
        engine::Object* object = _mInstance.Get();
        return object && !object->IsDestroyed() ? dynamic_cast<T*>(object) : nullptr;
    }

    // Each T has its own.
    static inline engine::Handle<engine::Object> _mInstance;
};

} // namespace Quor::Framework
