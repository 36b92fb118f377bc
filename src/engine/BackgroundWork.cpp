/*
 * Runs one callable on an SDL thread, or on the caller's when none starts, and joins it before
 * letting go of its state. That state sits behind a pointer, so it keeps its address when the
 * owner is moved and the thread's pointer to it stays good.
 */
#include "engine/BackgroundWork.h"

#include <SDL_thread.h>

#include <atomic>

namespace engine {

struct BackgroundWork::Running {
    std::function<void()> work;
    std::atomic<bool> done = false;
    SDL_Thread* thread = nullptr;
};

BackgroundWork::BackgroundWork(std::function<void()> work) : _running(std::make_unique<Running>())
{
    _running->work = std::move(work);
    _running->thread = SDL_CreateThread(
        [](void* data) {
            auto* running = static_cast<Running*>(data);
            running->work();
            running->done.store(true);
            return 0;
        },
        "quor-background", _running.get());
    if (!_running->thread) {
        _running->work();
        _running->done.store(true);
    }
}

BackgroundWork::BackgroundWork() = default;

BackgroundWork::~BackgroundWork() { Wait(); }

BackgroundWork::BackgroundWork(BackgroundWork&& other) noexcept = default;

BackgroundWork& BackgroundWork::operator=(BackgroundWork&& other) noexcept
{
    if (this != &other) {
        // The next line frees the old state, so its thread has to end first.
        Wait();
        _running = std::move(other._running);
    }
    return *this;
}

bool BackgroundWork::Done() const { return _running && _running->done.load(); }

void BackgroundWork::Wait()
{
    if (!_running)
        return;
    // Joined before the reset, as the thread still writes `done` into this state.
    if (_running->thread)
        SDL_WaitThread(_running->thread, nullptr);
    _running.reset();
}

} // namespace engine
