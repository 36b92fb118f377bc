#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Compat.h"

namespace engine {

// Suspended routines that resume one after another, in the order they were started, which is the
// order of their ids. A pass over one is nothing but resumes: a routine that ends while listed is not
// taken out, its handle is swapped for one that does nothing. Each routine remembers where it is
// listed (the index Push returns), so that takes no search.
class RoutineQueue {
public:
    struct Entry {
        std::coroutine_handle<> frame;
        std::uint64_t id = 0;
    };

    // Inline: a routine waiting every frame lists itself at every step. Keeps the start order while
    // the routines pushing are resumed in it; whoever resumes them otherwise calls MayBeOutOfOrder.
    std::size_t Push(std::coroutine_handle<> frame, std::uint64_t id)
    {
        if (_end == _storageEnd) [[unlikely]]
            Grow();
        *_end = Entry{frame, id};
        return static_cast<std::size_t>(_end++ - _entries.data());
    }

    // Routines pushed from now on may come before those listed or pushed earlier.
    void MayBeOutOfOrder() { _sorted = false; }
    // Routines pushed from now on come in start order, but maybe before those listed already.
    void NewRun()
    {
        if (Empty())
            return;
        if (_runStart == NoRun)
            _runStart = Size();
        else
            _sorted = false;
    }

    // True when it moved entries: their routines are listed elsewhere now. Never while routines are
    // being pushed in the order they are resumed, which a sort would hide.
    bool Sort()
    {
        const auto byId = [](const Entry& a, const Entry& b) { return a.id < b.id; };
        const std::size_t runStart = std::exchange(_runStart, NoRun);
        if (_sorted && (runStart == NoRun || runStart == 0 || runStart >= Size() ||
                        _entries[runStart - 1].id < _entries[runStart].id))
            return false;
        _sorted = true;
        if (std::is_sorted(Begin(), End(), byId))
            return false;
        std::sort(Begin(), End(), byId);
        return true;
    }

    // A routine that ended, listed at `index` here or elsewhere: its entry, if here, resumes nothing.
    void Remove(std::uint64_t id, std::size_t index)
    {
        if (index < Size() && _entries[index].id == id)
            _entries[index].frame = std::noop_coroutine();
    }

    // Appends another queue's routines and empties it. True when they moved (see Sort).
    bool TakeAll(RoutineQueue& other)
    {
        bool moved = false;
        if (Empty()) {
            // Swapping the storage keeps the entries where they are, so the pointers go with it.
            std::swap(_entries, other._entries);
            std::swap(_end, other._end);
            std::swap(_storageEnd, other._storageEnd);
            _sorted = other._sorted;
            _runStart = other._runStart;
        } else {
            _sorted = false;
            moved = !other.Empty();
            for (const Entry* entry = other.Begin(); entry != other.End(); ++entry)
                Push(entry->frame, entry->id);
        }
        other.Clear();
        return moved;
    }

    // The routines of both queues in start order; both are emptied. Entries move (see Sort).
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
        _runStart = NoRun;
        first.Clear();
        second.Clear();
    }

    void Clear()
    {
        _end = _entries.data();
        _sorted = true;
        _runStart = NoRun;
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
    static constexpr std::size_t NoRun = static_cast<std::size_t>(-1);
    // In start order, unless a second run of entries, each in start order, begins at _runStart.
    bool _sorted = true;
    std::size_t _runStart = NoRun;
};

} // namespace engine
