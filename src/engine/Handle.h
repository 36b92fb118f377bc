#pragma once

#include <cassert>
#include <concepts>
#include <functional>

#include "engine/Object.h"

namespace engine {

// A typed, generational reference to an object of the world. It reads as none once its target is
// destroyed, and in any world but its own, so it can be kept across frames and routine waits; raw
// pointers cannot.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* object) : _id(object ? object->Id() : ObjectId{}) {}
    Handle(const T& object) : _id(object.Id()) {}
    template <class U>
        requires std::derived_from<U, T>
    Handle(Handle<U> other) : _id(other.Id())
    {
    }

    // Only for ids known to name a T (the reflection layer checks the type first).
    static Handle FromId(ObjectId id)
    {
        Handle handle;
        handle._id = id;
        return handle;
    }

    T* Get() const
    {
        ObjectTable* table = ObjectTable::Current();
        return table ? static_cast<T*>(table->Resolve(_id)) : nullptr;
    }
    T* operator->() const
    {
        T* object = Get();
        assert(object && "Handle dereferenced after its object was destroyed; test it (if (handle)) first");
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectId Id() const { return _id; }
    template <class U>
    friend bool operator==(Handle a, Handle<U> b)
    {
        return a.Id() == b.Id();
    }

private:
    ObjectId _id;
};

// A handle to the same object as another type, or none when the object is not of that type.
template <class T, class U>
Handle<T> HandleCast(Handle<U> handle)
{
    return Handle<T>(dynamic_cast<T*>(handle.Get()));
}

} // namespace engine

template <class T>
struct std::hash<engine::Handle<T>> {
    std::size_t operator()(engine::Handle<T> handle) const
    {
        return std::hash<std::uint64_t>()(handle.Id().Packed());
    }
};
