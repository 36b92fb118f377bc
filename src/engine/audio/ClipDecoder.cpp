#include "engine/audio/ClipDecoder.h"

#include <SDL.h>

#include "engine/Compat.h"
#include "engine/audio/AudioClip.h"

namespace engine {

ClipDecoder::~ClipDecoder()
{
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    if (_thread.joinable())
        _thread.join();
}

void ClipDecoder::Enqueue(const std::shared_ptr<AudioClip>& clip)
{
    // Without threads (a browser page) every clip decodes on its first use instead.
    if constexpr (!HasThreads)
        return;
    {
        const std::lock_guard lock(_mutex);
        _queue.push_back(clip);
        // Started on the first clip, so a run that plays nothing starts no thread.
        if (!_thread.joinable())
            _thread = std::thread([this] { Run(); });
    }
    _wake.notify_one();
}

void ClipDecoder::Run()
{
    // SDL keeps an error text per thread once one of its calls fails (a priority it may not set, say),
    // and frees it only for threads it made itself: this one hands its own back when it ends.
    struct ThreadStorage {
        ~ThreadStorage() { SDL_TLSCleanup(); }
    } storage;
    // Below the main thread: decoding ahead must not take the time of the frames it is meant to spare.
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
    for (;;) {
        std::shared_ptr<AudioClip> clip;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping)
                return;
            clip = _queue.front().lock();
            _queue.pop_front();
        }
        if (clip)
            clip->Decode();
    }
}

} // namespace engine
