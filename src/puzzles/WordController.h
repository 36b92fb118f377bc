#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/state/StateMachine.h"
#include "puzzles/WordData.h"

namespace Quor::VantorJam {

// The word puzzle's one controller: the row of slots, the letter string each holds, and the target
// words. When every slot holds a letter, the first listed word they spell that has not been found yet
// sends its event to `_destSuccessFSM`.
//
// A slot is claimed by the letter that starts gliding onto it, so no second letter can glide onto the
// same slot; it holds the letter's string once the glide ends.
class WordController : public Framework::Singleton<WordController> {
    QUOR_OBJECT(WordController, Framework::Singleton<WordController>)

public:
    // Plays `_snapSound` once.
    void StartSnap();
    // True when a letter holds or is gliding onto the slot. A slot the controller does not know
    // counts as busy, so no letter snaps where no letter is counted.
    bool IsSlotBusy(engine::Handle<engine::SceneObject> slot);
    // Stores the letter string of a slot of the row and checks the word; other objects are ignored.
    void SetSlot(engine::Handle<engine::SceneObject> slot, std::string character);
    // Frees a slot of the row; never checks the word, and found words stay found.
    void ReleaseSlot(engine::Handle<engine::SceneObject> slot);

    // [SECTION] Claims, for letters
    // The letter `letter` starts gliding onto a free slot of the row; false when it cannot.
    bool ClaimSlot(engine::Handle<engine::SceneObject> slot, engine::Handle<engine::SceneObject> letter);
    // The letter that claimed the slot; none for a free or unknown slot.
    engine::Handle<engine::SceneObject> SlotHolder(engine::Handle<engine::SceneObject> slot) const;

    void Awake() override;

    std::vector<engine::Handle<engine::SceneObject>> _slots = std::vector<engine::Handle<engine::SceneObject>>(4);
    engine::Handle<engine::StateMachine> _destSuccessFSM;
    std::vector<engine::Handle<WordData>> _words = std::vector<engine::Handle<WordData>>(3);
    std::string _snapSound = "LetterSnap";

private:
    // The slot's index in `_slots`; -1 when it is none of them (or none at all).
    int GetSlotIdx(engine::Handle<engine::SceneObject> slotGao) const;
    void CheckWord();

    // Same indices as `_slots`, sized to it when the controller wakes; empty means free.
    std::vector<std::string> _slotTab = std::vector<std::string>(4);
    std::vector<engine::Handle<engine::SceneObject>> _slotHolders = std::vector<engine::Handle<engine::SceneObject>>(4);
};

} // namespace Quor::VantorJam
