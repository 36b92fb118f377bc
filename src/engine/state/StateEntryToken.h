#pragma once

#include <memory>

namespace engine {

// A weak view of one entry of a state action's state, for a callback that may run after the call that
// set it up: a tween's completion, a controller's report, a routine's end. It reads as live while that
// entry lasts, and as expired for good once the state is left (even if it is entered again later) or
// the machine is destroyed. A callback checks it before it touches its action:
//   speech->PlaySpeech(name, WhileEntered([this] { Finish(); }));
// StateAction::EntryToken and StateAction::WhileEntered hand tokens out; a default token is expired.
class StateEntryToken {
public:
    StateEntryToken() = default;

    bool Live() const { return !_entry.expired(); }

private:
    friend class StateAction;
    explicit StateEntryToken(const std::shared_ptr<const int>& entry) : _entry(entry) {}

    std::weak_ptr<const int> _entry;
};

} // namespace engine
