#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <cassert>


namespace engine {
namespace {
constexpr double TimeTolerance = 1e-9;

Routine::CoroutineHandle FrameOf(Routine::promise_type& record)
{
    return Routine::CoroutineHandle::from_promise(record);
}
} // namespace

// Resumes without a hold of its own on compaction: a pass holds one already. The clock is the
// scheduler's time as the step sees it.
inline void RoutineScheduler::ResumeInPass(Record& record, const PassClock& clock)
{
    record.running = true;
    FrameOf(record).resume();
    // The frame stays while the step starts or stops other routines; only Finish below destroys it.
    record.running = false;
    if (record.cancelled || FrameOf(record).done()) [[unlikely]] {
        Finish(record);
        return;
    }
    if (record.waitPending) {
        record.waitPending = false;
        SetWait(record, record.pendingKind, record.pendingSeconds, clock);
    }
}

RoutineScheduler::~RoutineScheduler()
{
    for (const Slot& slot : _slots)
        if (slot.record)
            FrameOf(*slot.record).destroy();
}

RoutineScheduler::Record& RoutineScheduler::Insert(ObjectId owner, Routine routine, std::uint64_t parent)
{
    Compact();
    const Routine::CoroutineHandle frame = routine.Release();
    assert(frame && "StartRoutine given an empty Routine");
    Record& record = frame.promise();
    record.scheduler = this;
    record.id = _nextId++;
    record.owner = owner;
    record.parent = parent;
    record.slot = _slots.size();
    _slots.push_back(Slot{record.id, &record});
    Owned& owned = _owned[owner];
    record.previousOwned = owned.last;
    (owned.last ? owned.last->nextOwned : owned.first) = &record;
    owned.last = &record;
    return record;
}

RoutineScheduler::Record* RoutineScheduler::Find(std::uint64_t id) const
{
    const auto found = std::lower_bound(_slots.begin(), _slots.end(), id,
                                        [](const Slot& slot, std::uint64_t wanted) { return slot.id < wanted; });
    return found != _slots.end() && found->id == id ? found->record : nullptr;
}

RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine)
{
    Record& record = Insert(owner, std::move(routine), 0);
    const std::uint64_t id = record.id;
    const std::size_t slot = record.slot;
    Resume(record);
    return RoutineHandle{_slots[slot].record ? id : 0};
}

bool RoutineScheduler::StartChild(Record& caller, Routine child)
{
    Record& record = Insert(caller.owner, std::move(child), caller.id);
    const std::size_t slot = record.slot;
    SetKind(_slots[caller.slot], RoutineWait::Kind::Child);
    caller.child = record.id;
    caller.condition = nullptr;
    Resume(record);
    // The child may have ended in its first step (the caller goes straight on) or cancelled its
    // caller, which is on the call stack and so still here.
    if (caller.cancelled)
        return true;
    return _slots[slot].record != nullptr;
}

void RoutineScheduler::Resume(Record& record)
{
    ++_busy;
    ResumeInPass(record, Now());
    --_busy;
}

void RoutineScheduler::Finish(Record& record)
{
    const bool completed = !record.cancelled;
    const std::uint64_t id = record.id;
    const std::uint64_t parent = record.parent;
    Slot& slot = _slots[record.slot];
    SetKind(slot, RoutineWait::Kind::NextFrame);
    slot.record = nullptr;
    ++_endedSlots;
    const auto owned = _owned.find(record.owner);
    (record.previousOwned ? record.previousOwned->nextOwned : owned->second.first) = record.nextOwned;
    (record.nextOwned ? record.nextOwned->previousOwned : owned->second.last) = record.previousOwned;
    if (!owned->second.first)
        _owned.erase(owned);
    FrameOf(record).destroy();
    if (!completed || !parent)
        return;
    Record* caller = Find(parent);
    if (caller && !caller->running && !caller->cancelled &&
        _slots[caller->slot].kind == RoutineWait::Kind::Child && caller->child == id)
        Resume(*caller);
}

