#pragma once

#include "engine/Component.h"
#include "engine/tween/HasAlpha.h"

namespace engine {

class SceneObject;

// One opacity and two switches for a whole user-interface subtree: the alphas of every enabled
// group on an object and its ancestors multiply; a control is interactable only if no enclosing
// group says otherwise; graphics under a group that does not block the pointer let it through.
class UIGroup final : public Component, public HasAlpha {
    QUOR_OBJECT(UIGroup, Component)

public:
    float Alpha() const override { return _alpha; }
    void SetAlpha(float alpha) override { _alpha = alpha; }
    bool BlocksPointer() const { return _blocksPointer; }
    void SetBlocksPointer(bool blocks) { _blocksPointer = blocks; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    // What the enclosing groups of `object` (its own included) make of it.
    static float AlphaAt(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool BlocksPointerAt(const SceneObject& object);

private:
    float _alpha = 1.0f;
    bool _blocksPointer = true;
    bool _interactable = true;
};

} // namespace engine
