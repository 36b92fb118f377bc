#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class TypeInfo;
class SceneObject;
struct EnumInfo;

// The kinds of value that settings, operation parameters and state-machine variables hold.
enum class ValueType { None, Bool, Int, Float, String, Vector2, Vector3, Color, Rect, Quaternion, Curve, Enum, SceneObject, Object, Array };

// A value's full type: the kind, plus the object type, enumeration or element kind it is about.
struct ValueKind {
    ValueType type = ValueType::None;
    const TypeInfo* objectType = nullptr; // SceneObject and Object
    const EnumInfo* enumType = nullptr;   // Enum
    const ValueKind* element = nullptr;   // Array

    // The type's name as authors read it: "float", "Vector2", "Hotspot", "Constraint", "Array<int>".
    std::string Name() const;
    // Whether a value of kind `from` can be handed to a parameter of this kind, as is or as a subtype.
    bool Accepts(const ValueKind& from) const;
    friend bool operator==(const ValueKind& a, const ValueKind& b);
};

// A named enumeration, so scene files and the method-call table can speak of its values by name.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;

    const int* Find(std::string_view valueName) const;
    const std::string* NameOf(int value) const;
};

class Value {
public:
    Value() = default;
    Value(bool v) : _kind{ValueType::Bool}, _data(v) {}
    Value(int v) : _kind{ValueType::Int}, _data(v) {}
    Value(float v) : _kind{ValueType::Float}, _data(v) {}
    Value(std::string v) : _kind{ValueType::String}, _data(std::move(v)) {}
    Value(const char* v) : Value(std::string(v)) {}
    Value(Vector2 v) : _kind{ValueType::Vector2}, _data(v) {}
    Value(Vector3 v) : _kind{ValueType::Vector3}, _data(v) {}
    Value(Color v) : _kind{ValueType::Color}, _data(v) {}
    Value(Rect v) : _kind{ValueType::Rect}, _data(v) {}
    Value(Quaternion v) : _kind{ValueType::Quaternion}, _data(v) {}
    Value(AnimationCurve v) : _kind{ValueType::Curve}, _data(std::move(v)) {}
    static Value Enum(const EnumInfo& type, int number);
    // An object reference; `kind` says whether it is a scene object or which object type it holds.
    static Value Reference(const ValueKind& kind, ObjectId id);
    static Value Array(const ValueKind& kind, std::vector<Value> elements);

    const ValueKind& Kind() const { return _kind; }
    ValueType Type() const { return _kind.type; }
    bool IsNone() const { return _kind.type == ValueType::None; }

    bool AsBool() const { return Read<bool>(); }
    // Enumerations read as their numbers.
    int AsInt() const { return Read<int>(); }
    // Ints widen to floats.
    float AsFloat() const;
    const std::string& AsString() const;
    Vector2 AsVector2() const { return Read<Vector2>(); }
    Vector3 AsVector3() const { return Read<Vector3>(); }
    Color AsColor() const { return Read<Color>(); }
    Rect AsRect() const { return Read<Rect>(); }
    Quaternion AsQuaternion() const { return Read<Quaternion>(); }
    const AnimationCurve& AsCurve() const;
    ObjectId AsObjectId() const { return Read<ObjectId>(); }
    const std::vector<Value>& AsArray() const;

    friend bool operator==(const Value& a, const Value& b);

private:
    template <class T>
    T Read() const
    {
        const T* value = std::get_if<T>(&_data);
        return value ? *value : T{};
    }

    ValueKind _kind;
    std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3, Color, Rect, Quaternion, AnimationCurve, ObjectId,
                 std::vector<Value>>
        _data;
};

// The registered description of an enumeration; QUOR_ENUM defines it.
template <class E>
const EnumInfo& EnumInfoOf();

namespace detail {
// "Quor::Framework::Constraint" -> "Constraint"
std::string ShortTypeName(std::string_view qualified);
bool RegisterEnum(const EnumInfo& info);

// The values of a table of entries with `name` and `value`, as EnumInfo holds them.
template <class Table>
std::vector<std::pair<std::string, int>> EnumValues(const Table& table)
{
    std::vector<std::pair<std::string, int>> values;
    values.reserve(std::size(table));
    for (const auto& entry : table)
        values.emplace_back(std::string(entry.name), static_cast<int>(entry.value));
    return values;
}
} // namespace detail

// A registered enumeration by its short name, or null.
const EnumInfo* FindEnum(std::string_view name);

