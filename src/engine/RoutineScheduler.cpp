#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/Log.h"

namespace engine {
namespace {
constexpr double TimeTolerance = 1e-9;

Routine::CoroutineHandle FrameOf(Routine::promise_type& record)
{
    return Routine::CoroutineHandle::from_promise(record);
}

Routine::promise_type& RecordOf(RoutineQueue::Entry entry)
{
    return Routine::CoroutineHandle::from_address(entry.address()).promise();
}

// Where a listed routine comes in the start order.
std::uint32_t StartOrderOf(RoutineQueue::Entry entry) { return RecordOf(entry).slot; }
} // namespace

RoutineScheduler::~RoutineScheduler()
{
    for (const Slot& slot : _slots)
        if (slot.record) {
            if (slot.condition)
                *slot.condition = nullptr;
            FrameOf(*slot.record).destroy();
        }
}

RoutineScheduler::Record& RoutineScheduler::Insert(ObjectId owner, Routine routine, std::uint64_t parent)
{
    Compact();
    const Routine::CoroutineHandle frame = routine.Release();
    assert(frame && "StartRoutine given an empty Routine");
    Record& record = frame.promise();
    record.scheduler = this;
    record.slot = static_cast<std::uint32_t>(_slots.size());
    Owned& owned = _owned[owner];
    _slots.push_back(Slot{_nextId++, &record, owner, parent, 0, owned.last});
    (owned.last ? SlotOf(*owned.last).nextOwned : owned.first) = &record;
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
    const std::uint64_t id = IdOf(record);
    const std::size_t slot = record.slot;
    Resume(record);
    return RoutineHandle{_slots[slot].record ? id : 0};
}

bool RoutineScheduler::StartChild(Record& caller, Routine child)
{
    Record& record = Insert(SlotOf(caller).owner, std::move(child), IdOf(caller));
    const std::size_t slot = record.slot;
    // The caller waits for the child only once the child's first step is over: until then it is on
    // the call stack, so it neither resumes when the child ends there nor is destroyed when stopped there.
    SlotOf(caller).child = IdOf(record);
    Resume(record);
    if (caller.cancelled) {
        // Stopped before or during the child's first step: the child ends with it.
        if (Record* started = _slots[slot].record)
            Cancel(*started);
        Finish(caller);
        return true;
    }
    if (!_slots[slot].record)
        return false;
    caller.wait = RoutineWait::Kind::Child;
    LeaveFrameLists(caller);
    return true;
}

void RoutineScheduler::Resume(Record& record)
{
    ++_busy;
    FrameOf(record).resume();
    --_busy;
}

void RoutineScheduler::WaitFor(Record& record, RoutineWait::Kind kind, double seconds, std::function<bool()>* condition)
{
    Slot& slot = SlotOf(record);
    slot.condition = condition;
    if (record.cancelled) {
        Finish(record);
        return;
    }
    if (kind == RoutineWait::Kind::Condition && !*condition) {
        Log::Error("A routine waits on an empty condition (WaitUntil or WaitWhile given no function): it goes "
                   "on in the next frame");
        slot.condition = nullptr;
        kind = RoutineWait::Kind::NextFrame;
    }
    Sleeper sleeper{&record, seconds, _time.frameCount};
    switch (kind) {
    case RoutineWait::Kind::NextFrame:
    case RoutineWait::Kind::EndOfFrame: ListForFrame(record, kind); return;
    case RoutineWait::Kind::GameTime: sleeper.until += _time.time; break;
    case RoutineWait::Kind::RealTime: sleeper.until += _time.unscaledTime; break;
    case RoutineWait::Kind::Condition: break;
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::Child: assert(!"a routine waits for a child only through co_await of a Routine"); return;
    }
    LeaveFrameLists(record);
    record.wait = kind;
    slot.sleepingSlot = _sleeping.size();
    _sleeping.push_back(sleeper);
}

void RoutineScheduler::ListForFrame(Record& record, RoutineWait::Kind kind)
{
    if (record.cancelled) {
        Finish(record);
        return;
    }
    // Resumed by this kind's pass from another wait (a clock, a condition): its entry there serves.
    if (_passWait == kind && *_current == FrameOf(record)) {
        record.wait = kind;
        return;
    }
    // Resumed by the other pass, it leaves that pass's list.
    LeaveFrameLists(record);
    RoutineQueue* queue = &_endOfFrame;
    if (kind == RoutineWait::Kind::NextFrame) {
        queue = &_nextFrame;
        if (_nextFrameSetIn != _time.frameCount)
            NextFrameBegan();
    }
    if (queue->Reserve(1))
        Relist(*queue);
    record.wait = kind;
    record.listedAt = queue->Push(FrameOf(record));
}

void RoutineScheduler::Finish(Record& record)
{
    const bool completed = !record.cancelled;
    const std::uint64_t id = IdOf(record);
    Unlist(record);
    Slot& slot = SlotOf(record);
    const std::uint64_t parent = slot.parent;
    // A condition it still waits on is released here, once, before its frame goes.
    std::function<bool()>* const condition = slot.condition;
    const auto owned = _owned.find(slot.owner);
    (slot.previousOwned ? SlotOf(*slot.previousOwned).nextOwned : owned->second.first) = slot.nextOwned;
    (slot.nextOwned ? SlotOf(*slot.nextOwned).previousOwned : owned->second.last) = slot.previousOwned;
    if (!owned->second.first)
        _owned.erase(owned);
    slot.record = nullptr;
    slot.condition = nullptr;
    ++_endedSlots;
    if (condition)
        *condition = nullptr;
    FrameOf(record).destroy();
    if (!completed || !parent)
        return;
    Record* caller = Find(parent);
    if (caller && !caller->cancelled && caller->wait == RoutineWait::Kind::Child && SlotOf(*caller).child == id)
        Resume(*caller);
}

void RoutineScheduler::Unlist(Record& record)
{
    LeaveFrameLists(record);
    switch (record.wait) {
    case RoutineWait::Kind::GameTime:
    case RoutineWait::Kind::RealTime:
    case RoutineWait::Kind::Condition: _sleeping[SlotOf(record).sleepingSlot].record = nullptr; break;
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
    case RoutineWait::Kind::EndOfFrame:
    case RoutineWait::Kind::Child: break;
    }
}

void RoutineScheduler::LeaveFrameLists(Record& record)
{
    // Which list holds it depends on when and how it was listed: at most one does.
    const RoutineQueue::Entry frame = FrameOf(record);
    for (RoutineQueue* list : {&_afterUpdatePass, &_endOfFramePass, &_nextFrame, &_dueNextFrame, &_endOfFrame, &_woken})
        list->Remove(frame, record.listedAt);
    record.listedAt = nullptr;
}

void RoutineScheduler::Cancel(Record& record)
{
    if (record.cancelled)
        return;
    record.cancelled = true;
    // A nested routine dies with its caller. A caller waits for one child at a time: the last one it
    // started, while that one is still its own.
    if (const std::uint64_t childId = SlotOf(record).child)
        if (Record* child = Find(childId); child && SlotOf(*child).parent == IdOf(record))
            Cancel(*child);
    // A routine on the call stack is destroyed when it next suspends, or when it returns.
    if (!IsOnTheStack(record)) {
        Finish(record);
        return;
    }
    // Its next wait for a frame must not find it listed already, but reach ListForFrame, which
    // destroys it.
    if (record.wait == RoutineWait::Kind::NextFrame || record.wait == RoutineWait::Kind::EndOfFrame)
        record.wait = RoutineWait::Kind::None;
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    if (Record* record = Find(handle.id))
        Cancel(*record);
}

void RoutineScheduler::StopAllOwnedBy(ObjectId owner)
{
    auto owned = _owned.find(owner);
    if (owned == _owned.end())
        return;
    // Cancelling one may end any others of the list (its children, or whatever the destructors of its
    // locals stop), so the walk starts again at the list's head each time, past the routines that
    // stay cancelled until they suspend. Those started meanwhile are not this call's to stop.
    const std::uint64_t lastId = IdOf(*owned->second.last);
    Record* record = owned->second.first;
    while (record && IdOf(*record) <= lastId) {
        if (record->cancelled) {
            record = SlotOf(*record).nextOwned;
            continue;
        }
        Cancel(*record);
        owned = _owned.find(owner);
        if (owned == _owned.end())
            return;
        record = owned->second.first;
    }
}

void RoutineScheduler::Relist(RoutineQueue& queue)
{
    for (RoutineQueue::Entry* entry = queue.Begin(); entry != queue.End(); ++entry)
        if (!RoutineQueue::IsEnded(*entry))
            RecordOf(*entry).listedAt = entry;
}

void RoutineScheduler::NextFrameBegan()
{
    if (_dueNextFrame.TakeAll(_nextFrame))
        Relist(_dueNextFrame);
    _nextFrameSetIn = _time.frameCount;
}

void RoutineScheduler::Wake()
{
    const long frame = _time.frameCount;
    // Conditions are asked all before any routine resumes. Asking one runs game code, which may stop
    // routines (their records become null) or start them (their waits begin in this frame). Its own
    // routine, which holds the condition, is destroyed only once the condition returned.
    for (std::size_t slot = 0; slot < _sleeping.size(); ++slot) {
        Record* record = _sleeping[slot].record;
        if (!record || record->wait != RoutineWait::Kind::Condition || _sleeping[slot].since >= frame)
            continue;
        _asking = record;
        const bool held = (*SlotOf(*record).condition)();
        _asking = nullptr;
        if (record->cancelled)
            Finish(*record);
        else
            _sleeping[slot].conditionHeld = held;
    }
    // A wait set in this frame is never over in it.
    _woken.Reserve(_sleeping.size());
    std::size_t kept = 0;
    for (const Sleeper& sleeper : _sleeping) {
        Record* record = sleeper.record;
        if (!record)
            continue;
        bool due = sleeper.since < frame;
        // Frame times add up with rounding; a wait of exactly N frames must not take N + 1.
        if (due && record->wait == RoutineWait::Kind::GameTime)
            due = _time.time + TimeTolerance >= sleeper.until;
        else if (due && record->wait == RoutineWait::Kind::RealTime)
            due = _time.unscaledTime + TimeTolerance >= sleeper.until;
        else if (due)
            due = sleeper.conditionHeld;
        if (due) {
            // From here on it is listed like a routine waiting for this frame.
            record->wait = RoutineWait::Kind::NextFrame;
            record->listedAt = _woken.Push(FrameOf(*record));
        } else {
            SlotOf(*record).sleepingSlot = kept;
            _sleeping[kept++] = sleeper;
        }
    }
    _sleeping.resize(kept);
}

void RoutineScheduler::Compact()
{
    if (_busy > 0 || _endedSlots * 2 <= _slots.size())
        return;
    std::erase_if(_slots, [](const Slot& slot) { return slot.record == nullptr; });
    for (std::size_t slot = 0; slot < _slots.size(); ++slot)
        _slots[slot].record->slot = static_cast<std::uint32_t>(slot);
    _endedSlots = 0;
}

void RoutineScheduler::Gather(RoutineQueue& passList, RoutineQueue& listed)
{
    if (!listed.Empty()) {
        _merged.Merge(passList, listed, StartOrderOf);
        std::swap(passList, _merged);
        Relist(passList);
    } else if (passList.MostlyEnded() && passList.Sort(StartOrderOf)) {
        Relist(passList);
    }
}

void RoutineScheduler::Run(Phase phase)
{
    assert(!_inPass && "RoutineScheduler::Run called from a routine");
    Compact();
    ++_busy;
    if (_nextFrameSetIn != _time.frameCount)
        NextFrameBegan();
    // Routines started or waits set during the pass are listed for a later one.
    RoutineQueue* pass = &_endOfFramePass;
    if (phase == Phase::AfterUpdate) {
        if (!_sleeping.empty())
            Wake();
        _dueNextFrame.TakeAll(_woken);
        Gather(_afterUpdatePass, _dueNextFrame);
        pass = &_afterUpdatePass;
        _passWait = RoutineWait::Kind::NextFrame;
    } else {
        Gather(_endOfFramePass, _endOfFrame);
        _passWait = RoutineWait::Kind::EndOfFrame;
    }
    _inPass = true;
    // Nothing but resumes: a routine that ended or left meanwhile has a handle that does nothing here,
    // and the list neither grows nor moves during the pass.
    RoutineQueue::Entry* const end = pass->End();
    for (RoutineQueue::Entry* entry = pass->Begin(); entry != end; ++entry) {
        _current = entry;
        entry->resume();
    }
    _current = nullptr;
    _passWait = RoutineWait::Kind::None;
    _inPass = false;
    --_busy;
}

} // namespace engine
