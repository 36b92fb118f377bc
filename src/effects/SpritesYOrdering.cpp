/*
 * Renumbers the sorting orders of a list of sprites each frame from their world height. Awake
 * builds the list once from the scene's handles; Update prunes, sorts and numbers that same list
 * in place, so the order one frame leaves is the input of the next.
 */
#include "effects/SpritesYOrdering.h"

#include <algorithm>

#include "engine/Log.h"

namespace Quor::Framework {

QUOR_REGISTER(SpritesYOrdering) { type.Field("_spritesToOrder", &SpritesYOrdering::_spritesToOrder); }

void SpritesYOrdering::Awake()
{
    _orderedList.clear();
    for (std::size_t i = 0; i < _spritesToOrder.size(); ++i) {
        engine::SpriteRenderer* renderer = _spritesToOrder[i].Get();
        if (!renderer) {
            engine::Log::Warning(GetSceneObject().Name() + ": SpritesYOrdering._spritesToOrder[" + std::to_string(i) +
                                 "] names no sprite renderer; it is left out");
            continue;
        }
        _orderedList.push_back({renderer, &renderer->GetSceneObject()});
    }
}

void SpritesYOrdering::Update()
{
    // A record whose object is gone drops out, so the orders stay 0 to count - 1.
    std::erase_if(_orderedList, [](const LayerObject& record) { return !record.rend.Get() || !record.trans.Get(); });
    // The operands are swapped to sort downwards: heights 1, 4, 4 get orders 2, 0, 1.
    std::stable_sort(_orderedList.begin(), _orderedList.end(), [](const LayerObject& a, const LayerObject& b) {
        return b.trans.Get()->Position().y < a.trans.Get()->Position().y;
    });
    for (std::size_t i = 0; i < _orderedList.size(); ++i)
        _orderedList[i].rend.Get()->SetSortingOrder(static_cast<int>(i));
}

} // namespace Quor::Framework
