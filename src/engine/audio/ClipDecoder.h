#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

class AudioClip;

// Decodes clips on a thread of its own, in the order they were asked for, so enabling a scene's sound
// groups costs the main thread no frame. A clip played before its turn streams if it can (Ogg Vorbis at
// its own pitch, see AudioManager); any other is decoded by that play instead (AudioClip::Decode does
// the work once, whoever asks first). Clips are held weakly: one nobody holds any more is skipped.
class ClipDecoder {
public:
    ClipDecoder() = default;
    // Waits for the clip being decoded, if any, and leaves the others.
    ~ClipDecoder();
    ClipDecoder(const ClipDecoder&) = delete;
    ClipDecoder& operator=(const ClipDecoder&) = delete;

    void Enqueue(const std::shared_ptr<AudioClip>& clip);

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::weak_ptr<AudioClip>> _queue;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace engine
