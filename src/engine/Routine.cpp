#include "engine/Routine.h"

#include <cstdlib>
#include <exception>

#include "engine/Log.h"
#include "engine/RoutineScheduler.h"

namespace engine {

void Routine::promise_type::unhandled_exception()
{
    // Routines run inside the frame; an exception escaping one is a programming error.
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error(std::string("A routine threw: ") + error.what());
    } catch (...) {
        Log::Error("A routine threw an unknown exception");
    }
    std::abort();
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        if (_handle)
            _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine()
{
    if (_handle)
        _handle.destroy();
}

bool Routine::NestedAwaiter::await_suspend(CoroutineHandle caller)
{
    return caller.promise().scheduler->StartChild(caller.promise().id, std::move(routine));
}

void detail::WaitAwaiter::await_suspend(Routine::CoroutineHandle routine)
{
    routine.promise().scheduler->SetWait(routine.promise().id, std::move(wait));
}

namespace {
detail::WaitAwaiter Awaiting(RoutineWait::Kind kind, double until = 0.0, std::function<bool()> condition = {})
{
    RoutineWait wait;
    wait.kind = kind;
    wait.until = until;
    wait.condition = std::move(condition);
    return detail::WaitAwaiter{std::move(wait)};
}
} // namespace

detail::WaitAwaiter NextFrame() { return Awaiting(RoutineWait::Kind::NextFrame); }
detail::WaitAwaiter EndOfFrame() { return Awaiting(RoutineWait::Kind::EndOfFrame); }

detail::WaitAwaiter WaitForSeconds(float seconds)
{
    // `until` is made absolute by the scheduler, which knows the clock.
    return Awaiting(RoutineWait::Kind::GameTime, seconds);
}

detail::WaitAwaiter WaitForSecondsRealtime(float seconds) { return Awaiting(RoutineWait::Kind::RealTime, seconds); }

detail::WaitAwaiter WaitUntil(std::function<bool()> condition)
{
    return Awaiting(RoutineWait::Kind::Condition, 0.0, std::move(condition));
}

detail::WaitAwaiter WaitWhile(std::function<bool()> condition)
{
    return WaitUntil([condition = std::move(condition)] { return !condition(); });
}

} // namespace engine
