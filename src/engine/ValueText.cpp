/*
 * Turns a Value into short text by switching on its kind, with arrays handled by recursion and
 * references by looking up the object their id names. References are read at the moment of the
 * call, so the same Value can print differently once its object is renamed or destroyed.
 */
#include "engine/ValueText.h"

#include <sstream>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace engine {

namespace {

// Default stream formatting keeps six significant digits and drops trailing zeros: 3.0f gives "3",
// 1234567.0f gives "1.23457e+06".
std::string Number(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string Numbers(std::initializer_list<float> values)
{
    std::string text = "(";
    // A size above 1 means something already follows the bracket, so the separator is due: {1, 2}
    // grows as "(", "(1", "(1, 2". ValueText's array case uses the same test.
    for (const float value : values)
        text += (text.size() > 1 ? ", " : "") + Number(value);
    return text + ")";
}

std::string ReferenceText(const Value& value)
{
    const ObjectId id = value.AsObjectId();
    // A zero id was never pointed at anything, which is told apart from an id whose object is
    // gone.
    if (!id)
        return "none";
    const Object* object = Handle<Object>::FromId(id).Get();
    // With the object gone, its actual type is too, so the name comes from the value's declared
    // kind and may be a base type.
    if (!object)
        return "a destroyed " + value.Kind().Name();
    if (const auto* sceneObject = dynamic_cast<const SceneObject*>(object))
        return "'" + sceneObject->Name() + "'";
    if (const auto* component = dynamic_cast<const Component*>(object))
        return component->GetType().Name() + " on '" + component->Name() + "'";
    if (const auto* asset = dynamic_cast<const Asset*>(object))
        return asset->GetType().Name() + (asset->Name().empty() ? std::string() : " '" + asset->Name() + "'");
    return object->GetType().Name();
}

} // namespace

std::string ValueText(const Value& value)
{
    switch (value.Type()) {
    case ValueType::None: return "none";
    case ValueType::Bool: return value.AsBool() ? "true" : "false";
    case ValueType::Int: return std::to_string(value.AsInt());
    case ValueType::Float: return Number(value.AsFloat());
    case ValueType::String: return "\"" + value.AsString() + "\"";
    case ValueType::Vector2: return Numbers({value.AsVector2().x, value.AsVector2().y});
    case ValueType::Vector3: return Numbers({value.AsVector3().x, value.AsVector3().y, value.AsVector3().z});
    case ValueType::Color: {
        const Color color = value.AsColor();
        return "RGBA" + Numbers({color.r, color.g, color.b, color.a});
    }
    case ValueType::Rect: {
        const Rect rect = value.AsRect();
        return "Rect" + Numbers({rect.x, rect.y, rect.width, rect.height});
    }
    case ValueType::Curve: return "AnimationCurve(" + std::to_string(value.AsCurve().Keys().size()) + " keys)";
    case ValueType::Quaternion: {
        const Quaternion rotation = value.AsQuaternion();
        return Numbers({rotation.x, rotation.y, rotation.z, rotation.w});
    }
    // A number without a name, or a kind without its enumeration, falls back to the bare number,
    // such as "7".
    case ValueType::Enum: {
        const std::string* name = value.Kind().enumType ? value.Kind().enumType->NameOf(value.AsInt()) : nullptr;
        return name ? *name : std::to_string(value.AsInt());
    }
    case ValueType::SceneObject:
    case ValueType::Object: return ReferenceText(value);
    case ValueType::Array: {
        std::string text = "[";
        for (const Value& element : value.AsArray())
            text += (text.size() > 1 ? ", " : "") + ValueText(element);
        return text + "]";
    }
    }
    return "none";
}

} // namespace engine
