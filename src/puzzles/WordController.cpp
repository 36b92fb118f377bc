/*
 * Tracks which letter has claimed each slot and which string has landed there, in two lists that
 * share the indices of `_slots`. A letter goes through ClaimSlot when its glide starts, SetSlot
 * when it ends and ReleaseSlot when it is picked up again. SetSlot is the step that checks the
 * row, and a match marks the word as found and sends its event to the state machine.
 */
#include "puzzles/WordController.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioManager.h"

namespace Quor::VantorJam {

QUOR_REGISTER(WordController)
{
    type.Field("_slots", &WordController::_slots)
        .Field("_destSuccessFSM", &WordController::_destSuccessFSM)
        .Field("_words", &WordController::_words)
        .Field("_snapSound", &WordController::_snapSound);
    type.Method("StartSnap", &WordController::StartSnap)
        .Method("IsSlotBusy", &WordController::IsSlotBusy)
        .Method("SetSlot", &WordController::SetSlot)
        .Method("ReleaseSlot", &WordController::ReleaseSlot);
}

void WordController::Awake()
{
    // The row is as long as the scene makes it; the strings and claims follow it.
    _slotTab.assign(_slots.size(), std::string());
    // Both lists must keep the length of `_slots`, because indices from GetSlotIdx are used on
    // them without a bounds check.
    _slotHolders.assign(_slots.size(), {});
    for (std::size_t i = 0; i < _slots.size(); ++i)
        if (!_slots[i])
            engine::Log::Error("WordController on \"" + Name() + "\": _slots[" + std::to_string(i) +
                               "] names no object, so no word can be completed; give every slot of the row");
}

void WordController::StartSnap() { engine::World::Current().GetSystem<engine::AudioManager>().PlaySound(_snapSound); }

int WordController::GetSlotIdx(engine::Handle<engine::SceneObject> slotGao) const
{
    // Rejected before the search, so that an empty handle cannot match an unset entry of the row.
    if (!slotGao)
        return -1;
    for (std::size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i] == slotGao)
            return static_cast<int>(i);
    return -1;
}

bool WordController::IsSlotBusy(engine::Handle<engine::SceneObject> slot)
{
    const int index = GetSlotIdx(slot);
    if (index < 0)
        return true;
    // The holder covers the glide; the string also covers a letter stored through SetSlot without
    // a claim.
    return !_slotTab[index].empty() || _slotHolders[index];
}

bool WordController::ClaimSlot(engine::Handle<engine::SceneObject> slot, engine::Handle<engine::SceneObject> letter)
{
    if (IsSlotBusy(slot))
        return false;
    // The index cannot be -1 here, because IsSlotBusy reports an unknown slot as busy.
    _slotHolders[GetSlotIdx(slot)] = letter;
    return true;
}

engine::Handle<engine::SceneObject> WordController::SlotHolder(engine::Handle<engine::SceneObject> slot) const
{
    const int index = GetSlotIdx(slot);
    return index < 0 ? engine::Handle<engine::SceneObject>() : _slotHolders[index];
}

void WordController::SetSlot(engine::Handle<engine::SceneObject> slot, std::string character)
{
    const int index = GetSlotIdx(slot);
    if (index < 0)
        return;
    _slotTab[index] = std::move(character);
    CheckWord();
}

void WordController::ReleaseSlot(engine::Handle<engine::SceneObject> slot)
{
    const int index = GetSlotIdx(slot);
    if (index < 0)
        return;
    _slotTab[index].clear();
    _slotHolders[index] = {};
}

void WordController::CheckWord()
{
    std::string word;
    // Joins the strings in slot order: "C", "A", "K", "E" gives "CAKE", while one empty slot ends
    // the check before any word is compared.
    for (const std::string& letter : _slotTab) {
        if (letter.empty())
            return;
        word += letter;
    }
    for (const engine::Handle<WordData>& entry : _words) {
        WordData* data = entry.Get();
        if (!data || data->Word() != word || data->Activated())
            continue;
        // Marked before the event goes out, so a reaction that calls SetSlot again cannot find the
        // same entry twice.
        data->SetActivated(true);
        if (engine::StateMachine* fsm = _destSuccessFSM.Get())
            fsm->SendEvent(data->EventName());
        else
            engine::Log::Error("WordController on \"" + Name() + "\": the word \"" + word +
                               "\" is found but _destSuccessFSM names no state machine; its event \"" +
                               data->EventName() + "\" is not sent");
        return;
    }
}

} // namespace Quor::VantorJam
