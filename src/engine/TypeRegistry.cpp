/*
 * Keeps the run-time descriptions of classes by name and answers questions about them by walking
 * from a class up its chain of bases. The walk starts at the class itself, so its own fields and
 * methods come before inherited ones of the same name. KindNamed turns a written name into a
 * shared ValueKind, asking the registry about class names. Descriptions and kinds keep their
 * addresses, so other code can hold pointers to them.
 */
#include "engine/TypeRegistry.h"

#include <cassert>
#include <deque>
#include <mutex>

#include "engine/Object.h"

namespace engine {

bool MethodInfo::Accepts(std::span<const ValueKind* const> argumentKinds) const
{
    // The count is compared first, as the loop below indexes both lists together.
    if (argumentKinds.size() != parameters.size())
        return false;
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (!parameters[i]->Accepts(*argumentKinds[i]))
            return false;
    return true;
}

bool TypeInfo::IsA(const TypeInfo& other) const
{
    for (const TypeInfo* type = this; type; type = type->_base)
        if (type == &other)
            return true;
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const
{
    for (const TypeInfo* type = this; type; type = type->_base)
        for (const FieldInfo& field : type->_fields)
            if (field.name == name)
                return &field;
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const
{
    // A setting declared again in a derived class is listed twice, the derived one first, which is
    // the one FindField returns.
    std::vector<const FieldInfo*> fields;
    for (const TypeInfo* type = this; type; type = type->_base)
        for (const FieldInfo& field : type->_fields)
            fields.push_back(&field);
    return fields;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name, std::span<const ValueKind* const> argumentKinds) const
{
    // The first fit wins, nearest class first and then in order of registration. Overloads are not
    // ranked by closeness, so that order decides between two that both accept the arguments.
    for (const MethodInfo* method : MethodsNamed(name))
        if (method->Accepts(argumentKinds))
            return method;
    return nullptr;
}

std::vector<const MethodInfo*> TypeInfo::MethodsNamed(std::string_view name) const
{
    std::vector<const MethodInfo*> methods;
    for (const TypeInfo* type = this; type; type = type->_base)
        for (const MethodInfo& method : type->_methods)
            if (method.name == name)
                methods.push_back(&method);
    return methods;
}

const ValueKind* TypeRegistry::KindNamed(std::string_view name)
{
    static std::mutex mutex;
    // Kinds made here are kept for the run, so values and other kinds may point at them.
    static std::deque<ValueKind> made;
    static const std::pair<std::string_view, const ValueKind*> plain[] = {
        {"bool", &ValueTraits<bool>::Kind()},         {"int", &ValueTraits<int>::Kind()},
        {"float", &ValueTraits<float>::Kind()},       {"string", &ValueTraits<std::string>::Kind()},
        {"Vector2", &ValueTraits<Vector2>::Kind()},   {"Vector3", &ValueTraits<Vector3>::Kind()},
        {"Color", &ValueTraits<Color>::Kind()},       {"Rect", &ValueTraits<Rect>::Kind()},
        {"Quaternion", &ValueTraits<Quaternion>::Kind()}, {"AnimationCurve", &ValueTraits<AnimationCurve>::Kind()},
    };
    for (const auto& [plainName, kind] : plain)
        if (plainName == name)
            return kind;

    ValueKind wanted;
    if (name.starts_with("Array<") && name.ends_with(">")) {
        wanted.type = ValueType::Array;
        // "Array<int>" has 10 characters: skipping the 6 of the prefix and dropping the last
        // leaves 3, "int". The recursion resolves nested arrays too.
        wanted.element = KindNamed(name.substr(6, name.size() - 7));
        if (!wanted.element)
            return nullptr;
    } else if (name == "SceneObject") {
        // Tested before the general class lookup below, which would give this name the kind Object
        // instead.
        wanted = ValueKind{ValueType::SceneObject, TypeRegistry::Instance().Find("SceneObject")};
    } else if (const EnumInfo* enumeration = FindEnum(name)) {
        wanted = ValueKind{ValueType::Enum, nullptr, enumeration};
    } else if (const TypeInfo* type = TypeRegistry::Instance().Find(name)) {
        wanted = ValueKind{ValueType::Object, type};
    } else {
        return nullptr;
    }
    // Locked only after the element is resolved, because the inner KindNamed call takes the same
    // non-recursive mutex. Search and insertion share the lock, so two threads cannot both add one
    // kind.
    const std::lock_guard lock(mutex);
    for (const ValueKind& kind : made)
        if (kind == wanted)
            return &kind;
    return &made.emplace_back(wanted);
}

TypeRegistry& TypeRegistry::Instance()
{
    // Built on first use, so classes can register during static initialization whatever order the
    // source files run in.
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const
{
    const auto found = _types.find(name);
    return found == _types.end() ? nullptr : found->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() const
{
    std::vector<const TypeInfo*> types;
    for (const auto& [name, type] : _types)
        types.push_back(type.get());
    return types;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info)
{
    assert(!_types.contains(info->Name()) && "two classes registered under one name; rename one of them");
    // The name is copied as the key before the description is moved in. The map holds a pointer to
    // it, so the returned reference stays valid as more classes are added.
    auto& slot = _types[info->Name()];
    slot = std::move(info);
    return *slot;
}

// The root of the hierarchy has no base and no settings of its own.
const TypeInfo& Object::StaticType()
{
    // Registered by hand because Declare needs a T::Base, which the root lacks. No factory is set,
    // so CanCreate is false.
    static const TypeInfo& info = [] () -> const TypeInfo& {
        return TypeRegistry::Instance().Add(std::make_unique<TypeInfo>("Object", nullptr));
    }();
    return info;
}

const TypeInfo& Object::GetType() const { return StaticType(); }

} // namespace engine
