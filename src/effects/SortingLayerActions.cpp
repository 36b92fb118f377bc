/*
 * Copies, reads and sets the sorting layer and order of renderers when a state is entered. Each
 * action calls Finish before anything else, so an early return on a missing object or renderer
 * still ends it. Three of them find their objects through ResolveOrWarn, which logs what is
 * missing and returns null; the matching and reading ones then use SpriteOrWarn in the same way.
 * Both matching actions end in CopyLayer.
 */
#include "effects/SortingLayerActions.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace Quor::Framework {

QUOR_REGISTER(MatchGaoSortingRendererLayer)
{
    type.Field("destGao", &MatchGaoSortingRendererLayer::destGao).Field("srcGao", &MatchGaoSortingRendererLayer::srcGao);
}

QUOR_REGISTER(MatchSortingRendererLayer)
{
    type.Field("dest", &MatchSortingRendererLayer::dest).Field("src", &MatchSortingRendererLayer::src);
}

QUOR_REGISTER(GetSortingRendererLayer)
{
    type.Field("srcGao", &GetSortingRendererLayer::srcGao)
        .Field("layerName", &GetSortingRendererLayer::layerName)
        .Field("layerId", &GetSortingRendererLayer::layerId)
        .Field("layerOrder", &GetSortingRendererLayer::layerOrder);
}

QUOR_REGISTER(SetSortingRendererLayer)
{
    type.Field("targetObject", &SetSortingRendererLayer::targetObject)
        .Field("targetRenderer", &SetSortingRendererLayer::targetRenderer)
        .Field("layerString", &SetSortingRendererLayer::layerString)
        .Field("layerOrder", &SetSortingRendererLayer::layerOrder);
}

namespace {

// The object a target setting names; null, with a warning naming the setting, when it names none.
engine::SceneObject* ResolveOrWarn(const engine::StateAction& action, const engine::FsmTarget& target,
                                   const char* settingName)
{
    engine::SceneObject* object = target.Resolve(action.Machine());
    if (!object)
        engine::Log::Warning(action.Describe() + ": " + settingName +
                             " names no object (unset or destroyed); the action finishes without acting");
    return object;
}

// The object's SpriteRenderer; null, with a warning naming the object, when it has none.
engine::SpriteRenderer* SpriteOrWarn(const engine::StateAction& action, const engine::SceneObject& object)
{
    auto* sprite = object.GetComponent<engine::SpriteRenderer>();
    if (!sprite)
        engine::Log::Warning(action.Describe() + ": '" + object.Name() +
                             "' carries no SpriteRenderer; the action finishes without acting");
    return sprite;
}

void CopyLayer(const engine::Renderable& from, engine::Renderable& to)
{
    // Both values are needed, since an order ranks renderers only within their layer.
    to.SetSortingLayerID(from.SortingLayerID());
    to.SetSortingOrder(from.SortingOrder());
}

} // namespace

void MatchGaoSortingRendererLayer::OnEnter()
{
    Finish();
    const engine::SceneObject* source = ResolveOrWarn(*this, srcGao, "srcGao");
    // The destination is looked up only once the source is found, so a missing source gives one
    // warning, not two. The sprites below are chained in the same way, and nothing is written
    // until both are there.
    const engine::SceneObject* destination = source ? ResolveOrWarn(*this, destGao, "destGao") : nullptr;
    if (!destination)
        return;
    const engine::SpriteRenderer* from = SpriteOrWarn(*this, *source);
    engine::SpriteRenderer* to = from ? SpriteOrWarn(*this, *destination) : nullptr;
    if (to)
        CopyLayer(*from, *to);
}

void MatchSortingRendererLayer::OnEnter()
{
    Finish();
    // The first Get reads the setting and the second turns its handle into a pointer, which the
    // test below checks for null.
    const engine::SpriteRenderer* from = src.Get().Get();
    engine::SpriteRenderer* to = dest.Get().Get();
    if (from && to)
        CopyLayer(*from, *to);
}

void GetSortingRendererLayer::OnEnter()
{
    Finish();
    const engine::SceneObject* source = ResolveOrWarn(*this, srcGao, "srcGao");
    const engine::SpriteRenderer* sprite = source ? SpriteOrWarn(*this, *source) : nullptr;
    if (!sprite)
        return;
    // Each output is tested on its own, so a state can ask for the order alone and leave the name
    // and id unset.
    if (!layerName.IsNone())
        layerName.Set(sprite->SortingLayerName());
    if (!layerId.IsNone())
        layerId.Set(sprite->SortingLayerID());
    if (!layerOrder.IsNone())
        layerOrder.Set(sprite->SortingOrder());
}

void SetSortingRendererLayer::OnEnter()
{
    Finish();
    const engine::SceneObject* target = ResolveOrWarn(*this, targetObject, "targetObject");
    // The object has to be found even when `targetRenderer` is set; without it the action does
    // nothing.
    if (!target)
        return;
    // A renderer set directly wins and need not belong to `targetObject`. Otherwise any kind of
    // Renderable on the object will do, not just a sprite.
    engine::Renderable* renderer = targetRenderer ? targetRenderer.Get() : target->GetComponent<engine::Renderable>();
    if (!renderer) {
        engine::Log::Warning(Describe() + ": missing renderer: " + target->Name());
        return;
    }
    if (!layerString.Get().empty())
        renderer->SetSortingLayerName(layerString.Get());
    // Unlike the layer name, the order has no value that means "keep": left at its default, it
    // sets the renderer's order to 0.
    renderer->SetSortingOrder(layerOrder.Get());
}

} // namespace Quor::Framework
