/*
 * Waking stores each sprite's current layer as its exit layer. Enter and exit events then adjust
 * one contact count, and both go through a single setter that writes either the enter or the exit
 * layer to the whole list. The setter relies on the exit layers stored at waking.
 */
#include "effects/ChangeLayerOnTrigger.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace Quor::Framework {

QUOR_REGISTER(ChangeLayerOnTrigger)
{
    type.Field("_objectsToChange", &ChangeLayerOnTrigger::_objectsToChange);
    type.Method("ContactCount", &ChangeLayerOnTrigger::ContactCount);
}

void ChangeLayerOnTrigger::Awake()
{
    for (std::size_t i = 0; i < _objectsToChange.size(); ++i) {
        LayerObject* record = _objectsToChange[i].Get();
        engine::SpriteRenderer* sprite = record ? record->sprite.Get() : nullptr;
        if (!sprite) {
            engine::Log::Warning(GetSceneObject().Name() + ": ChangeLayerOnTrigger._objectsToChange[" + std::to_string(i) +
                                 "] names no sprite; it is left out");
            continue;
        }
        record->exitLayerId = sprite->SortingLayerID();
    }
}

void ChangeLayerOnTrigger::OnTriggerEnter2D(engine::Collider2D& /*other*/)
{
    ++_contactCount;
    // Runs on each entry, also when others are already inside; the repeat just writes the same ids
    // again.
    SetLayers(true);
}

void ChangeLayerOnTrigger::OnTriggerExit2D(engine::Collider2D& /*other*/)
{
    // An exit without a counted entry leaves the count at 0; at -1, the next entry would raise it
    // only to 0.
    if (_contactCount > 0)
        --_contactCount;
    if (_contactCount == 0)
        SetLayers(false);
}

void ChangeLayerOnTrigger::SetLayers(bool entered) const
{
    for (const engine::Handle<LayerObject>& handle : _objectsToChange)
        if (const LayerObject* record = handle.Get())
            if (engine::SpriteRenderer* sprite = record->sprite.Get())
                sprite->SetSortingLayerID(entered ? record->enterLayerId : record->exitLayerId);
}

} // namespace Quor::Framework
