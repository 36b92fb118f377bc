#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Listeners of one control event (a click, a value change), called in the order added.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // The id removes it again.
    int AddListener(Listener listener)
    {
        _listeners.emplace_back(_nextId, std::move(listener));
        return _nextId++;
    }
    void RemoveListener(int id) { std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; }); }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) const
    {
        // A copy, so a listener may add or remove listeners (or destroy the control) while it runs.
        const auto listeners = _listeners;
        for (const auto& [id, listener] : listeners)
            listener(args...);
    }

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 1;
};

} // namespace engine
