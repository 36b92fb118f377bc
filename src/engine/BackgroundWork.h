#pragma once

#include <functional>
#include <memory>

namespace engine {

// Work on a thread of its own that SDL started. SDL keeps state per thread (the text of the last
// error, which a decode that fails sets) and frees it only for threads it started, so work that calls
// SDL off the main thread runs on one of these. Waited for when it goes.
class BackgroundWork {
public:
    BackgroundWork();
    // Starts `work` now; where no thread can be started, it runs here and now instead.
    explicit BackgroundWork(std::function<void()> work);
    ~BackgroundWork();
    BackgroundWork(BackgroundWork&& other) noexcept;
    BackgroundWork& operator=(BackgroundWork&& other) noexcept;

    // Whether there is work, running or done, that nobody has waited for yet.
    bool Valid() const { return _running != nullptr; }
    // Whether the work has returned.
    bool Done() const;
    // Returns once the work has returned and its thread has ended; then no longer Valid.
    void Wait();

private:
    struct Running;
    std::unique_ptr<Running> _running;
};

} // namespace engine
