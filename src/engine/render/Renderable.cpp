/*
 * Keeps a renderable's sorting layer by name and tests its bounds against the cameras. The name is
 * looked up at each query, so it may be set before the layer is declared; setting by id needs a
 * layer that exists. Both layer getters share that lookup and its fallback.
 */
#include "engine/render/Renderable.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"

namespace engine {

QUOR_REGISTER(Renderable)
{
    type.Field("sortingLayer", &Renderable::_sortingLayer).Field("sortingOrder", &Renderable::_sortingOrder);
    type.Method("SortingLayerID", &Renderable::SortingLayerID)
        .Method("SetSortingLayerID", &Renderable::SetSortingLayerID)
        .Method("SortingLayerName", &Renderable::SortingLayerName)
        .Method("SetSortingLayerName", &Renderable::SetSortingLayerName)
        .Method("SortingOrder", &Renderable::SortingOrder)
        .Method("SetSortingOrder", &Renderable::SetSortingOrder)
        .Method("IsVisible", &Renderable::IsVisible);
}

std::string Renderable::Describe() const { return GetType().Name() + " of '" + Name() + "'"; }

int Renderable::SortingLayerID() const
{
    const int id = SortingLayers::Find(_sortingLayer);
    if (id >= 0)
        return id;
    // The flag is mutable so this const getter can set it; repeated queries then fall back
    // silently.
    if (!_reportedLayer) {
        _reportedLayer = true;
        Log::Error(Describe() + ": no sorting layer is called \"" + _sortingLayer +
                   "\" (declare it in the scene file's \"sortingLayers\" or with SortingLayers::Add); drawn in \"Default\"");
    }
    return SortingLayers::DefaultId;
}

void Renderable::SetSortingLayerID(int id)
{
    if (!SortingLayers::IsValid(id)) {
        Log::Error(Describe() + ": no sorting layer has the id " + std::to_string(id) + "; the layer stays \"" +
                   _sortingLayer + "\"");
        return;
    }
    _sortingLayer = SortingLayers::NameOf(id);
}

// An undeclared name reads back as the default layer's, not as stored.
std::string Renderable::SortingLayerName() const { return SortingLayers::NameOf(SortingLayerID()); }

void Renderable::SetSortingLayerName(std::string name)
{
    _sortingLayer = std::move(name);
    // Lets a new name that is also missing be reported in its turn.
    _reportedLayer = false;
}

bool Renderable::IsVisible()
{
    // Empty content has a zero box at its position, which a camera could otherwise count as seen.
    if (!IsActiveAndEnabled() || !HasContent())
        return false;
    const Bounds bounds = GetBounds();
    const int layer = GetSceneObject().Layer();
    for (Camera* camera : Camera::AllCameras())
        if (camera->CullingMask().Contains(layer) && camera->Sees(bounds))
            return true;
    return false;
}

} // namespace engine
