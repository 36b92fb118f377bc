#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Compat.h"

namespace engine {

// Suspended routines that resume one after another, in the order they were started. An entry is the
// bare handle, as in a loop over coroutines: a pass over the queue is nothing but resumes. A routine
// that ends or leaves while listed is not taken out, its handle is swapped for one that does nothing.
// Each routine remembers its entry (the pointer Push returns), so that takes no search; whoever moves
// entries (a Reserve that grows, TakeAll appending, Sort, Merge) tells their routines.
//
// The start order is given by the caller as a key of each handle, read only where entries are sorted
// or merged; ended entries have none and are dropped there.
class RoutineQueue {
public:
    using Entry = std::coroutine_handle<>;

    // Makes room for `count` more entries. True when the listed entries moved.
    bool Reserve(std::size_t count)
    {
        if (_entries.size() - Size() >= count)
            return false;
        const std::size_t size = Size();
        _entries.resize(std::max({std::size_t{64}, _entries.size() * 2, size + count}));
        _end = _entries.data() + size;
        return size != 0;
    }
    // After Reserve.
    Entry* Push(Entry frame)
    {
        assert(Size() < _entries.size() && "RoutineQueue::Push without room reserved");
        *_end = frame;
        return _end++;
    }

    // Puts the entries in start order and drops ended ones. True when entries moved: their routines
    // are listed elsewhere now.
    template <class StartOrder>
    bool Sort(StartOrder order)
    {
        Entry* const listed = std::remove(Begin(), End(), Ended());
        const bool dropped = listed != _end;
        _end = listed;
        _ended = 0;
        const auto byStart = [&order](Entry a, Entry b) { return order(a) < order(b); };
        if (std::is_sorted(Begin(), End(), byStart))
            return dropped;
        std::sort(Begin(), End(), byStart);
        return true;
    }

    // A routine that ended or left, listed at `entry` here or elsewhere: its entry, if here, resumes
    // nothing.
    void Remove(Entry frame, Entry* entry)
    {
        if (Holds(entry) && *entry == frame) {
            *entry = Ended();
            ++_ended;
        }
    }
    // Most of the entries resume nothing: worth a Sort.
    bool MostlyEnded() const { return _ended * 2 > Size(); }

    // Appends another queue's routines and empties it. True when entries moved (see Sort).
    bool TakeAll(RoutineQueue& other)
    {
        bool moved = false;
        if (Empty()) {
            // Swapping the storage keeps the entries where they are, so the pointers go with it.
            std::swap(_entries, other._entries);
            std::swap(_end, other._end);
            std::swap(_ended, other._ended);
        } else if (!other.Empty()) {
            Reserve(other.Size());
            for (const Entry* entry = other.Begin(); entry != other.End(); ++entry)
                Push(*entry);
            _ended += other._ended;
            moved = true;
        }
        other.Clear();
        return moved;
    }

    // The routines of both queues in start order, in place of this one's; both are emptied. Entries
    // move (see Sort).
    template <class StartOrder>
    void Merge(RoutineQueue& first, RoutineQueue& second, StartOrder order)
    {
        first.Sort(order);
        second.Sort(order);
        const std::size_t size = first.Size() + second.Size();
        if (_entries.size() < size)
            _entries.resize(size);
        _end = std::merge(first.Begin(), first.End(), second.Begin(), second.End(), _entries.data(),
                          [&order](Entry a, Entry b) { return order(a) < order(b); });
        _ended = 0;
        first.Clear();
        second.Clear();
    }

    void Clear()
    {
        _end = _entries.data();
        _ended = 0;
    }

    static bool IsEnded(Entry entry) { return entry == Ended(); }
    bool Empty() const { return _end == _entries.data(); }
    std::size_t Size() const { return static_cast<std::size_t>(_end - _entries.data()); }
    Entry* Begin() { return _entries.data(); }
    Entry* End() { return _end; }

private:
    static Entry Ended() { return std::noop_coroutine(); }
    bool Holds(const Entry* entry) const
    {
        // std::less orders pointers into different storage too.
        return !std::less<const Entry*>{}(entry, _entries.data()) && std::less<const Entry*>{}(entry, _end);
    }

    // Its storage, of which [data, _end) is listed.
    std::vector<Entry> _entries;
    Entry* _end = nullptr;
    std::size_t _ended = 0;
};

} // namespace engine
