#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"

namespace Quor::Framework {

// The base of hotspots and pickables: an id and an interactable flag for scene logic (the
// interaction code reads neither), and the object's own transform, cached by the derived class.
class InteractableObject : public engine::Component {
    QUOR_OBJECT(InteractableObject, engine::Component)

public:
    // Scene logic's number; the scripts call it Id (Object::Id is the engine's handle id).
    int GetId() const { return _id; }
    void SetId(int id) { _id = id; }
    virtual bool Interactable() const { return _interactable; }
    virtual void SetInteractable(bool interactable) { _interactable = interactable; }
    // The scene object the component is on.
    engine::SceneObject& Gao() const { return GetSceneObject(); }
    // The object's transform once the derived class has cached it; none before.
    engine::SceneObject* CachedTransform() const { return _cachedTransform.Get(); }

protected:
    InteractableObject() = default;

    int _id = 0;
    bool _interactable = true;
    engine::Handle<engine::SceneObject> _cachedTransform;
};

} // namespace Quor::Framework
