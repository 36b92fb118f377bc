#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "interaction/Pickable.h"

namespace Quor::VantorJam {

// A letter of the word puzzle: a pickable that glides onto the free slot it is dropped on (a hotspot
// tagged "LetterSlot") and tells the WordController what it spells once there. It sends no pick or
// drop events of its own and never goes back to where it was picked up.
class Letter : public Framework::Pickable {
    QUOR_OBJECT(Letter, Framework::Pickable)

public:
    const std::string& Character() const { return _character; }

    // Picking the letter up stops a glide in progress and frees the slot it claimed.
    void OnBeginDrag() override;
    // Puts the letter back on the ground, then glides it onto the slot it was dropped on when the
    // slot is free.
    void OnAfterDrop(Framework::InteractableObject* interactableObj) override;

    std::string _character;

protected:
    void OnCreated() override;

private:
    void OnLetterSnapped();
    void PlaceOnGround();

    engine::Handle<engine::SceneObject> _currentSlot;
    // True while the letter sits on, or glides onto, `_currentSlot`.
    bool _snappedOnSlot = false;
    engine::TweenHandle _glide;
};

} // namespace Quor::VantorJam
