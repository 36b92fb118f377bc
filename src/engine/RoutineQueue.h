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
        if (_end == _storageEnd) [[unlikely]]
            Grow();
        *_end++ = Entry{frame, id};
        _sorted &= id > _lastId;
        _lastId = id;
    }

    // A routine started during a pass, or resumed outside the loop of one, can be listed ahead of one
    // started before it.
    void Sort()
    {
        if (_sorted)
            return;
        std::sort(Begin(), End(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
        _sorted = true;
        _lastId = _end[-1].id;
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
        if (Empty()) {
            // Swapping the storage keeps the entries where they are, so the pointers go with it.
            std::swap(_entries, other._entries);
            std::swap(_end, other._end);
            std::swap(_storageEnd, other._storageEnd);
            _sorted = other._sorted;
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
        const std::size_t size = first.Size() + second.Size();
        if (_entries.size() < size)
            _entries.resize(size);
        _storageEnd = _entries.data() + _entries.size();
        _end = std::merge(first.Begin(), first.End(), second.Begin(), second.End(), _entries.data(),
                          [](const Entry& a, const Entry& b) { return a.id < b.id; });
        _sorted = true;
        _lastId = Empty() ? 0 : _end[-1].id;
        first.Clear();
        second.Clear();
    }

    void Clear()
    {
        _end = _entries.data();
        _sorted = true;
        _lastId = 0;
    }

    bool Empty() const { return _end == _entries.data(); }
    std::size_t Size() const { return static_cast<std::size_t>(_end - _entries.data()); }
    Entry* Begin() { return _entries.data(); }
    Entry* End() { return _end; }

private:
    // Out of line, so the inlined Push keeps to the few registers a step has free.
    [[gnu::noinline]] void Grow()
    {
        const std::size_t size = Size();
        _entries.resize(std::max<std::size_t>(64, _entries.size() * 2));
        _end = _entries.data() + size;
        _storageEnd = _entries.data() + _entries.size();
    }

    // Its storage, of which [data, _end) is listed.
    std::vector<Entry> _entries;
    Entry* _end = nullptr;
    Entry* _storageEnd = nullptr;
    // Whether the entries are in start order, and the id pushed last.
    bool _sorted = true;
    std::uint64_t _lastId = 0;
};

} // namespace engine
