#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

struct Time;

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

    bool IsRunning(RoutineHandle handle) const { return _routines.contains(handle.id); }
    std::size_t Count() const { return _routines.size(); }

    // For the awaitables: fills in the routine's wait relative to now.
    void SetWait(std::uint64_t id, RoutineWait wait);
    // For `co_await Nested()`: starts the child with the caller's owner; false when it ended at once.
    bool StartChild(std::uint64_t parent, Routine child);

private:
    struct Record {
        Routine::CoroutineHandle frame;
        // Kept here rather than in the coroutine frame, so checking who is due touches no frame.
        RoutineWait wait;
        ObjectId owner;
        std::uint64_t parent = 0;
        long waitFrame = 0;
        bool waitSetAtEndOfFrame = false;
        bool running = false;
        bool cancelled = false;
    };

    std::uint64_t Insert(ObjectId owner, Routine routine, std::uint64_t parent);
    void Resume(std::uint64_t id);
    void Cancel(std::uint64_t id);
    void Finish(std::uint64_t id);
    bool IsDue(const Record& record, Phase phase) const;

    const Time& _time;
    // Ordered by id, so routines resume in the order they were started.
    std::map<std::uint64_t, Record> _routines;
    std::vector<std::uint64_t> _due; // kept between passes, so a frame does not allocate
    std::uint64_t _nextId = 1;
    bool _inEndOfFrame = false;
};

} // namespace engine
