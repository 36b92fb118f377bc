#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/Object.h"
#include "engine/Compat.h"
#include "engine/RoutineFramePool.h"

namespace engine {

class RoutineScheduler;

// What a suspended routine waits for. Waits on game time stop while the time scale is 0.
struct RoutineWait {
    // None: not waiting, the routine is running (on the call stack).
    enum class Kind : std::uint8_t { None, NextFrame, EndOfFrame, GameTime, RealTime, Condition, Child };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;             // GameTime, RealTime: from now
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
    // What a routine's frame holds for the scheduler: only what a wait for the next frame reads and
    // writes, so a step touches few cache lines of its frame. The rest, its id included, is in the
    // scheduler's slot.
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        // Waiting for a frame: its entry in one of the scheduler's lists.
        std::coroutine_handle<>* listedAt = nullptr;
        // Slots are in start order, so their numbers order routines as their ids do.
        std::uint32_t slot = 0;
        // What it waits for, written as it suspends. None once resumed, except after a wait for a frame:
        // resumed by the pass of that kind, it still reads so, which tells its next wait for the same
        // kind of frame that its entry in that pass's list is still its own.
        RoutineWait::Kind wait = RoutineWait::Kind::None;
        bool cancelled = false;

        // Ends the routine where it returns: its frame is destroyed and a caller waiting for it resumes.
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> routine) const noexcept;
            void await_resume() const noexcept {}
        };

        static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
        // Out of line: inlined, the frame's release would take registers every step of the routine saves.
        static void operator delete(void* frame, std::size_t size);

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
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
        promise_type* caller = nullptr;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(CoroutineHandle callerFrame);
        void await_resume() const noexcept { caller->wait = RoutineWait::Kind::None; }
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{*this}; }

private:
    explicit Routine(CoroutineHandle handle) : _handle(handle) {}
    CoroutineHandle _handle;
};

// The awaitables of a routine. Each hands the suspended routine to its scheduler, which destroys it
// there instead when it was stopped during the step. The routine's frame may therefore be gone when
// await_suspend returns: nothing after that call reads the awaitable.
namespace detail {
// Any wait, a condition included.
struct WaitAwaiter {
    RoutineWait wait;
    Routine::promise_type* record = nullptr;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine);
    void await_resume() noexcept;
};

// A wait for the next frame or the end of the frame: the routine's handle is in a list the scheduler's
// pass resumes in order, where a routine that waits for the same kind of frame at every step stays,
// which is all such a routine costs. Converts to a WaitAwaiter for code that keeps waits of every kind
// together.
template <RoutineWait::Kind WaitKind>
struct FrameAwaiter {
    bool await_ready() const noexcept { return false; }
    // Defined with the scheduler, which it lists the routine with.
    void await_suspend(Routine::CoroutineHandle routine) const noexcept;
    // The pass knows which routine it resumes, so nothing marks this one as running.
    void await_resume() const noexcept {}
    operator WaitAwaiter() const { return WaitAwaiter{RoutineWait{WaitKind, 0.0, {}}}; }
};

// A wait on a clock: no std::function to build, move and destroy at each co_await.
struct ClockAwaiter {
    RoutineWait::Kind kind = RoutineWait::Kind::GameTime;
    // Seconds from now, made absolute by the scheduler, which knows the clock.
    double seconds = 0.0;
    Routine::promise_type* record = nullptr;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine);
    void await_resume() const noexcept { record->wait = RoutineWait::Kind::None; }
    operator WaitAwaiter() const { return WaitAwaiter{RoutineWait{kind, seconds, {}}}; }
};
} // namespace detail

// Resumes in the next frame, after the per-frame updates.
inline detail::FrameAwaiter<RoutineWait::Kind::NextFrame> NextFrame() { return {}; }
// Resumes at the end of this frame, after rendering.
inline detail::FrameAwaiter<RoutineWait::Kind::EndOfFrame> EndOfFrame() { return {}; }
// Resumes once this many seconds of game time have passed.
inline detail::ClockAwaiter WaitForSeconds(float seconds) { return {RoutineWait::Kind::GameTime, seconds}; }
// Resumes once this many seconds of real time have passed, whatever the time scale.
inline detail::ClockAwaiter WaitForSecondsRealtime(float seconds) { return {RoutineWait::Kind::RealTime, seconds}; }
// Resumes in the first later frame in which the condition holds, checked after the per-frame updates.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
detail::WaitAwaiter WaitWhile(std::function<bool()> condition);

} // namespace engine

// The frame awaitables list routines with the scheduler inline; whoever can co_await one gets their
// definitions with it.
#include "engine/RoutineScheduler.h"
