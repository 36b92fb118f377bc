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

    // Inline: a routine waiting every frame lists itself at every step.
    void Push(std::coroutine_handle<> frame, std::uint64_t id)
    {
        if (_size == _entries.size()) [[unlikely]]
            Grow();
        _entries[_size++] = Entry{frame, id};
        _inOrder &= id > _lastId;
        _lastId = id;
    }

    // A routine started during a pass, or waiting since before the pass, can be listed ahead of one
    // started before it.
    void Sort()
    {
        if (_inOrder)
            return;
        std::sort(Begin(), End(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
        _inOrder = true;
        _lastId = End()[-1].id;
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
            _inOrder = other._inOrder;
            _lastId = other._lastId;
        } else {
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
        _lastId = _size > 0 ? End()[-1].id : 0;
        first.Clear();
        second.Clear();
    }

    void Clear()
    {
        _size = 0;
        _inOrder = true;
        _lastId = 0;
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
    bool _inOrder = true;
    std::uint64_t _lastId = 0;
};

} // namespace engine
