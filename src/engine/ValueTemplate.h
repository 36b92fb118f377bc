#pragma once

#include <span>
#include <vector>

#include "engine/Object.h"
#include "engine/Value.h"

namespace engine {

// A value read from a scene file before anything is built. A reference is the number of the file's
// entity it points at, resolved to that entity's object once the scene is built.
struct ValueTemplate {
    Value plain;
    const ValueKind* kind = nullptr;
    int reference = -1; // entity number, for a reference that is not null
    bool isArray = false;
    std::vector<ValueTemplate> elements;

    // `ids` holds the object made for each entity number of the file.
    Value Resolve(std::span<const ObjectId> ids) const
    {
        if (isArray) {
            std::vector<Value> resolved;
            for (const ValueTemplate& element : elements)
                resolved.push_back(element.Resolve(ids));
            return Value::Array(*kind, std::move(resolved));
        }
        if (reference >= 0)
            return Value::Reference(*kind, ids[reference]);
        return plain;
    }
};

} // namespace engine
