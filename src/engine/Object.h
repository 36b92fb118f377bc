#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Compat.h"

namespace engine {

class TypeInfo;

// Names one slot of one object table. The serial tells the tables apart, so an id kept past its world
// names nothing in the next one. Index 0 is never used and serials start at one, so a zero id means none.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint16_t generation = 0;
    std::uint16_t serial = 0;

    explicit operator bool() const { return index != 0; }
    // One number for hashing and ordering; the index leads, so ids of one table order by slot.
    std::uint64_t Packed() const
    {
        return (std::uint64_t(index) << 32) | (std::uint64_t(generation) << 16) | serial;
    }
    // In one compare of the whole: handles are compared in every loop over components.
    friend bool operator==(ObjectId a, ObjectId b)
    {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    }
};
static_assert(sizeof(ObjectId) == 8 && std::has_unique_object_representations_v<ObjectId>,
              "ids compare as one 64-bit word, so their fields fill it without padding");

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
    // Inline: handles resolve in every loop over components, thousands of times a frame. One compare
    // with the slot's id turns away stale ids (generation) and those of other tables (serial).
    Object* Resolve(ObjectId id) const
    {
        if (id.index >= _slots.size())
            return nullptr;
        const Slot& slot = _slots[id.index];
        if (slot.id != id || !slot.object || slot.object->_destroyed)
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
        // The id of the object here, or of the next one. Its generation is never 0, so a holder keyed by
        // index can mark a slot it has not seen with 0; it wraps from 65,535 to 1, as Box2D's revisions
        // do, so only a handle kept over that many reuses of its slot could name a newcomer. Slot 0
        // stays empty and keeps the none id.
        ObjectId id;
    };
    void Insert(std::unique_ptr<Object> object);

    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _freeSlots;
    std::vector<std::uint32_t> _doomed;
    std::size_t _liveCount = 0;
    std::uint16_t _serial;
    ObjectTable* _previous = nullptr;
    static inline ObjectTable* _current = nullptr;
};

} // namespace engine
