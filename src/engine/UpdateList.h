#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Handle.h"

namespace engine {

class Component;

// One of the world's per-frame call lists (Update, LateUpdate or FixedUpdate): its components in the
// order they were attached. A component with nothing to do leaves it and comes back at its own place,
// so the calls keep the order they would have had if it had stayed.
class UpdateList {
public:
    // `order` is larger than every order already listed: components attached later come later.
    void Append(Handle<Component> component, std::uint64_t order) { _entries.push_back({component, order}); }
    // Back at its place by order. During a pass, a component placed after the one being called is
    // called in this same pass, as it would have been had it never left.
    void Insert(Handle<Component> component, std::uint64_t order);

    // One pass over the entries listed when it begins (and those put back after the cursor).
    // `visit(Component*)` gets null for a destroyed component and returns false for one that leaves;
    // after the pass, the entries that left and for which `stillLeaves(Component*)` holds are removed.
    template <class Visit, class StillLeaves>
    void Run(Visit visit, StillLeaves stillLeaves)
    {
        assert(!_running && "an update list's pass began inside its own pass");
        bool left = false;
        _running = true;
        _end = _entries.size();
        for (_next = 0; _next < _end;) {
            Entry& entry = _entries[_next++];
            // Flagged before the call: the call may put components back, which moves the entries.
            if (!visit(entry.component.Get()))
                entry.leaving = left = true;
        }
        _running = false;
        if (!left)
            return;
        // A component that left and came back in the same pass stays.
        std::size_t kept = 0;
        for (Entry& entry : _entries) {
            if (entry.leaving && stillLeaves(entry.component.Get()))
                continue;
            entry.leaving = false;
            _entries[kept++] = entry;
        }
        _entries.resize(kept);
    }

private:
    struct Entry {
        Handle<Component> component;
        std::uint64_t order = 0;
        bool leaving = false;
    };
    std::vector<Entry> _entries;
    // During a pass: the next entry to visit, and one past the last.
    std::size_t _next = 0;
    std::size_t _end = 0;
    bool _running = false;
};

} // namespace engine
