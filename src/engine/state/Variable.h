#pragma once

#include <string>

#include "engine/Value.h"

namespace engine {

// A named, typed variable of a state machine. Its kind is fixed when it is declared; writes of another
// kind are refused.
struct Variable {
    std::string name;
    Value value;

    // Writes a value the variable's kind accepts; false (and nothing written) for any other. A
    // subtype's reference is stored under the variable's own kind.
    bool Write(const Value& written)
    {
        if (!value.Kind().Accepts(written.Kind()))
            return false;
        value = written.Type() == ValueType::SceneObject || written.Type() == ValueType::Object
                    ? Value::Reference(value.Kind(), written.AsObjectId())
                    : written;
        return true;
    }
};

} // namespace engine