// Declares an enumeration's names, once, in a source file at global scope:
//   QUOR_ENUM(Quor::Framework::Constraint, {"None", 0}, {"X_Locked", 1}, {"Y_Locked", 2})
#define QUOR_ENUM(E, ...)                                                                                    \
    template <>                                                                                              \
    const ::engine::EnumInfo& ::engine::EnumInfoOf<E>()                                                     \
    {                                                                                                        \
        static const ::engine::EnumInfo info{::engine::detail::ShortTypeName(#E), {__VA_ARGS__}};           \
        return info;                                                                                         \
    }                                                                                                        \
    [[maybe_unused]] static const bool QUOR_ENUM_REGISTERED(__LINE__) =                                      \
        ::engine::detail::RegisterEnum(::engine::EnumInfoOf<E>());
// The same from a table of {name, value} entries that code outside the engine also reads:
//   QUOR_ENUM_TABLE(Quor::Framework::Speaker, Quor::Framework::SpeakerNames)
#define QUOR_ENUM_TABLE(E, TABLE)                                                                            \
    template <>                                                                                              \
    const ::engine::EnumInfo& ::engine::EnumInfoOf<E>()                                                     \
    {                                                                                                        \
        static const ::engine::EnumInfo info{::engine::detail::ShortTypeName(#E),                            \
                                             ::engine::detail::EnumValues(TABLE)};                           \
        return info;                                                                                         \
    }                                                                                                        \
    [[maybe_unused]] static const bool QUOR_ENUM_REGISTERED(__LINE__) =                                      \
        ::engine::detail::RegisterEnum(::engine::EnumInfoOf<E>());
#define QUOR_ENUM_REGISTERED(line) QUOR_ENUM_REGISTERED_AT(line)
#define QUOR_ENUM_REGISTERED_AT(line) quorEnumRegistered##line

template <class T>
struct ValueTraits;

template <class T>
concept Reflectable = requires { ValueTraits<std::remove_cvref_t<T>>::Kind(); };

namespace detail {
template <ValueType type>
const ValueKind& PlainKind()
{
    static const ValueKind kind{type};
    return kind;
}
} // namespace detail

#define QUOR_PLAIN_VALUE(T, TYPE, READ)                                                                      \
    template <>                                                                                              \
    struct ValueTraits<T> {                                                                                  \
        static const ValueKind& Kind() { return detail::PlainKind<ValueType::TYPE>(); }                      \
        static Value To(const T& v) { return Value(v); }                                                     \
        static T From(const Value& v) { return v.READ(); }                                                   \
    };
QUOR_PLAIN_VALUE(bool, Bool, AsBool)
QUOR_PLAIN_VALUE(int, Int, AsInt)
QUOR_PLAIN_VALUE(float, Float, AsFloat)
QUOR_PLAIN_VALUE(std::string, String, AsString)
QUOR_PLAIN_VALUE(Vector2, Vector2, AsVector2)
QUOR_PLAIN_VALUE(Vector3, Vector3, AsVector3)
QUOR_PLAIN_VALUE(Color, Color, AsColor)
QUOR_PLAIN_VALUE(Rect, Rect, AsRect)
QUOR_PLAIN_VALUE(Quaternion, Quaternion, AsQuaternion)
QUOR_PLAIN_VALUE(AnimationCurve, Curve, AsCurve)
#undef QUOR_PLAIN_VALUE

// A Value parameter takes any value as it is.
template <>
struct ValueTraits<Value> {
    static const ValueKind& Kind() { return detail::PlainKind<ValueType::None>(); }
    static Value To(const Value& v) { return v; }
    static Value From(const Value& v) { return v; }
};

template <class E>
    requires std::is_enum_v<E>
struct ValueTraits<E> {
    static const ValueKind& Kind()
    {
        static const ValueKind kind{ValueType::Enum, nullptr, &EnumInfoOf<E>()};
        return kind;
    }
    static Value To(E v) { return Value::Enum(EnumInfoOf<E>(), static_cast<int>(v)); }
    static E From(const Value& v) { return static_cast<E>(v.AsInt()); }
};

template <class T>
struct ValueTraits<Handle<T>> {
    static const ValueKind& Kind()
    {
        static const ValueKind kind{std::is_same_v<T, SceneObject> ? ValueType::SceneObject : ValueType::Object,
                                    &T::StaticType()};
        return kind;
    }
    static Value To(Handle<T> v) { return Value::Reference(Kind(), v.Id()); }
    // The reference's type was checked when the value was made, so the id names a T or nothing.
    static Handle<T> From(const Value& v) { return HandleCast<T>(Handle<Object>::FromId(v.AsObjectId())); }
};

// An operation's parameter or result that points at an object: a reference value, null for none. The
// pointer lives only for the call, as a stale handle reads as none.
template <class T>
    requires std::is_class_v<T>
struct ValueTraits<T*> {
    using Pointee = std::remove_const_t<T>;
    static const ValueKind& Kind() { return ValueTraits<Handle<Pointee>>::Kind(); }
    static Value To(T* v) { return ValueTraits<Handle<Pointee>>::To(Handle<Pointee>(v)); }
    static T* From(const Value& v) { return ValueTraits<Handle<Pointee>>::From(v).Get(); }
};

template <class T>
struct ValueTraits<std::vector<T>> {
    static const ValueKind& Kind()
    {
        static const ValueKind kind{ValueType::Array, nullptr, nullptr, &ValueTraits<T>::Kind()};
        return kind;
    }
    static Value To(const std::vector<T>& v)
    {
        std::vector<Value> elements;
        elements.reserve(v.size());
        for (const T& element : v)
            elements.push_back(ValueTraits<T>::To(element));
        return Value::Array(Kind(), std::move(elements));
    }
    static std::vector<T> From(const Value& v)
    {
        std::vector<T> result;
        for (const Value& element : v.AsArray())
            result.push_back(ValueTraits<T>::From(element));
        return result;
    }
};

template <class T>
Value ToValue(const T& v)
{
    return ValueTraits<T>::To(v);
}

template <class T>
T FromValue(const Value& v)
{
    return ValueTraits<T>::From(v);
}

} // namespace engine
