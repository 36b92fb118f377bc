/*
 * Backs the dynamically typed Value: names its kinds, decides which kinds fit a parameter, and
 * keeps one program-wide table of enumerations by short name. That table fills during static
 * initialisation, when QUOR_ENUM's flags call RegisterEnum, and FindEnum reads it later. A Value
 * pairs a kind with variant data: the readers here look at the data alone, Accepts at kinds alone,
 * and equality at both.
 */
#include "engine/Value.h"

#include <map>

#include "engine/TypeRegistry.h"

namespace engine {

std::string detail::ShortTypeName(std::string_view qualified)
{
    const std::size_t colon = qualified.rfind("::");
    return std::string(colon == std::string_view::npos ? qualified : qualified.substr(colon + 2));
}

namespace {
// Built on first use, because RegisterEnum runs from static initialisers in other source files,
// whose order against this one is not fixed.
std::map<std::string, const EnumInfo*, std::less<>>& Enums()
{
    static std::map<std::string, const EnumInfo*, std::less<>> enums;
    return enums;
}
} // namespace

// The table keeps the address, so `info` has to outlive it. For a repeated short name the first
// entry stays, and the result is true either way.
bool detail::RegisterEnum(const EnumInfo& info)
{
    Enums().emplace(info.name, &info);
    return true;
}

const EnumInfo* FindEnum(std::string_view name)
{
    const auto found = Enums().find(name);
    return found == Enums().end() ? nullptr : found->second;
}

std::string ValueKind::Name() const
{
    switch (type) {
    case ValueType::None: return "any";
    case ValueType::Bool: return "bool";
    case ValueType::Int: return "int";
    case ValueType::Float: return "float";
    case ValueType::String: return "string";
    case ValueType::Vector2: return "Vector2";
    case ValueType::Vector3: return "Vector3";
    case ValueType::Color: return "Color";
    case ValueType::Rect: return "Rect";
    case ValueType::Quaternion: return "Quaternion";
    case ValueType::Curve: return "AnimationCurve";
    case ValueType::Enum: return enumType ? enumType->name : "enum";
    case ValueType::SceneObject:
    case ValueType::Object: return objectType ? objectType->Name() : "Object";
    case ValueType::Array: return "Array<" + (element ? element->Name() : std::string("any")) + ">";
    }
    return "any";
}

bool operator==(const ValueKind& a, const ValueKind& b)
{
    if (a.type != b.type || a.objectType != b.objectType || a.enumType != b.enumType)
        return false;
    // Elements compare by content, so two separately built Array<int> kinds are equal; a missing
    // element matches only another missing one.
    if (!a.element || !b.element)
        return a.element == b.element;
    return *a.element == *b.element;
}

bool ValueKind::Accepts(const ValueKind& from) const
{
    if (type == ValueType::None)
        return true;
    // Nothing widens here: a Float parameter refuses an Int, although AsFloat could read it.
    if (type != from.type)
        return false;
    switch (type) {
    case ValueType::Enum: return enumType == from.enumType;
    case ValueType::SceneObject:
    // An untyped reference parameter takes any reference of its ValueType, but a typed one refuses
    // a reference whose own type is unknown.
    case ValueType::Object: return !objectType || (from.objectType && from.objectType->IsA(*objectType));
    case ValueType::Array: return !element || (from.element && element->Accepts(*from.element));
    default: return true;
    }
}

const int* EnumInfo::Find(std::string_view valueName) const
{
    for (const auto& [name, number] : values)
        if (name == valueName)
            return &number;
    return nullptr;
}

const std::string* EnumInfo::NameOf(int value) const
{
    for (const auto& [name, number] : values)
        if (number == value)
            return &name;
    return nullptr;
}

Value Value::Enum(const EnumInfo& type, int number)
{
    Value value;
    value._kind = ValueKind{ValueType::Enum, nullptr, &type};
    value._data = number;
    return value;
}

Value Value::Reference(const ValueKind& kind, ObjectId id)
{
    Value value;
    value._kind = kind;
    value._data = id;
    return value;
}

Value Value::Array(const ValueKind& kind, std::vector<Value> elements)
{
    Value value;
    value._kind = kind;
    value._data = std::move(elements);
    return value;
}

// An enumeration also stores an int, so number 2 reads as 2.0. Data that is neither int nor float
// reads as 0.
float Value::AsFloat() const
{
    if (const int* number = std::get_if<int>(&_data))
        return static_cast<float>(*number);
    return Read<float>();
}

// The result is a reference, so a mismatch needs something that outlives the call: a shared static
// empty string. AsCurve and AsArray follow the same pattern.
const std::string& Value::AsString() const
{
    static const std::string empty;
    const std::string* text = std::get_if<std::string>(&_data);
    return text ? *text : empty;
}

const AnimationCurve& Value::AsCurve() const
{
    static const AnimationCurve empty;
    const AnimationCurve* curve = std::get_if<AnimationCurve>(&_data);
    return curve ? *curve : empty;
}

const std::vector<Value>& Value::AsArray() const
{
    static const std::vector<Value> empty;
    const std::vector<Value>* elements = std::get_if<std::vector<Value>>(&_data);
    return elements ? *elements : empty;
}

bool operator==(const Value& a, const Value& b) { return a._kind == b._kind && a._data == b._data; }

} // namespace engine
