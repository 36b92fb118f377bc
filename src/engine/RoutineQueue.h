#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Compat.h"

namespace engine {

// Suspended routines that resume one after another, in the order they were started, which is the
// order of their ids. A pass over one is nothing but resumes: a routine that ends while listed is not
// taken out, its handle is swapped for one that does nothing.
class RoutineQueue {
public:
    struct Entry {
        std::coroutine_handle<> frame;
        std::uint64_t id = 0;
    };

    // Inline: a routine waiting every frame lists itself at every step. Keeps the start order only
    // while the routines pushing are resumed in it; whoever resumes them otherwise calls MayBeOutOfOrder.
    void Push(std::coroutine_handle<> frame, std::uint64_t id)
    {
        if (_size == _entries.size()) [[unlikely]]
            Grow();
        _entries[_size++] = Entry{frame, id};
    }

    // Routines pushed from now on may come before those listed or pushed earlier.
    void MayBeOutOfOrder() { _sorted = false; }

    void Sort()
    {
        if (_sorted)
            return;
        const auto byId = [](const Entry& a, const Entry& b) { return a.id < b.id; };
        if (!std::is_sorted(Begin(), End(), byId))
            std::sort(Begin(), End(), byId);
        _sorted = true;
    }

    // A routine that ended: its entry, if it has one, resumes nothing.
    void Remove(std::uint64_t id)
    {
        Sort();
        Entry* const found = std::lower_bound(Begin(), End(), id,
                                              [](const Entry& entry, std::uint64_t wanted) { return entry.id < wanted; });
        if (found != End() && found->id == id)
            found->frame = std::noop_coroutine();
    }

    // Appends another queue's routines and empties it.
    void TakeAll(RoutineQueue& other)
    {
        if (_size == 0) {
            std::swap(_entries, other._entries);
            std::swap(_size, other._size);
            _sorted = other._sorted;
        } else {
            MayBeOutOfOrder();
            for (const Entry* entry = other.Begin(); entry != other.End(); ++entry)
                Push(entry->frame, entry->id);
        }
        other.Clear();
    }

    // The routines of both queues in start order; both are emptied.
    void Merge(RoutineQueue& first, RoutineQueue& second)
    {
        first.Sort();
        second.Sort();
        Clear();
        if (_entries.size() < first._size + second._size)
            _entries.resize(first._size + second._size);
        std::merge(first.Begin(), first.End(), second.Begin(), second.End(), Begin(),
                   [](const Entry& a, const Entry& b) { return a.id < b.id; });
        _size = first._size + second._size;
        _sorted = true;
        first.Clear();
        second.Clear();
    }

    void Clear()
    {
        _size = 0;
        _sorted = true;
    }

    bool Empty() const { return _size == 0; }
    std::size_t Size() const { return _size; }
    Entry* Begin() { return _entries.data(); }
    Entry* End() { return _entries.data() + _size; }

private:
    // Out of line, so the inlined Push keeps to the few registers a step has free.
    [[gnu::noinline]] void Grow() { _entries.resize(std::max<std::size_t>(64, _entries.size() * 2)); }

    // Its storage: the first _size entries are listed.
    std::vector<Entry> _entries;
    std::size_t _size = 0;
    // Known to be in start order.
    bool _sorted = true;
};

} // namespace engine
