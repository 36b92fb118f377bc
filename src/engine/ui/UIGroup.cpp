/*
 * Works out what the enabled groups on an object and its ancestors add up to: a product of alphas,
 * and two switches that a single group can turn off. The three queries share one upward walk and
 * store nothing, so a change to a group counts from the next query on. With no group at all they
 * answer 1, true and true.
 */
#include "engine/ui/UIGroup.h"

#include <algorithm>

#include "engine/SceneObject.h"

namespace engine {
namespace {

// Goes from the object itself up to the root; a handle that yields null fails the cast and is
// skipped.
template <class Visit>
void ForEachGroup(const SceneObject& object, Visit visit)
{
    for (const SceneObject* at = &object; at; at = at->Parent().Get())
        for (const Handle<Component>& handle : at->Components())
            if (const auto* group = dynamic_cast<const UIGroup*>(handle.Get()); group && group->Enabled())
                visit(*group);
}

} // namespace

QUOR_REGISTER(UIGroup)
{
    type.Field("alpha", &UIGroup::_alpha)
        .Field("blocksPointer", &UIGroup::_blocksPointer)
        .Field("interactable", &UIGroup::_interactable);
    type.Method("Alpha", &UIGroup::Alpha)
        .Method("SetAlpha", &UIGroup::SetAlpha)
        .Method("BlocksPointer", &UIGroup::BlocksPointer)
        .Method("SetBlocksPointer", &UIGroup::SetBlocksPointer)
        .Method("Interactable", &UIGroup::Interactable)
        .Method("SetInteractable", &UIGroup::SetInteractable);
}

float UIGroup::AlphaAt(const SceneObject& object)
{
    float alpha = 1.0f;
    // SetAlpha stores values unchecked, so the clamp is here: groups of 0.5 and 2 give 0.5.
    ForEachGroup(object, [&](const UIGroup& group) { alpha *= std::clamp(group._alpha, 0.0f, 1.0f); });
    return alpha;
}

bool UIGroup::AllowsInteraction(const SceneObject& object)
{
    bool allows = true;
    ForEachGroup(object, [&](const UIGroup& group) { allows = allows && group._interactable; });
    return allows;
}

bool UIGroup::BlocksPointerAt(const SceneObject& object)
{
    bool blocks = true;
    ForEachGroup(object, [&](const UIGroup& group) { blocks = blocks && group._blocksPointer; });
    return blocks;
}

} // namespace engine
