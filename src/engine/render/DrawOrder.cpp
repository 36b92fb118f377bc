#include "engine/render/DrawOrder.h"

#include <algorithm>
#include <tuple>

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"

namespace engine {
namespace {

// Stable, and linear on a list that is sorted already or nearly so, as a camera's order from the frame
// before is; it allocates nothing.
template <class T, class Less>
void InsertionSort(std::vector<T>& items, Less less)
{
    for (std::size_t i = 1; i < items.size(); ++i) {
        T item = items[i];
        std::size_t j = i;
        for (; j > 0 && less(item, items[j - 1]); --j)
            items[j] = items[j - 1];
        items[j] = item;
    }
}

// More new entries than this in one pass are sorted with a merge sort rather than walked in one by one.
constexpr std::size_t MaxInsertions = 32;

bool Drawn(Renderable& renderable, const Camera& camera)
{
    return renderable.IsActiveAndEnabled() && camera.CullingMask().Contains(renderable.GetSceneObject().Layer()) &&
           renderable.HasContent() && camera.Sees(renderable.GetBounds());
}

} // namespace

bool DrawOrder::Before(const Entry& a, const Entry& b)
{
    // Farther (greater z) first, so nearer sprites cover it.
    return std::tuple(a.layer, a.order, -a.z, a.rank) < std::tuple(b.layer, b.order, -b.z, b.rank);
}

void DrawOrder::Refresh()
{
    if (_hierarchy == _world.HierarchyVersion())
        return;
    _hierarchy = _world.HierarchyVersion();
    _renderables.clear();
    for (Renderable* renderable : _world.FindComponents<Renderable>(SearchScope::LoadedScenes, true))
        _renderables.emplace_back(renderable);
    _allCameras.clear();
    for (Camera* camera : _world.FindComponents<Camera>(SearchScope::LoadedScenes, true))
        _allCameras.emplace_back(camera);
    _keptInPass.assign(_renderables.size(), 0);
    std::erase_if(_orders, [](const CameraOrder& order) { return !order.camera; });
}

const std::vector<Camera*>& DrawOrder::Cameras()
{
    Refresh();
    _cameras.clear();
    for (const Handle<Camera>& handle : _allCameras)
        if (Camera* camera = handle.Get(); camera && camera->IsActiveAndEnabled())
            _cameras.push_back(camera);
    InsertionSort(_cameras, [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return _cameras;
}

DrawOrder::CameraOrder& DrawOrder::OrderOf(const Camera& camera)
{
    const Handle<Camera> handle(&camera);
    for (CameraOrder& order : _orders)
        if (order.camera == handle)
            return order;
    _orders.push_back({handle, _hierarchy, {}});
    return _orders.back();
}

const std::vector<Renderable*>& DrawOrder::For(const Camera& camera)
{
    Refresh();
    CameraOrder& order = OrderOf(camera);
    // Ranks of another hierarchy name other renderables.
    if (order.hierarchy != _hierarchy) {
        order.sorted.clear();
        order.hierarchy = _hierarchy;
    }
    ++_pass;
    // What the camera drew last frame and still draws, with its keys as they are now...
    std::size_t kept = 0;
    for (const Entry& entry : order.sorted) {
        Renderable* renderable = _renderables[entry.rank].Get();
        if (!renderable || !Drawn(*renderable, camera))
            continue;
        _keptInPass[entry.rank] = _pass;
        order.sorted[kept++] = {renderable, renderable->SortingLayerID(), renderable->SortingOrder(),
                                renderable->GetSceneObject().Position().z, entry.rank};
    }
    order.sorted.resize(kept);
    // ...then what it draws now and did not, in hierarchy order.
    for (std::size_t rank = 0; rank < _renderables.size(); ++rank) {
        if (_keptInPass[rank] == _pass)
            continue;
        Renderable* renderable = _renderables[rank].Get();
        if (!renderable || !Drawn(*renderable, camera))
            continue;
        order.sorted.push_back({renderable, renderable->SortingLayerID(), renderable->SortingOrder(),
                                renderable->GetSceneObject().Position().z, static_cast<std::uint32_t>(rank)});
    }
    if (order.sorted.size() - kept > MaxInsertions)
        std::stable_sort(order.sorted.begin(), order.sorted.end(), Before);
    else
        InsertionSort(order.sorted, Before);
    _list.clear();
    for (const Entry& entry : order.sorted)
        _list.push_back(entry.renderable);
    return _list;
}

} // namespace engine
