/*
 * Carries a letter from drag to drop to slot. A drop claims the slot from the WordController and
 * starts a glide, and the character is written only once the glide lands. The next drag undoes
 * this by stopping the glide and releasing the slot. _snappedOnSlot records whether a claim
 * succeeded.
 */
#include "puzzles/Letter.h"

#include "engine/Log.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"
#include "puzzles/DoNotPassThroughGround.h"
#include "puzzles/WordController.h"

namespace Quor::VantorJam {

QUOR_REGISTER(Letter)
{
    type.Field("_character", &Letter::_character);
    type.Method("Character", &Letter::Character);
}

namespace {

constexpr const char* SlotTag = "LetterSlot";

} // namespace

void Letter::OnCreated()
{
    Pickable::OnCreated();
    if (!CachedBody())
        engine::Log::Warning("Letter on \"" + Name() +
                             "\" has no Rigidbody2D: it glides onto its slots, but physics never moves it");
}

void Letter::OnBeginDrag()
{
    // The player holds the letter now: a glide still under way would pull it out of the hand.
    engine::World::Current().GetSystem<engine::Tweens>().Stop(_glide);
    _glide = {};
    if (_snappedOnSlot) {
        _snappedOnSlot = false;
        // The slot is released only if the controller still names this letter as its holder;
        // otherwise another letter's claim would be dropped.
        WordController* controller = WordController::Instance();
        if (controller && controller->SlotHolder(_currentSlot) == Owner())
            controller->ReleaseSlot(_currentSlot);
    }
    _currentSlot = {};
}

void Letter::OnAfterDrop(Framework::InteractableObject* interactableObj)
{
    // Comes before the glide, which then starts from the corrected position, and before
    // SetIsKinematic(true) below, which has to override the flag the ground check may set.
    PlaceOnGround();
    if (!interactableObj || !interactableObj->Gao().CompareTag(SlotTag))
        return;
    _currentSlot = interactableObj->Owner();
    WordController* controller = WordController::Instance();
    if (!controller) {
        engine::Log::Error("Letter on \"" + Name() + "\" was dropped on a slot, but the scene has no WordController");
        return;
    }
    // On a refused claim _currentSlot stays set but _snappedOnSlot stays false, so the next drag
    // releases nothing.
    if (!controller->ClaimSlot(_currentSlot, Owner()))
        return;
    _snappedOnSlot = true;
    controller->StartSnap();
    if (engine::Rigidbody2D* body = CachedBody())
        body->SetIsKinematic(true);
    // The callback holds a handle, not this, so if the letter is destroyed during the glide it
    // does nothing.
    const engine::Handle<Letter> self(this);
    _glide = engine::World::Current()
                 .GetSystem<engine::Tweens>()
                 .MoveAtSpeed(GetSceneObject(), interactableObj->Gao().Position(), _restorePosVelocity)
                 .OnComplete([self] {
                     if (Letter* letter = self.Get())
                         letter->OnLetterSnapped();
                 });
}

void Letter::OnLetterSnapped()
{
    _glide = {};
    WordController* controller = WordController::Instance();
    // Ownership is checked again because the slot may have changed hands during the glide.
    if (controller && _currentSlot && controller->SlotHolder(_currentSlot) == Owner())
        controller->SetSlot(_currentSlot, _character);
}

void Letter::PlaceOnGround()
{
    // Looked up at each drop, so a clamp added after the letter counts too; without one the letter
    // stays where it falls.
    if (DoNotPassThroughGround* clamp = GetComponent<DoNotPassThroughGround>())
        clamp->PlaceOnGround();
}

} // namespace Quor::VantorJam
