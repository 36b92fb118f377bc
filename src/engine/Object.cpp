#include "engine/Object.h"

#include <atomic>
#include <cassert>

#include "engine/TypeRegistry.h"

namespace engine {
namespace {

// Unique among the tables of a run until it wraps after 65,535 of them; 0 stays for none.
std::uint16_t NextSerial()
{
    static std::atomic<std::uint16_t> last{0};
    std::uint16_t serial;
    do
        serial = ++last;
    while (serial == 0);
    return serial;
}

} // namespace

ObjectTable::ObjectTable() : _slots(1), _serial(NextSerial()), _previous(_current) { _current = this; }

ObjectTable::~ObjectTable()
{
    // Objects may resolve handles while they are torn down, so free them while this table is current.
    for (Slot& slot : _slots)
        slot.object.reset();
    _current = _previous;
}

void ObjectTable::Insert(std::unique_ptr<Object> object)
{
    std::uint32_t index;
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.push_back(Slot{nullptr, ObjectId{index, 1, _serial}});
    }
    Slot& slot = _slots[index];
    object->_id = slot.id;
    slot.object = std::move(object);
    ++_liveCount;
}

void ObjectTable::MarkDestroyed(Object& object)
{
    assert(Resolve(object._id) == &object && "MarkDestroyed on an object this table does not hold");
    object._destroyed = true;
    _doomed.push_back(object._id.index);
    --_liveCount;
}

void ObjectTable::Flush()
{
    // Destructors may destroy more objects; keep going until none is left.
    while (!_doomed.empty()) {
        std::vector<std::uint32_t> doomed;
        doomed.swap(_doomed);
        for (std::uint32_t index : doomed) {
            Slot& slot = _slots[index];
            slot.object.reset();
            slot.id.generation = slot.id.generation == UINT16_MAX ? 1 : slot.id.generation + 1;
            _freeSlots.push_back(index);
        }
    }
}

} // namespace engine
