/*
 * Switches the active flags of a subtree on entry and can undo that on exit. OnEnter starts with
 * the direct children, SetActiveRecursively goes further down and records each object it switches,
 * and OnExit works from that record. The undo uses the stored _setTo, so a change of `activate` in
 * between does not affect it.
 */
#include "actions/ActivateChildren.h"

#include "engine/SceneObject.h"

namespace Quor::Framework {

QUOR_REGISTER(ActivateChildren)
{
    type.Field("targetObject", &ActivateChildren::targetObject)
        .Field("activate", &ActivateChildren::activate)
        .Field("recursiveDepth", &ActivateChildren::recursiveDepth)
        .Field("resetOnExit", &ActivateChildren::resetOnExit);
}

void ActivateChildren::OnEnter()
{
    _switched.clear();
    _setTo = activate.Get();
    if (engine::SceneObject* parent = targetObject.Resolve(Machine())) {
        // A copy: a child's OnEnable may reparent or create objects.
        const std::vector<engine::Handle<engine::SceneObject>> children = parent->Children();
        for (const engine::Handle<engine::SceneObject>& child : children)
            if (engine::SceneObject* object = child.Get())
                SetActiveRecursively(*object, _setTo, 0);
    }
    Finish();
}

// With recursiveDepth 1, children come in at depth 0 and recurse, and grandchildren come in at 1
// and stop. With -1 the stop test never holds, so the walk goes on until an object has no
// children.
void ActivateChildren::SetActiveRecursively(engine::SceneObject& go, bool state, int currentDepth)
{
    go.SetActive(state);
    // An object that already had the flag is recorded too, so the undo gives it the opposite flag.
    _switched.emplace_back(go);
    const int depth = recursiveDepth.Get();
    if (depth >= 0 && currentDepth >= depth)
        return;
    const std::vector<engine::Handle<engine::SceneObject>> children = go.Children();
    for (const engine::Handle<engine::SceneObject>& child : children)
        if (engine::SceneObject* object = child.Get())
            SetActiveRecursively(*object, state, currentDepth + 1);
}

void ActivateChildren::OnExit()
{
    if (resetOnExit)
        for (const engine::Handle<engine::SceneObject>& switched : _switched)
            if (engine::SceneObject* object = switched.Get())
                object->SetActive(!_setTo);
    _switched.clear();
}

} // namespace Quor::Framework
