#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/Object.h"
#include "engine/Compat.h"

namespace engine {

class RoutineScheduler;

// What a suspended routine waits for. Waits on game time stop while the time scale is 0.
struct RoutineWait {
    enum class Kind { NextFrame, EndOfFrame, GameTime, RealTime, Condition, Child };
    Kind kind = Kind::NextFrame;
    double until = 0.0;               // GameTime, RealTime: seconds on that clock
    std::uint64_t child = 0;          // Child: the nested routine's id
    std::function<bool()> condition;  // Condition: resumes once it answers true
};

// A time-sliced routine: a C++20 coroutine owned by a component. Write one as a member function that
// returns Routine and takes its parameters by value; start it with Component::StartRoutine. Its first
// step runs inside that call. After each co_await, resolve handles again: the world may have changed.
//
// GCC 12 destroys the temporaries of a co_await's operand twice. Make a condition that captures
// anything with a destructor (a shared_ptr, a string) outside the co_await:
//   auto ready = WaitUntil([request] { return request->IsDone(); });
//   co_await ready;
class Routine {
public:
    // What the scheduler keeps of a routine in the routine's own frame. When its wait is over lives
    // in the scheduler's list of routines instead, so a pass over them reads no frame.
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        // Where the scheduler lists it.
        std::size_t slot = 0;
        bool running = false;
        bool cancelled = false;
        // A wait on the frame or a clock asked for by the step that just suspended, which the
        // scheduler sets once the step returns to it: the awaitable then writes only to the frame.
        bool waitPending = false;
        RoutineWait::Kind pendingKind = RoutineWait::Kind::NextFrame;
        double pendingSeconds = 0.0;
        std::uint64_t id = 0;
        ObjectId owner;
        std::uint64_t parent = 0;
        // The nested routine it waits for, and the condition it waits on.
        std::uint64_t child = 0;
        std::function<bool()> condition;
        // Its owner's routines, in the order they were started.
        promise_type* previousOwned = nullptr;
        promise_type* nextOwned = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // The scheduler takes the frame over; the Routine is empty afterwards.
    CoroutineHandle Release() { return std::exchange(_handle, {}); }

    // `co_await Nested()` runs the nested routine's first step at once and resumes the caller when it ends.
    struct NestedAwaiter {
        Routine& routine;
        std::uint64_t child = 0;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(CoroutineHandle caller);
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{*this}; }

private:
    explicit Routine(CoroutineHandle handle) : _handle(handle) {}
    CoroutineHandle _handle;
};

// The awaitables of a routine.
namespace detail {
// Any wait, a condition included.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine);
    void await_resume() const noexcept {}
};

// A wait on the frame or a clock: no std::function to build, move and destroy at each co_await,
// which is most of what a routine waiting every frame would cost. Converts to a WaitAwaiter for code
// that keeps waits of every kind together.
struct ClockAwaiter {
    RoutineWait::Kind kind = RoutineWait::Kind::NextFrame;
    // GameTime, RealTime: seconds from now, made absolute by the scheduler, which knows the clock.
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine) const noexcept
    {
        Routine::promise_type& record = routine.promise();
        record.pendingKind = kind;
        record.pendingSeconds = seconds;
        record.waitPending = true;
    }
    void await_resume() const noexcept {}
    operator WaitAwaiter() const { return WaitAwaiter{RoutineWait{kind, seconds, 0, {}}}; }
};
} // namespace detail

// Resumes in the next frame, after the per-frame updates.
inline detail::ClockAwaiter NextFrame() { return {RoutineWait::Kind::NextFrame}; }
// Resumes at the end of this frame, after rendering.
inline detail::ClockAwaiter EndOfFrame() { return {RoutineWait::Kind::EndOfFrame}; }
// Resumes once this many seconds of game time have passed.
inline detail::ClockAwaiter WaitForSeconds(float seconds) { return {RoutineWait::Kind::GameTime, seconds}; }
// Resumes once this many seconds of real time have passed, whatever the time scale.
inline detail::ClockAwaiter WaitForSecondsRealtime(float seconds) { return {RoutineWait::Kind::RealTime, seconds}; }
// Resumes in the first later frame in which the condition holds, checked after the per-frame updates.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
detail::WaitAwaiter WaitWhile(std::function<bool()> condition);

} // namespace engine
