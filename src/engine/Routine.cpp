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

void Routine::promise_type::operator delete(void* frame, std::size_t size) { RoutineFramePool::Free(frame, size); }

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
    // The condition stays here, in the routine's frame, while the routine waits.
    record->scheduler->WaitFor(*record, wait.kind, wait.seconds,
                               wait.kind == RoutineWait::Kind::Condition ? &wait.condition : nullptr);
}

void detail::WaitAwaiter::await_resume() noexcept
{
    record->wait = RoutineWait::Kind::None;
    if (wait.kind == RoutineWait::Kind::Condition)
        record->scheduler->EndConditionWait(*record);
    // Released once, here: GCC 12 may destroy an awaitable that was a temporary of the co_await twice,
    // which does no harm to an empty condition.
    wait.condition = nullptr;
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
    // An empty condition stays empty, for the scheduler to report.
    if (!condition)
        return WaitUntil(nullptr);
    return WaitUntil([condition = std::move(condition)] { return !condition(); });
}

} // namespace engine
