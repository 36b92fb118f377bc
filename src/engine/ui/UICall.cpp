/*
 * Calls a method, chosen by name in data, on a referenced object, with at most one argument taken
 * from the field that matches the argument kind. TryInvoke resolves the target, builds the value
 * and lets FindOperation match it against the type's registered methods, turning a number or
 * string into an enumeration value where needed. Failures come back as text for the caller to
 * report. Describe names the call by the target's last known type, so it still reads well once the
 * target is gone.
 */
#include "engine/ui/UICall.h"

#include <vector>

#include "engine/SceneObject.h"

QUOR_ENUM(engine::UICallArgument, {"None", 0}, {"Bool", 1}, {"Int", 2}, {"Float", 3}, {"String", 4})

namespace engine {

QUOR_REGISTER(UICall)
{
    type.Field("target", &UICall::target)
        .Field("method", &UICall::method)
        .Field("argument", &UICall::argument)
        .Field("boolArgument", &UICall::boolArgument)
        .Field("intArgument", &UICall::intArgument)
        .Field("floatArgument", &UICall::floatArgument)
        .Field("stringArgument", &UICall::stringArgument);
}

namespace {

std::string Signature(const MethodInfo& method)
{
    std::string text = method.name + "(";
    for (std::size_t i = 0; i < method.parameters.size(); ++i)
        text += (i ? ", " : "") + method.parameters[i]->Name();
    return text + ")";
}

std::string EnumNames(const EnumInfo& type)
{
    std::string names;
    for (const auto& [name, number] : type.values)
        names += (names.empty() ? "" : ", ") + name;
    return names;
}

// The enumeration value an Int or String argument names for an operation whose one parameter is
// `type`; none, with `problem` set, when it names none of its values.
Value EnumArgument(const EnumInfo& type, const Value& argument, std::string& problem)
{
    // A number counts only if the enumeration has a value with it; otherwise it falls through to
    // the message below.
    if (argument.Type() == ValueType::Int && type.NameOf(argument.AsInt()))
        return Value::Enum(type, argument.AsInt());
    if (argument.Type() == ValueType::String)
        if (const int* number = type.Find(argument.AsString()))
            return Value::Enum(type, *number);
    // Callers pass only an Int or a String, so whatever is not an Int can be read as a string
    // here.
    const std::string shown =
        argument.Type() == ValueType::Int ? std::to_string(argument.AsInt()) : "\"" + argument.AsString() + "\"";
    problem = shown + " is no " + type.name + " (" + EnumNames(type) + ")";
    return Value();
}

// The operation to call and the argument to pass it: the one that takes the argument's kind, else one
// whose enumeration parameter the argument names. Null, with `problem` set, when there is none.
const MethodInfo* FindOperation(const TypeInfo& type, const std::string& name, Value& argument, std::string& problem)
{
    // Stays empty when there is no argument, which asks for a method without parameters.
    std::vector<const ValueKind*> kinds;
    if (!argument.IsNone())
        kinds.push_back(&argument.Kind());
    // Tried first, so an overload that takes the plain Int or String wins over one that takes an
    // enumeration.
    if (const MethodInfo* exact = type.FindMethod(name, kinds))
        return exact;
    const std::vector<const MethodInfo*> named = type.MethodsNamed(name);
    if (argument.Type() == ValueType::Int || argument.Type() == ValueType::String)
        for (const MethodInfo* method : named)
            if (method->parameters.size() == 1 && method->parameters[0]->type == ValueType::Enum) {
                Value converted = EnumArgument(*method->parameters[0]->enumType, argument, problem);
                if (!converted.IsNone()) {
                    // Replaced in the caller's variable, so the method receives the enumeration
                    // value and not the number or string from the data.
                    argument = std::move(converted);
                    return method;
                }
            }
    // An enumeration overload turned the argument down, and its message, which lists the valid
    // names, says more than the general ones below. This relies on the problem being empty on
    // entry.
    if (!problem.empty())
        return nullptr;
    if (named.empty()) {
        problem = type.Name() + " has no operation " + name + ", nor has any of its bases";
        if (type.IsA(SceneObject::StaticType()))
            problem += " (the reference names the object itself: give the component an id and reference that)";
        return nullptr;
    }
    std::string offered;
    for (const MethodInfo* method : named)
        offered += (offered.empty() ? "" : ", ") + Signature(*method);
    problem = type.Name() + " has no such operation (it has " + offered + ")";
    return nullptr;
}

} // namespace

void UICall::OnEnable()
{
    // Remembered while the target is alive, for messages written after it has died.
    if (const Object* object = target.Get())
        _targetTypeName = object->GetType().Name();
}

bool UICall::TryInvoke(std::string& problem)
{
    // FindOperation takes any text in here as a failed conversion, so a message left from an
    // earlier call must go.
    problem.clear();
    Object* object = target.Get();
    if (!object) {
        // An id that no longer leads to an object means the target existed once; no id means it
        // was never set.
        problem = target.Id() ? "the target is gone" : "no target (set \"target\" to the component's id)";
        return false;
    }
    // Refreshed on each call, as the target may have been set or changed since OnEnable.
    _targetTypeName = object->GetType().Name();
    Value value = ArgumentValue();
    // May convert the value in place, so the argument list is built only afterwards.
    const MethodInfo* operation = FindOperation(object->GetType(), method, value, problem);
    if (!operation)
        return false;
    std::vector<Value> arguments;
    if (!value.IsNone())
        arguments.push_back(std::move(value));
    // No member is read after this, which matters if the operation destroys the object holding
    // this call.
    operation->invoke(object, arguments);
    return true;
}

std::string UICall::Describe() const
{
    // For a target of type UIButton and method Click without an argument this gives
    // "UIButton.Click()", or just "Click()" if no target was ever resolved.
    return (_targetTypeName.empty() ? "" : _targetTypeName + ".") + method + "(" + ArgumentKindName() + ")";
}

Value UICall::ArgumentValue() const
{
    switch (argument) {
    case UICallArgument::None: return Value();
    case UICallArgument::Bool: return Value(boolArgument);
    case UICallArgument::Int: return Value(intArgument);
    case UICallArgument::Float: return Value(floatArgument);
    case UICallArgument::String: return Value(stringArgument);
    }
    // A kind outside the enumeration counts as no argument.
    return Value();
}

std::string UICall::ArgumentKindName() const
{
    const Value value = ArgumentValue();
    return value.IsNone() ? "" : value.Kind().Name();
}

} // namespace engine
