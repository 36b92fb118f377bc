#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class TypeInfo;

// Names one slot of the object table. Index 0 is never used, so a zero id means none.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    explicit operator bool() const { return index != 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

// The base of everything the world owns and handles point at: scene objects, components, assets.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const;

    ObjectId Id() const { return _id; }
    // True from the moment Destroy was asked for; the memory stays until the frame's flush.
    bool IsDestroyed() const { return _destroyed; }

private:
    friend class ObjectTable;
    ObjectId _id;
    bool _destroyed = false;
};

// The table of live objects: owns them and resolves ids. A destroyed object stops resolving at once
// but is freed only by Flush, so pointers taken earlier in the frame stay valid until then.
class ObjectTable {
public:
    ObjectTable();
    ~ObjectTable();
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    // The table handles resolve through: the one of the world that was made last and still lives.
    static ObjectTable* Current() { return _current; }

    template <class T>
    T& Add(std::unique_ptr<T> object)
    {
        T& added = *object;
        Insert(std::move(object));
        return added;
    }
    // Inline: handles resolve in every loop over components, thousands of times a frame.
    Object* Resolve(ObjectId id) const
    {
        if (id.index == 0 || id.index >= _slots.size())
            return nullptr;
        const Slot& slot = _slots[id.index];
        if (slot.generation != id.generation || !slot.object || slot.object->_destroyed)
            return nullptr;
        return slot.object.get();
    }
    void MarkDestroyed(Object& object);
    // Frees every object marked destroyed since the last flush.
    void Flush();
    std::size_t LiveCount() const { return _liveCount; }

private:
    struct Slot {
        std::unique_ptr<Object> object;
        std::uint32_t generation = 1;
    };
    void Insert(std::unique_ptr<Object> object);

    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _freeSlots;
    std::vector<std::uint32_t> _doomed;
    std::size_t _liveCount = 0;
    ObjectTable* _previous = nullptr;
    static inline ObjectTable* _current = nullptr;
};

} // namespace engine