void RoutineScheduler::Cancel(Record& record)
{
    if (record.cancelled)
        return;
    record.cancelled = true;
    // A nested routine dies with its caller. A caller waits for one child at a time: the one its
    // wait names, while that one is still its own.
    if (_slots[record.slot].kind == RoutineWait::Kind::Child)
        if (Record* child = Find(record.child); child && child->parent == record.id)
            Cancel(*child);
    // A routine on the call stack is destroyed when it next suspends (see Resume).
    if (!record.running)
        Finish(record);
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    if (Record* record = Find(handle.id))
        Cancel(*record);
}

void RoutineScheduler::StopAllOwnedBy(ObjectId owner)
{
    const auto owned = _owned.find(owner);
    if (owned == _owned.end())
        return;
    // Cancelling one may end others of the list (its children), so they are looked up again by id.
    std::vector<std::uint64_t> ids;
    for (const Record* record = owned->second.first; record; record = record->nextOwned)
        ids.push_back(record->id);
    for (std::uint64_t id : ids)
        if (Record* record = Find(id))
            Cancel(*record);
}

void RoutineScheduler::ChangeConditionWait(Record& record, Slot& slot, RoutineWait::Kind kind)
{
    // Only a condition wait holds a condition, so the frame's copy is looked at only after one.
    if (slot.kind == RoutineWait::Kind::Condition && kind != RoutineWait::Kind::Condition)
        record.condition = nullptr;
    SetKind(slot, kind);
}

bool RoutineScheduler::IsDue(const Slot& slot, Phase phase, const PassClock& clock)
{
    if (slot.kind == RoutineWait::Kind::EndOfFrame)
        return phase == Phase::EndOfFrame && (slot.waitFrame < clock.frameCount || !slot.waitSetAtEndOfFrame);
    if (phase != Phase::AfterUpdate || slot.waitFrame >= clock.frameCount)
        return false;
    switch (slot.kind) {
    case RoutineWait::Kind::NextFrame: return true;
    // Frame times add up with rounding; a wait of exactly N frames must not take N + 1.
    case RoutineWait::Kind::GameTime: return clock.time + TimeTolerance >= slot.until;
    case RoutineWait::Kind::RealTime: return clock.unscaledTime + TimeTolerance >= slot.until;
    case RoutineWait::Kind::Condition: return slot.conditionHeld;
    default: return false;
    }
}

void RoutineScheduler::Compact()
{
    if (_busy > 0 || _endedSlots * 2 <= _slots.size())
        return;
    std::erase_if(_slots, [](const Slot& slot) { return slot.record == nullptr; });
    for (std::size_t slot = 0; slot < _slots.size(); ++slot)
        _slots[slot].record->slot = slot;
    _endedSlots = 0;
}

void RoutineScheduler::Run(Phase phase)
{
    Compact();
    ++_busy;
    _inEndOfFrame = phase == Phase::EndOfFrame;
    // Routines started in the pass wait for the next one. A wait set in the pass is never over in
    // it, so one pass can tell who is due as it goes, except for conditions: they are asked once,
    // all before any routine resumes, and a routine stopped by an earlier one is skipped.
    const std::size_t count = _slots.size();
    if (phase == Phase::AfterUpdate && _conditionWaits > 0)
        for (std::size_t slot = 0; slot < count; ++slot) {
            Slot& entry = _slots[slot];
            if (entry.record && entry.kind == RoutineWait::Kind::Condition && entry.waitFrame < _time.frameCount &&
                !entry.record->running && !entry.record->cancelled)
                entry.conditionHeld = entry.record->condition();
        }
    // The clock stands still during a pass, so it is read once rather than after every resume.
    const PassClock clock = Now();
    for (std::size_t slot = 0; slot < count; ++slot) {
        // No reference into _slots is held across a resume, which may start routines and so grow it.
        Record* record = _slots[slot].record;
        if (record && IsDue(_slots[slot], phase, clock) && !record->running && !record->cancelled)
            ResumeInPass(*record, clock);
    }
    _inEndOfFrame = false;
    --_busy;
}

} // namespace engine
