/*
 * Hands out rising order numbers and writes each one to both the sprite's sorting order and its
 * depth. Registering and moving to the front both pass through BringToFront, which uses _orderMax,
 * advances it and then checks the limit.
 */
#include "interaction/PickableDrawOrder.h"

#include <algorithm>

namespace Quor::Framework {

namespace {
// Order numbers stay below this; reaching it renumbers every registered renderer from 0.
constexpr int OrderLimit = 32768;
// World units of depth per order number: a higher number is nearer.
constexpr float DepthPerOrder = 0.00001f;

// Order 200 gives a local z of -0.002. Only z changes, so the pickable keeps its place on screen.
void PlaceAtOrder(engine::SpriteRenderer& renderer, engine::SceneObject& transform, int order)
{
    renderer.SetSortingOrder(order);
    engine::Vector3 local = transform.LocalPosition();
    local.z = -static_cast<float>(order) * DepthPerOrder;
    transform.SetLocalPosition(local);
}
} // namespace

void PickableDrawOrder::BringToFront(engine::SpriteRenderer& renderer, engine::SceneObject& transform)
{
    PlaceAtOrder(renderer, transform, _orderMax);
    ++_orderMax;
    TryToReorganizeOrderList();
}

void PickableDrawOrder::AddToOrderList(engine::Handle<engine::SpriteRenderer> renderer)
{
    engine::SpriteRenderer* live = renderer.Get();
    if (!live)
        return;
    _pickableOrderList.push_back(renderer);
    BringToFront(*live, live->GetSceneObject());
}

// Does not register the renderer, so repeated calls add no entries to the list.
void PickableDrawOrder::MovePickableToFront(engine::Handle<Pickable> pickable)
{
    const Pickable* live = pickable.Get();
    engine::SpriteRenderer* renderer = live ? live->CachedRenderer() : nullptr;
    engine::SceneObject* transform = live ? live->CachedTransform() : nullptr;
    if (renderer && transform)
        BringToFront(*renderer, *transform);
}

void PickableDrawOrder::TryToReorganizeOrderList()
{
    if (_orderMax < OrderLimit)
        return;
    // The erase has to precede the sort, whose comparison dereferences every handle.
    _orderMax = 0;
    // Renderers destroyed since they registered have nothing left to number.
    std::erase_if(_pickableOrderList, [](const auto& handle) { return !handle; });
    // Sorting by the present numbers keeps the visible order; equal numbers stay in registration
    // order.
    std::stable_sort(_pickableOrderList.begin(), _pickableOrderList.end(), [](const auto& a, const auto& b) {
        return a->SortingOrder() < b->SortingOrder();
    });
    // Renderers numbered 5, 90 and 32767 become 0, 1 and 2, and _orderMax ends at 3.
    for (const auto& handle : _pickableOrderList) {
        engine::SpriteRenderer& renderer = *handle;
        PlaceAtOrder(renderer, renderer.GetSceneObject(), _orderMax);
        ++_orderMax;
    }
}

} // namespace Quor::Framework
