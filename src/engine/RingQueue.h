#pragma once

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// A first-in, first-out queue in one circular block. Taking from the front and adding at the back
// reuse the block's elements, so a queue that stays within the largest size it ever had allocates
// nothing (a std::deque frees and allocates a block as its elements pass through). An element taken
// off stays in its slot until the slot is reused; EmplaceBack hands that slot out, so assigning its
// fields in place reuses what they hold (a string's buffer). Spelled like the standard containers so
// it iterates and indexes as they do.
template <class T>
class RingQueue {
public:
    class const_iterator {
    public:
        const_iterator(const RingQueue* queue, std::size_t index) : _queue(queue), _index(index) {}
        const T& operator*() const { return (*_queue)[_index]; }
        const T* operator->() const { return &(*_queue)[_index]; }
        const_iterator& operator++()
        {
            ++_index;
            return *this;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        const RingQueue* _queue;
        std::size_t _index;
    };

    bool empty() const { return _size == 0; }
    std::size_t size() const { return _size; }
    T& operator[](std::size_t i) { return _slots[Slot(i)]; }
    const T& operator[](std::size_t i) const { return _slots[Slot(i)]; }
    T& front() { return (*this)[0]; }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[_size - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, _size}; }

    // The new last element: a reused slot still holding an earlier element; assign all of it.
    T& EmplaceBack()
    {
        if (_size == _slots.size())
            Grow();
        ++_size;
        return _slots[Slot(_size - 1)];
    }
    void push_back(T value) { EmplaceBack() = std::move(value); }
    void push_front(T value)
    {
        if (_size == _slots.size())
            Grow();
        _head = (_head + _slots.size() - 1) % _slots.size();
        ++_size;
        _slots[_head] = std::move(value);
    }
    void pop_front()
    {
        assert(_size > 0 && "pop_front on an empty RingQueue");
        _head = (_head + 1) % _slots.size();
        --_size;
    }
    // Room for `count` elements without another allocation.
    void reserve(std::size_t count)
    {
        while (_slots.size() < count)
            Grow();
    }

private:
    std::size_t Slot(std::size_t i) const
    {
        assert(i < _size && "RingQueue index out of range");
        return (_head + i) % _slots.size();
    }
    void Grow()
    {
        std::vector<T> slots(_slots.empty() ? 8 : _slots.size() * 2);
        for (std::size_t i = 0; i < _size; ++i)
            slots[i] = std::move(_slots[(_head + i) % _slots.size()]);
        _slots = std::move(slots);
        _head = 0;
    }

    std::vector<T> _slots;
    std::size_t _head = 0;
    std::size_t _size = 0;
};

} // namespace engine
