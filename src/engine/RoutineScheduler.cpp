#include "engine/RoutineScheduler.h"

#include <cassert>

#include "engine/Time.h"

namespace engine {
namespace {
constexpr double TimeTolerance = 1e-9;
} // namespace

RoutineScheduler::~RoutineScheduler()
{
    for (auto& [id, record] : _routines)
        record.frame.destroy();
}

std::uint64_t RoutineScheduler::Insert(ObjectId owner, Routine routine, std::uint64_t parent)
{
    const std::uint64_t id = _nextId++;
    Record record;
    record.frame = routine.Release();
    assert(record.frame && "StartRoutine given an empty Routine");
    record.owner = owner;
    record.parent = parent;
    record.frame.promise().scheduler = this;
    record.frame.promise().id = id;
    _routines.emplace(id, std::move(record));
    return id;
}

RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine)
{
    const std::uint64_t id = Insert(owner, std::move(routine), 0);
    Resume(id);
    return RoutineHandle{_routines.contains(id) ? id : 0};
}

bool RoutineScheduler::StartChild(std::uint64_t parent, Routine child)
{
    const auto caller = _routines.find(parent);
    assert(caller != _routines.end());
    const std::uint64_t id = Insert(caller->second.owner, std::move(child), parent);
    RoutineWait& wait = caller->second.wait;
    wait = RoutineWait{};
    wait.kind = RoutineWait::Kind::Child;
    wait.child = id;
    Resume(id);
    // The child may have ended in its first step (the caller goes straight on) or cancelled its caller.
    const auto after = _routines.find(parent);
    if (after == _routines.end() || after->second.cancelled)
        return true;
    return _routines.contains(id);
}

void RoutineScheduler::SetWait(std::uint64_t id, RoutineWait wait)
{
    Record& record = _routines.at(id);
    if (wait.kind == RoutineWait::Kind::GameTime)
        wait.until += _time.time;
    else if (wait.kind == RoutineWait::Kind::RealTime)
        wait.until += _time.unscaledTime;
    record.wait = std::move(wait);
    record.waitFrame = _time.frameCount;
    record.waitSetAtEndOfFrame = _inEndOfFrame;
}

void RoutineScheduler::Resume(std::uint64_t id)
{
    Record* record = &_routines.at(id);
    record->running = true;
    record->frame.resume();
    // std::map nodes stay put while the step starts other routines; this one is erased only below.
    record->running = false;
    if (record->cancelled || record->frame.done())
        Finish(id);
}

void RoutineScheduler::Finish(std::uint64_t id)
{
    const auto found = _routines.find(id);
    const bool completed = !found->second.cancelled;
    const std::uint64_t parent = found->second.parent;
    found->second.frame.destroy();
    _routines.erase(found);
    if (!completed || !parent)
        return;
    const auto caller = _routines.find(parent);
    if (caller != _routines.end() && !caller->second.running && !caller->second.cancelled &&
        caller->second.wait.kind == RoutineWait::Kind::Child && caller->second.wait.child == id)
        Resume(parent);
}

void RoutineScheduler::Cancel(std::uint64_t id)
{
    const auto found = _routines.find(id);
    if (found == _routines.end() || found->second.cancelled)
        return;
    found->second.cancelled = true;
    // A nested routine dies with its caller.
    std::vector<std::uint64_t> children;
    for (const auto& [childId, record] : _routines)
        if (record.parent == id)
            children.push_back(childId);
    for (std::uint64_t child : children)
        Cancel(child);
    // A routine on the call stack is destroyed when it next suspends (see Resume).
    if (!found->second.running)
        Finish(id);
}

void RoutineScheduler::Stop(RoutineHandle handle) { Cancel(handle.id); }

void RoutineScheduler::StopAllOwnedBy(ObjectId owner)
{
    std::vector<std::uint64_t> owned;
    for (const auto& [id, record] : _routines)
        if (record.owner == owner)
            owned.push_back(id);
    for (std::uint64_t id : owned)
        Cancel(id);
}

bool RoutineScheduler::IsDue(const Record& record, Phase phase) const
{
    if (record.running || record.cancelled)
        return false;
    const RoutineWait& wait = record.wait;
    if (wait.kind == RoutineWait::Kind::EndOfFrame)
        return phase == Phase::EndOfFrame && (record.waitFrame < _time.frameCount || !record.waitSetAtEndOfFrame);
    if (phase != Phase::AfterUpdate || record.waitFrame >= _time.frameCount)
        return false;
    switch (wait.kind) {
    case RoutineWait::Kind::NextFrame: return true;
    // Frame times add up with rounding; a wait of exactly N frames must not take N + 1.
    case RoutineWait::Kind::GameTime: return _time.time + TimeTolerance >= wait.until;
    case RoutineWait::Kind::RealTime: return _time.unscaledTime + TimeTolerance >= wait.until;
    case RoutineWait::Kind::Condition: return wait.condition();
    default: return false;
    }
}

void RoutineScheduler::Run(Phase phase)
{
    _inEndOfFrame = phase == Phase::EndOfFrame;
    // Conditions are asked once, here; a routine stopped by an earlier one in this pass is skipped.
    _due.clear();
    for (const auto& [id, record] : _routines)
        if (IsDue(record, phase))
            _due.push_back(id);
    for (std::uint64_t id : _due) {
        const auto found = _routines.find(id);
        if (found != _routines.end() && !found->second.cancelled && !found->second.running)
            Resume(id);
    }
    _inEndOfFrame = false;
}

} // namespace engine
