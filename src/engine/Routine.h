#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/Compat.h"

namespace engine {

class RoutineScheduler;

// What a suspended routine waits for. Waits on game time stop while the time scale is 0.
struct RoutineWait {
    enum class Kind { NextFrame, EndOfFrame, GameTime, RealTime, Condition, Child };
    Kind kind = Kind::NextFrame;
    double until = 0.0;               // GameTime, RealTime: seconds on that clock
    std::function<bool()> condition;  // Condition: resumes once it answers true
    std::uint64_t child = 0;          // Child: the nested routine's id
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
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint64_t id = 0;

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
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine);
    void await_resume() const noexcept {}
};
} // namespace detail

// Resumes in the next frame, after the per-frame updates.
detail::WaitAwaiter NextFrame();
// Resumes at the end of this frame, after rendering.
detail::WaitAwaiter EndOfFrame();
// Resumes once this many seconds of game time have passed.
detail::WaitAwaiter WaitForSeconds(float seconds);
// Resumes once this many seconds of real time have passed, whatever the time scale.
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
// Resumes in the first later frame in which the condition holds, checked after the per-frame updates.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
detail::WaitAwaiter WaitWhile(std::function<bool()> condition);

} // namespace engine
