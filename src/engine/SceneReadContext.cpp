/*
 * Turns the parsed JSON nodes of a scene file into checked values and numbered entities, before
 * the objects they describe are built. Each object, component or asset gets an index into one
 * shared list, and its id, if it has one, goes into a map to that index. ReadValue walks a setting
 * by its kind: it goes down into arrays, resolves references through the map and list, and leaves
 * the rest to ReadPlain. A reference is looked up at once, so its target must have been added
 * before the setting is read. A failed check records an error and hands false, null or -1 up to
 * the caller.
 */
#include "engine/SceneReadContext.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/TypeRegistry.h"

namespace engine {

namespace {

// Up to 4 numbers; the ones left out keep the values `out` came with.
bool Numbers(const Json& node, std::size_t min, std::size_t max, std::array<float, 4>& out)
{
    // The upper bound also keeps the loop below inside `out`, so `max` must not exceed 4.
    if (!node.is_array() || node.size() < min || node.size() > max)
        return false;
    for (std::size_t i = 0; i < node.size(); ++i) {
        if (!node[i].is_number())
            return false;
        // Elements before a bad one are already written when this fails, so callers must drop the
        // array on false.
        out[i] = node[i].get<float>();
    }
    return true;
}

} // namespace

SceneReadContext::SceneReadContext(std::string fileName, InlineAssetReader readInlineAsset)
    : _file(std::move(fileName)), _readInlineAsset(std::move(readInlineAsset))
{
}

// [SECTION] Errors

bool SceneReadContext::Error(const std::string& path, const std::string& message)
{
    // With the file a.json, the path objects[0].tag and the message "expected a string", the text
    // becomes "a.json: objects[0].tag: expected a string".
    FileError(path + ": " + message);
    return false;
}

void SceneReadContext::FileError(const std::string& message)
{
    // The text doubles as the flag: empty means nothing has failed yet, and once set it is not
    // replaced.
    if (_error.empty())
        _error = _file + ": " + message;
}

std::string SceneReadContext::ShortNumber(float value)
{
    std::ostringstream text;
    // A stream's default format keeps six significant digits, so 0.25 stays 0.25 while 1234567
    // becomes 1.23457e+06.
    text << value;
    return text.str();
}

// [SECTION] Shape

bool SceneReadContext::ForEach(const Json& node, const std::string& path, const Each& each)
{
    if (!node.is_array())
        return Error(path, "expected an array");
    // Stops at the first element that `each` refuses and records nothing itself, so `each` has to
    // report its own error. The third element under the path "objects" gets "objects[2]".
    for (std::size_t i = 0; i < node.size(); ++i)
        if (!each(node[i], path + "[" + std::to_string(i) + "]"))
            return false;
    return true;
}

bool SceneReadContext::CheckKeys(const Json& node, const std::string& path, std::span<const std::string_view> allowed)
{
    for (const auto& [key, value] : node.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            return Error(path.empty() ? key : path + "." + key, "unknown key");
    return true;
}

bool SceneReadContext::CheckKeys(const Json& node, const std::string& path, std::initializer_list<std::string_view> allowed)
{
    // The span points into the list's own array, which lives until the caller's full expression
    // ends; the call has finished by then and keeps no view of it.
    return CheckKeys(node, path, std::span(allowed.begin(), allowed.size()));
}

// [SECTION] Values

bool SceneReadContext::ReadString(const Json& node, const char* key, const std::string& path, std::string& out)
{
    // This test must come first, because indexing a const node by a missing key is undefined in
    // nlohmann::json.
    if (!node.contains(key))
        return true;
    if (!node[key].is_string())
        return Error(path + "." + key, "expected a string");
    out = node[key].get<std::string>();
    return true;
}

bool SceneReadContext::ReadBool(const Json& node, const char* key, const std::string& path, bool& out)
{
    if (!node.contains(key))
        return true;
    if (!node[key].is_boolean())
        return Error(path + "." + key, "expected true or false");
    out = node[key].get<bool>();
    return true;
}

// `out` is assigned only after the whole node has passed its check, so an error leaves it as it
// came.
bool SceneReadContext::ReadPlain(const Json& node, const std::string& path, const ValueKind& kind, Value& out)
{
    switch (kind.type) {
    case ValueType::None: return Error(path, "this setting cannot be written in a scene file");
    case ValueType::Bool:
        if (!node.is_boolean())
            return Error(path, "expected true or false");
        out = Value(node.get<bool>());
        return true;
    case ValueType::Int:
        // The parser keeps 3.0 as a floating-point number, so it is refused here, while a Float
        // setting takes both 3 and 3.0.
        if (!node.is_number_integer())
            return Error(path, "expected an integer");
        out = Value(node.get<int>());
        return true;
    case ValueType::Float:
        if (!node.is_number())
            return Error(path, "expected a number");
        out = Value(node.get<float>());
        return true;
    case ValueType::String:
        if (!node.is_string())
            return Error(path, "expected a string");
        out = Value(node.get<std::string>());
        return true;
    case ValueType::Vector2: {
        std::array<float, 4> n{};
        if (!Numbers(node, 2, 2, n))
            return Error(path, "expected an array of 2 numbers");
        out = Value(Vector2{n[0], n[1]});
        return true;
    }
    case ValueType::Vector3: {
        std::array<float, 4> n{};
        // With two numbers z keeps its zero: [4, 5] gives (4, 5, 0).
        if (!Numbers(node, 2, 3, n))
            return Error(path, "expected an array of 2 or 3 numbers");
        out = Value(Vector3{n[0], n[1], n[2]});
        return true;
    }
    case ValueType::Color: {
        // Alpha starts at 1, so [1, 0, 0] gives an opaque red, and the default also passes the
        // range test over all four entries. The test is negated so that a NaN fails it too.
        std::array<float, 4> n{1.0f, 1.0f, 1.0f, 1.0f};
        if (!Numbers(node, 3, 4, n) || std::any_of(n.begin(), n.end(), [](float c) { return !(c >= 0.0f && c <= 1.0f); }))
            return Error(path, "expected an array of 3 or 4 numbers from 0 to 1");
        out = Value(Color{n[0], n[1], n[2], n[3]});
        return true;
    }
    case ValueType::Rect: {
        std::array<float, 4> n{};
        if (!Numbers(node, 4, 4, n))
            return Error(path, "expected an array of 4 numbers: x, y, width, height");
        out = Value(Rect{n[0], n[1], n[2], n[3]});
        return true;
    }
    case ValueType::Quaternion: {
        std::array<float, 4> n{};
        // A lone number is the short form, an angle about z; the four-number form is stored as
        // written, without normalizing.
        if (node.is_number()) {
            out = Value(Quaternion::AngleZ(node.get<float>()));
            return true;
        }
        if (!Numbers(node, 4, 4, n))
            return Error(path, "expected an angle about z in degrees, or an array of 4 numbers x, y, z, w");
        out = Value(Quaternion{n[0], n[1], n[2], n[3]});
        return true;
    }
    case ValueType::Enum: {
        const EnumInfo& type = *kind.enumType;
        if (node.is_number_integer()) {
            out = Value::Enum(type, node.get<int>());
            return true;
        }
        // A string that names no value falls through to the error below, which lists the names
        // that would have been accepted.
        if (node.is_string())
            if (const int* number = type.Find(node.get<std::string>())) {
                out = Value::Enum(type, *number);
                return true;
            }
        std::string names;
        for (const auto& [name, number] : type.values)
            names += (names.empty() ? "" : ", ") + name;
        return Error(path, "expected a " + type.name + " (" + names + ") or its number");
    }
    default: return Error(path, "expected a " + kind.Name());
    }
}

bool SceneReadContext::ReadValue(const Json& node, const std::string& path, const ValueKind& kind, ValueTemplate& out)
{
    // Only the address is kept, so `kind` has to outlive the template.
    out.kind = &kind;
    if (kind.type == ValueType::Array) {
        out.isArray = true;
        if (!node.is_array())
            return Error(path, "expected an array of " + kind.element->Name());
        for (std::size_t i = 0; i < node.size(); ++i) {
            // Each element is added first and then filled in place by the recursive call. Nothing
            // is cleared beforehand, so `out` should come in with no elements.
            out.elements.emplace_back();
            if (!ReadValue(node[i], path + "[" + std::to_string(i) + "]", *kind.element, out.elements.back()))
                return false;
        }
        return true;
    }
    if (kind.type == ValueType::SceneObject || kind.type == ValueType::Object)
        return ReadReference(node, path, kind, out);
    return ReadPlain(node, path, kind, out.plain);
}

// A reference to an object where a component is wanted takes the object's first component of that
// type; one to a component where an object is wanted takes its object.
bool SceneReadContext::ReadReference(const Json& node, const std::string& path, const ValueKind& kind, ValueTemplate& out)
{
    // Set before any check, so that null is already complete as an empty reference of the right
    // kind.
    out.plain = Value::Reference(kind, ObjectId{});
    if (node.is_null())
        return true;
    // "type" marks an asset written in place and is tested before the strict form below, which
    // allows "ref" as the one and only key.
    if (node.is_object() && node.contains("type") && kind.type == ValueType::Object)
        return ReadInlineAsset(node, path, kind, out);
    if (!node.is_object() || node.size() != 1 || !node.contains("ref") || !node["ref"].is_string())
        return Error(path, "expected {\"ref\": \"<id>\"} or null");
    const std::string id = node["ref"].get<std::string>();
    const auto found = _ids.find(id);
    if (found == _ids.end())
        return Error(path, "no object, component or asset has the id \"" + id + "\"");
    const int target = Match(found->second, kind);
    if (target < 0)
        return Error(path, "\"" + id + "\" is no " + kind.Name());
    // Holds an entity number and not an object; `plain` stays the empty reference set above.
    out.reference = target;
    return true;
}

// An asset that only this setting uses, owned by the scene.
bool SceneReadContext::ReadInlineAsset(const Json& node, const std::string& path, const ValueKind& kind, ValueTemplate& out)
{
    // The callback may add entities and so move the list's storage, which is why the entity is
    // looked up only afterwards.
    const int asset = _readInlineAsset(node, path);
    if (asset < 0)
        return false;
    const TypeInfo& type = *_entities[asset].type;
    if (!type.IsA(*kind.objectType))
        return Error(path + ".type", "a " + type.Name() + " is no " + kind.Name());
    out.reference = asset;
    return true;
}

const TypeInfo* SceneReadContext::ReadType(const Json& node, const std::string& path, const TypeInfo& required)
{
    if (!node.contains("type") || !node["type"].is_string()) {
        Error(path + ".type", "expected the name of a registered " + required.Name() + " type");
        return nullptr;
    }
    const std::string name = node["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Instance().Find(name);
    // The null test must stay first, since the other two use the pointer. A type that is unknown,
    // of the wrong base or not creatable gets the same message.
    if (!type || !type->IsA(required) || !type->CanCreate()) {
        Error(path + ".type", "unknown " + required.Name() + " type \"" + name + "\"");
        return nullptr;
    }
    return type;
}

// [SECTION] Entities

int SceneReadContext::AddObject(const Json& node, const std::string& path)
{
    // An object's `type` stays null, so code that reads an entity's type must check its kind
    // first.
    return NewEntity({.kind = EntityInfo::Kind::Object, .components = {}}, node, path);
}

int SceneReadContext::AddComponent(const TypeInfo& type, int owner, const Json& node, const std::string& path)
{
    const int component =
        NewEntity({.kind = EntityInfo::Kind::Component, .type = &type, .owner = owner, .components = {}}, node, path);
    // `owner` must be the number of an object already added. It is indexed after NewEntity because
    // that call can reallocate the list; a component with a bad id is left out of its owner's
    // list.
    if (component >= 0)
        _entities[owner].components.push_back(component);
    return component;
}

int SceneReadContext::AddAsset(const TypeInfo& type, const Json& node, const std::string& path)
{
    return NewEntity({.kind = EntityInfo::Kind::Asset, .type = &type, .components = {}}, node, path);
}

int SceneReadContext::NewEntity(EntityInfo info, const Json& node, const std::string& path)
{
    // The size before the push is the new index, so the first entity is 0. The entity stays in the
    // list even when its id is refused below.
    const int number = static_cast<int>(_entities.size());
    _entities.push_back(std::move(info));
    if (node.contains("id")) {
        if (!node["id"].is_string() || node["id"].get<std::string>().empty()) {
            Error(path + ".id", "expected a non-empty string");
            return -1;
        }
        const std::string id = node["id"].get<std::string>();
        // emplace leaves an existing entry alone, so the first holder keeps the id. Objects,
        // components and assets share this one map, so an id must be unique across all three.
        if (!_ids.emplace(id, number).second) {
            Error(path + ".id", "the id \"" + id + "\" is used twice in this file");
            return -1;
        }
    }
    return number;
}

// `objectType` is read only after SceneObject has been ruled out.
int SceneReadContext::Match(int entity, const ValueKind& kind) const
{
    const EntityInfo& info = _entities[entity];
    const bool wantsObject = kind.type == ValueType::SceneObject;
    switch (info.kind) {
    case EntityInfo::Kind::Object:
        // A setting of the base type Object takes the scene object itself, without searching its
        // components.
        if (wantsObject || kind.objectType == &Object::StaticType())
            return entity;
        // If object 0 owns components 1 and 2 and only 2 has the wanted type, a reference to 0
        // resolves to 2. With several matches the earliest added wins.
        for (int component : info.components)
            if (_entities[component].type->IsA(*kind.objectType))
                return component;
        return -1;
    case EntityInfo::Kind::Component:
        if (wantsObject)
            return info.owner;
        return info.type->IsA(*kind.objectType) ? entity : -1;
    case EntityInfo::Kind::Asset: return !wantsObject && info.type->IsA(*kind.objectType) ? entity : -1;
    }
    return -1;
}

} // namespace engine
