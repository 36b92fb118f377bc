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
// that ends while listed is not taken out, its handle is swapped for one that does nothing. Each
// routine remembers its entry (the pointer a push returns), so that takes no search; whoever moves
// entries (a push that grows the storage, TakeAll appending, Sort, Merge) tells their routines.
//
// The start order is given by the caller as a key of each handle, read only where entries may be out
// of order; ended entries have none and are dropped there.
class RoutineQueue {
public:
    using Entry = std::coroutine_handle<>;

    // The inlined push of a routine waiting every frame: only while HasRoom(). A closed queue has no
    // room, so each push to it takes its owner's slower path, which can look at more first.
    bool HasRoom() const { return _end != _roomEnd; }
    Entry* PushInRoom(Entry frame)
    {
        *_end = frame;
        return _end++;
    }
    void Open()
    {
        _closed = false;
        Settle();
    }
    void Close()
    {
        _closed = true;
        Settle();
    }

    // Makes room for `count` more entries, open or closed. True when the listed entries moved.
    bool Reserve(std::size_t count)
    {
        if (static_cast<std::size_t>(_storageEnd - _end) >= count)
            return false;
        const std::size_t size = Size();
        _entries.resize(std::max({std::size_t{64}, _entries.size() * 2, size + count}));
        _end = _entries.data() + size;
        _storageEnd = _entries.data() + _entries.size();
        Settle();
        return size != 0;
    }
    // After Reserve, open or closed.
    Entry* Push(Entry frame)
    {
        assert(_end != _storageEnd && "RoutineQueue::Push without room reserved");
        *_end = frame;
        Entry* const entry = _end++;
        Settle();
        return entry;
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

    // Puts the entries in start order and drops ended ones. True when it moved entries: their
    // routines are listed elsewhere now. Never while routines are being pushed in the order they are
    // resumed, which a sort would hide.
    template <class StartOrder>
    bool Sort(StartOrder order)
    {
        const std::size_t runStart = std::exchange(_runStart, NoRun);
        if (_sorted && (runStart == NoRun || runStart == 0 || runStart >= Size() ||
                        (!IsEnded(_entries[runStart - 1]) && !IsEnded(_entries[runStart]) &&
                         order(_entries[runStart - 1]) < order(_entries[runStart]))))
            return false;
        _sorted = true;
        Entry* const listed = std::remove(Begin(), End(), Ended());
        const bool dropped = listed != _end;
        _end = listed;
        Settle();
        const auto byStart = [&order](Entry a, Entry b) { return order(a) < order(b); };
        if (std::is_sorted(Begin(), End(), byStart))
            return dropped;
        std::sort(Begin(), End(), byStart);
        return true;
    }

    // A routine that ended, listed at `entry` here or elsewhere: its entry, if here, resumes nothing.
    void Remove(Entry frame, Entry* entry)
    {
        if (Holds(entry) && *entry == frame)
            *entry = Ended();
    }

    // Appends another queue's routines and empties it. True when entries moved (see Sort).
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
            Settle();
        } else if (!other.Empty()) {
            _sorted = false;
            Reserve(other.Size());
            for (const Entry* entry = other.Begin(); entry != other.End(); ++entry)
                Push(*entry);
            moved = true;
        }
        other.Clear();
        return moved;
    }

    // The routines of both queues in start order; both are emptied. Entries move (see Sort).
    template <class StartOrder>
    void Merge(RoutineQueue& first, RoutineQueue& second, StartOrder order)
    {
        first.Sort(order);
        second.Sort(order);
        const std::size_t size = first.Size() + second.Size();
        if (_entries.size() < size)
            _entries.resize(size);
        _storageEnd = _entries.data() + _entries.size();
        _end = std::merge(first.Begin(), first.End(), second.Begin(), second.End(), _entries.data(),
                          [&order](Entry a, Entry b) { return order(a) < order(b); });
        _sorted = true;
        _runStart = NoRun;
        Settle();
        first.Clear();
        second.Clear();
    }

    void Clear()
    {
        _end = _entries.data();
        _sorted = true;
        _runStart = NoRun;
        Settle();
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
    // Where inline pushes stop.
    void Settle() { _roomEnd = _closed ? _end : _storageEnd; }

    // Its storage, of which [data, _end) is listed.
    std::vector<Entry> _entries;
    Entry* _end = nullptr;
    Entry* _storageEnd = nullptr;
    Entry* _roomEnd = nullptr;
    bool _closed = false;
    static constexpr std::size_t NoRun = static_cast<std::size_t>(-1);
    // In start order, unless a second run of entries, each in start order, begins at _runStart.
    bool _sorted = true;
    std::size_t _runStart = NoRun;
};

} // namespace engine
