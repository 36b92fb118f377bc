#pragma once

#include <cstdint>
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/RoutineQueue.h"
#include "engine/Time.h"

namespace engine {

// Names a started routine. Zero is none; a routine that ended answers nothing to it.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Keeps every suspended routine with the component that owns it and resumes each at its phase of the
// frame. A routine is never resumed after its owner stopped it or died: its frame is destroyed instead,
// so its locals' destructors run.
//
// Routines waiting for the next frame or the end of the frame sit in lists of bare handles that a pass
// resumes in order with nothing else in the loop. Each pass keeps its list: a routine it resumed that
// waits for the same kind of frame again stays where it is, which is all a routine waiting every frame
// costs; one that ends or waits for anything else takes itself out of the list, and one stopped while it
// runs is destroyed by the awaitable it suspends at. Waits set otherwise, and those on a clock or a
// condition (asked at the start of a pass), are merged into the pass's list in start order. A routine
// stopped while its condition is being asked is destroyed once the condition returns.
class RoutineScheduler {
public:
    enum class Phase { AfterUpdate, EndOfFrame };

    explicit RoutineScheduler(const Time& time) : _time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(ObjectId owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(ObjectId owner);
    // Resumes every routine whose wait belongs to this phase and is over. Once per phase each frame,
    // after the frame's count moved on.
    void Run(Phase phase);

    bool IsRunning(RoutineHandle handle) const { return Find(handle.id) != nullptr; }
    std::size_t Count() const { return _slots.size() - _endedSlots; }

    // For the awaitables, as their routine suspends (each destroys a routine stopped during its step
    // instead).
    template <RoutineWait::Kind WaitKind>
    static void WaitForFrame(Routine::promise_type& routine);
    // `condition` (Condition waits only) lives in the routine's frame until the routine resumes. An
    // empty one is reported and waits for the next frame, as one that holds would.
    void WaitFor(Routine::promise_type& routine, RoutineWait::Kind kind, double seconds,
                 std::function<bool()>* condition = nullptr);
    // For a condition's awaitable as its routine resumes: the condition is its own to release again.
    void EndConditionWait(Routine::promise_type& routine) { SlotOf(routine).condition = nullptr; }
    // For `co_await Nested()`: starts the child with the caller's owner; false when the caller goes
    // straight on, because the child ended in its first step.
    bool StartChild(Routine::promise_type& caller, Routine child);
    // For a routine that returned.
    void Finish(Routine::promise_type& routine);

private:
    using Record = Routine::promise_type;
    // A routine in start order, with what its frame does not hold. The record is null once the
    // routine ended, until the next compaction.
    struct Slot {
        std::uint64_t id = 0;
        Record* record = nullptr;
        ObjectId owner;
        std::uint64_t parent = 0;
        // The nested routine it waits for (or last waited for).
        std::uint64_t child = 0;
        // Its owner's routines, in the order they were started.
        Record* previousOwned = nullptr;
        Record* nextOwned = nullptr;
        // GameTime, RealTime, Condition: where its wait is in _sleeping.
        std::size_t sleepingSlot = 0;
        // Condition: what it waits on, in its frame, until it resumes; emptied before the frame is
        // destroyed meanwhile.
        std::function<bool()>* condition = nullptr;
    };
    // The routines of one owner in the order they were started, linked through their records.
    struct Owned {
        Record* first = nullptr;
        Record* last = nullptr;
    };
    struct ObjectIdHash {
        std::size_t operator()(ObjectId id) const
        {
            return std::hash<std::uint64_t>{}((std::uint64_t{id.generation} << 32) | id.index);
        }
    };

    Slot& SlotOf(const Record& record) { return _slots[record.slot]; }
    std::uint64_t IdOf(const Record& record) const { return _slots[record.slot].id; }
    // Running: resumed and not suspended since, or its condition being asked. The routine the pass
    // resumed last still reads as waiting for the pass's kind of frame.
    bool IsOnTheStack(Record& record) const
    {
        return record.wait == RoutineWait::Kind::None || &record == _asking ||
               (_current && *_current == Routine::CoroutineHandle::from_promise(record));
    }
    Record& Insert(ObjectId owner, Routine routine, std::uint64_t parent);
    Record* Find(std::uint64_t id) const;
    void Resume(Record& record);
    void Cancel(Record& record);
    // Takes an ended routine out of whatever it waits in.
    void Unlist(Record& record);
    // Takes a routine out of the frame list that holds it, if one does.
    void LeaveFrameLists(Record& record);
    // After the entries of a list moved: tells each routine its new place.
    static void Relist(RoutineQueue& queue);
    // Every wait for a frame but that of a routine its pass resumed from the same kind of wait.
    void ListForFrame(Record& record, RoutineWait::Kind kind);
    // Merges what was listed since into a pass's list; drops its ended entries once they are most.
    void Gather(RoutineQueue& passList, RoutineQueue& listed);
    // The next-frame list holds waits set in one frame; once the frame has moved on they are due.
    void NextFrameBegan();
    // Moves the routines whose clock or condition let them go into the pass's list, in start order.
    void Wake();
    // Drops the slots of ended routines once they are half of all; never while a pass or a step runs,
    // as both hold slot numbers.
    void Compact();

    const Time& _time;
    // Every routine in the order it was started, which is the order of ids: a lookup by id is a binary
    // search.
    std::vector<Slot> _slots;
    std::size_t _endedSlots = 0;
    std::unordered_map<ObjectId, Owned, ObjectIdHash> _owned;
    // What each pass resumes, kept from one pass to the next: the routines it resumed that wait for
    // its kind of frame again, and those merged in since.
    RoutineQueue _afterUpdatePass;
    RoutineQueue _endOfFramePass;
    // Waits for the next frame set otherwise in frame _nextFrameSetIn, and those set earlier, which
    // are due.
    RoutineQueue _nextFrame;
    long _nextFrameSetIn = 0;
    RoutineQueue _dueNextFrame;
    // Waits for the end of a frame set otherwise: a pass resumes those set before it began.
    RoutineQueue _endOfFrame;
    // Where two lists are merged.
    RoutineQueue _merged;
    // During a pass: the entry it resumed last, and the wait its routines resume from.
    const RoutineQueue::Entry* _current = nullptr;
    RoutineWait::Kind _passWait = RoutineWait::Kind::None;
    // The routine whose condition is being asked.
    const Record* _asking = nullptr;
    // A wait on a clock or a condition. The record is null once the routine ended.
    struct Sleeper {
        Record* record = nullptr;
        double until = 0.0; // GameTime, RealTime: seconds on that clock
        long since = 0;     // the frame it was set in
        // Condition: what it answered at the start of this pass.
        bool conditionHeld = false;
    };
    // In the order they were set.
    std::vector<Sleeper> _sleeping;
    RoutineQueue _woken;
    std::uint64_t _nextId = 1;
    int _busy = 0;
    bool _inPass = false;
};

// Inline: a routine waiting every frame calls it at every step. A routine still reads as waiting for the
// kind of frame it waited for only while the pass of that kind resumes it: its entry there is still
// its own and serves for the next pass, so there is nothing to do. Anything else is a call at the end,
// so the step keeps to the registers it has free; a routine stopped during its step reads as waiting
// for nothing (see Cancel) and gets there too.
template <RoutineWait::Kind WaitKind>
inline void RoutineScheduler::WaitForFrame(Record& record)
{
    static_assert(WaitKind == RoutineWait::Kind::NextFrame || WaitKind == RoutineWait::Kind::EndOfFrame);
    if (record.wait != WaitKind) [[unlikely]]
        record.scheduler->ListForFrame(record, WaitKind);
}

template <RoutineWait::Kind WaitKind>
inline void detail::FrameAwaiter<WaitKind>::await_suspend(Routine::CoroutineHandle routine) const noexcept
{
    RoutineScheduler::WaitForFrame<WaitKind>(routine.promise());
}

inline void Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> routine) const noexcept
{
    routine.promise().scheduler->Finish(routine.promise());
}

} // namespace engine
