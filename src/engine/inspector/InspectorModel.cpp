/*
 * Turns setting values into the text the inspector shows, and writes an edited value back into an
 * object's field. ValueText formats each kind, going through the small helpers for numbers, number
 * lists and object references. EditSetting looks the field up by name in the object's registered
 * type, and IsLiveEditable decides which kinds it accepts. Nothing is kept between calls.
 */
#include "engine/inspector/InspectorModel.h"

#include <cstdio>

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"

namespace engine {
namespace {

std::string Number(float value)
{
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 0.5 gives "0.5" and 2 gives "2".
    // The longest result fits easily in 32 characters.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string Numbers(std::initializer_list<float> values)
{
    std::string text = "(";
    for (const float value : values) {
        // The text starts as "(", so a size above 1 means a number is already in it: {1, 0.5}
        // becomes "(1, 0.5)".
        if (text.size() > 1)
            text += ", ";
        text += Number(value);
    }
    return text + ")";
}

std::string ReferenceText(ObjectId id)
{
    const ObjectTable* table = ObjectTable::Current();
    // Without a current table, or when the id resolves to nothing, the reference reads "none".
    const Object* object = table ? table->Resolve(id) : nullptr;
    if (!object)
        return "none";
    if (const auto* sceneObject = dynamic_cast<const SceneObject*>(object))
        return sceneObject->Name();
    if (const auto* component = dynamic_cast<const Component*>(object))
        return component->GetSceneObject().Name() + " (" + component->GetType().Name() + ")";
    return object->GetType().Name();
}

} // namespace

bool IsLiveEditable(const ValueKind& kind)
{
    // EditValue in the overlay has a widget for these same kinds. A kind added here alone would
    // still be drawn there as a read-only label.
    switch (kind.type) {
    case ValueType::Bool:
    case ValueType::Int:
    case ValueType::Float:
    case ValueType::String: return true;
    default: return false;
    }
}

std::string ValueText(const Value& value)
{
    switch (value.Type()) {
    case ValueType::None: return "none";
    case ValueType::Bool: return value.AsBool() ? "true" : "false";
    case ValueType::Int: return std::to_string(value.AsInt());
    case ValueType::Float: return Number(value.AsFloat());
    case ValueType::String: return value.AsString();
    case ValueType::Vector2: {
        const Vector2 v = value.AsVector2();
        return Numbers({v.x, v.y});
    }
    case ValueType::Vector3: {
        const Vector3 v = value.AsVector3();
        return Numbers({v.x, v.y, v.z});
    }
    case ValueType::Color: {
        const Color c = value.AsColor();
        return "rgba" + Numbers({c.r, c.g, c.b, c.a});
    }
    case ValueType::Rect: {
        const Rect r = value.AsRect();
        return Numbers({r.x, r.y, r.width, r.height});
    }
    case ValueType::Quaternion: {
        const Quaternion q = value.AsQuaternion();
        return Numbers({q.x, q.y, q.z, q.w});
    }
    case ValueType::Enum: {
        // A number without a name, or a kind without its enum type, is shown as the plain number.
        const std::string* name = value.Kind().enumType ? value.Kind().enumType->NameOf(value.AsInt()) : nullptr;
        return name ? *name : std::to_string(value.AsInt());
    }
    case ValueType::SceneObject:
    case ValueType::Object: return ReferenceText(value.AsObjectId());
    case ValueType::Array: return "[" + std::to_string(value.AsArray().size()) + " items]";
    }
    return "none";
}

bool EditSetting(Object& object, std::string_view name, const Value& value)
{
    // An unknown name, a field without a kind or a kind that is not editable returns false, with
    // nothing written.
    const FieldInfo* field = object.GetType().FindField(name);
    if (!field || !field->kind || !IsLiveEditable(*field->kind))
        return false;
    const ValueType wanted = field->kind->type;
    if (value.Type() == wanted) {
        field->set(object, value);
        return true;
    }
    // An Int is accepted for a Float setting. The reverse is refused, so a Float never loses its
    // fraction in an Int setting.
    if (wanted == ValueType::Float && value.Type() == ValueType::Int) {
        field->set(object, Value(value.AsFloat()));
        return true;
    }
    return false;
}

} // namespace engine
