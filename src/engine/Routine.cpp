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

bool Routine::NestedAwaiter::await_suspend(CoroutineHandle callerFrame)
{
    caller = &callerFrame.promise();
    return caller->scheduler->StartChild(*caller, std::move(routine));
}

void detail::WaitAwaiter::await_suspend(Routine::CoroutineHandle routine)
{
    record = &routine.promise();
    if (wait.kind == RoutineWait::Kind::Condition)
        record->condition = std::move(wait.condition);
    record->scheduler->WaitFor(*record, wait.kind, wait.seconds);
}

void detail::WaitAwaiter::await_resume() noexcept
{
    record->wait = RoutineWait::Kind::None;
    // Its captures go now rather than at the routine's next condition wait or its end.
    record->condition = nullptr;
}

void detail::ClockAwaiter::await_suspend(Routine::CoroutineHandle routine)
{
    record = &routine.promise();
    record->scheduler->WaitFor(*record, kind, seconds);
}

detail::WaitAwaiter WaitUntil(std::function<bool()> condition)
{
    return {RoutineWait{RoutineWait::Kind::Condition, 0.0, std::move(condition)}};
}

detail::WaitAwaiter WaitWhile(std::function<bool()> condition)
{
    return WaitUntil([condition = std::move(condition)] { return !condition(); });
}

} // namespace engine
