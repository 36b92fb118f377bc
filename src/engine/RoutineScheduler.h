#pragma once

#include <cstdint>
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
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
    // Resumes every routine whose wait belongs to this phase and is over.
    void Run(Phase phase);

    bool IsRunning(RoutineHandle handle) const { return Find(handle.id) != nullptr; }
    std::size_t Count() const { return _slots.size() - _endedSlots; }

    // For the awaitables: the routine's next wait, relative to now. A condition wait finds its
    // condition in the routine's record already.
    void SetWait(Routine::promise_type& routine, RoutineWait::Kind kind, double seconds);
    // For `co_await Nested()`: starts the child with the caller's owner; false when it ended at once.
    bool StartChild(Routine::promise_type& caller, Routine child);

private:
    using Record = Routine::promise_type;
    // A routine and when its wait is over. The record is null once the routine ended, until the
    // next compaction.
    struct Slot {
        std::uint64_t id = 0;
        Record* record = nullptr;
        double until = 0.0; // GameTime, RealTime: seconds on that clock
        long waitFrame = 0;
        RoutineWait::Kind kind = RoutineWait::Kind::NextFrame;
        bool waitSetAtEndOfFrame = false;
        // Condition: what it answered at the start of this pass.
        bool conditionHeld = false;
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

    // The clock as a pass reads it.
    struct PassClock {
        long frameCount = 0;
        double time = 0.0;
        double unscaledTime = 0.0;
    };
    PassClock Now() const { return {_time.frameCount, _time.time, _time.unscaledTime}; }
    void SetWait(Record& record, RoutineWait::Kind kind, double seconds, const PassClock& clock);

    Record& Insert(ObjectId owner, Routine routine, std::uint64_t parent);
    Record* Find(std::uint64_t id) const;
    void Resume(Record& record);
    void ResumeInPass(Record& record, const PassClock& clock);
    void Cancel(Record& record);
    void Finish(Record& record);
    void SetKind(Slot& slot, RoutineWait::Kind kind);
    // A wait that starts or ends a condition wait: keeps the count of them, and lets the condition
    // go once the routine waits for something else.
    void ChangeConditionWait(Record& record, Slot& slot, RoutineWait::Kind kind);
    static bool IsDue(const Slot& slot, Phase phase, const PassClock& clock);
    // Drops the slots of ended routines once they are half of all; never while a pass or a step runs,
    // as both hold slot numbers.
    void Compact();

    const Time& _time;
    // Every routine in the order it was started, which is the order of ids: a pass walks it in
    // order and a lookup by id is a binary search.
    std::vector<Slot> _slots;
    std::size_t _endedSlots = 0;
    std::unordered_map<ObjectId, Owned, ObjectIdHash> _owned;
    // Waits on a condition, so a pass without any asks none.
    std::size_t _conditionWaits = 0;
    std::uint64_t _nextId = 1;
    int _busy = 0;
    bool _inEndOfFrame = false;
};

inline void RoutineScheduler::SetWait(Record& record, RoutineWait::Kind kind, double seconds)
{
    SetWait(record, kind, seconds, Now());
}

// Inline: a routine that waits every frame calls it at every step.
inline void RoutineScheduler::SetWait(Record& record, RoutineWait::Kind kind, double seconds, const PassClock& clock)
{
    Slot& slot = _slots[record.slot];
    if (slot.kind == RoutineWait::Kind::Condition || kind == RoutineWait::Kind::Condition) [[unlikely]]
        ChangeConditionWait(record, slot, kind);
    else
        slot.kind = kind;
    slot.until = seconds;
    if (kind == RoutineWait::Kind::GameTime)
        slot.until += clock.time;
    else if (kind == RoutineWait::Kind::RealTime)
        slot.until += clock.unscaledTime;
    slot.waitFrame = clock.frameCount;
    slot.waitSetAtEndOfFrame = _inEndOfFrame;
}

inline void RoutineScheduler::SetKind(Slot& slot, RoutineWait::Kind kind)
{
    if (slot.kind == RoutineWait::Kind::Condition)
        --_conditionWaits;
    if (kind == RoutineWait::Kind::Condition)
        ++_conditionWaits;
    slot.kind = kind;
}

} // namespace engine
