/*
 * Lets the inspector change a registered setting by name, going through the field's own setter
 * once the name, the field's kind and the value's type have been checked.
 */
#include "engine/overlay/DevOverlayModel.h"

#include "engine/Object.h"
#include "engine/TypeRegistry.h"

namespace engine {

bool IsLiveEditable(const ValueKind& kind)
{
    switch (kind.type) {
    case ValueType::Bool:
    case ValueType::Int:
    case ValueType::Float:
    case ValueType::String: return true;
    default: return false;
    }
}

bool EditSetting(Object& object, std::string_view name, const Value& value)
{
    const FieldInfo* field = object.GetType().FindField(name);
    if (!field || !field->kind || !IsLiveEditable(*field->kind))
        return false;
    const ValueType wanted = field->kind->type;
    if (value.Type() == wanted) {
        field->set(object, value);
        return true;
    }
    // Int 3 is stored in a Float field as 3.0, while a Float offered to an Int field is refused.
    if (wanted == ValueType::Float && value.Type() == ValueType::Int) {
        field->set(object, Value(value.AsFloat()));
        return true;
    }
    return false;
}

} // namespace engine
