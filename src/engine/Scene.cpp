/*
 * Turns the scene's root handles into a new list of pointers, leaving out the handles that no
 * longer resolve.
 */
#include "engine/Scene.h"

#include "engine/SceneObject.h"

namespace engine {

std::vector<SceneObject*> Scene::RootObjects() const
{
    std::vector<SceneObject*> roots;
    roots.reserve(_roots.size());
    for (const engine::Handle<SceneObject>& root : _roots)
        if (SceneObject* object = root.Get())
            roots.push_back(object);
    return roots;
}

} // namespace engine
