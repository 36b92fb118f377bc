#include "engine/SceneSchema.h"

#include <algorithm>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/DataNames.h"
#include "engine/SceneBlockRegistry.h"
#include "engine/TypeRegistry.h"

namespace engine {

namespace {

using Json = nlohmann::json;

constexpr const char* NodePrefix = "node:";
constexpr const char* AnyPrefix = "any:";

Json Ref(const std::string& definition) { return {{"$ref", "#/definitions/" + definition}}; }

Json Numbers(int least, int most)
{
    return {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", least}, {"maxItems", most}};
}

Json ArrayOf(Json items) { return {{"type", "array"}, {"items", std::move(items)}}; }

// A setting that declares its kind beside its value (a method call's parameters and result):
// {"type": T, "value": V}, {"type": T, "var": name}, or null; the reader checks the value against T.
Json Typed()
{
    const Json declared = {{"type", "object"},
                           {"required", {"type"}},
                           {"properties", {{"type", {{"type", "string"}}},
                                           {"value", Json::object()},
                                           {"var", {{"type", "string"}, {"description", "a variable of the machine"}}}}},
                           {"additionalProperties", false}};
    return {{"anyOf", {{{"type", "null"}}, declared}}};
}

Json Closed(Json properties)
{
    return {{"type", "object"}, {"properties", std::move(properties)}, {"additionalProperties", false}};
}

// Every registered type derived from `base` that a scene file can create, by name.
std::vector<const TypeInfo*> CreatableTypes(const TypeInfo& base)
{
    std::vector<const TypeInfo*> types;
    for (const TypeInfo* type : TypeRegistry::Instance().All())
        if (type->IsA(base) && type->CanCreate())
            types.push_back(type);
    std::sort(types.begin(), types.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->Name() < b->Name(); });
    return types;
}

std::string DataNameDescription(DataName names)
{
    switch (names) {
    case DataName::Image: return "an image of the data folder (.png when the name has no extension)";
    case DataName::Sound: return "a sound file of the data folder";
    case DataName::Font: return "a font of the data folder (.ttf or .otf, also in fonts/) or of the system's DejaVu";
    case DataName::Video: return "a video file of the data folder";
    case DataName::TextKey: return "a key of the string table, Localization.csv";
    }
    return {};
}

} // namespace

Json SceneSchema::Generate()
{
    SceneSchema schema;
    const Json scene = {
        {"type", "object"},
        {"required", {"objects"}},
        {"properties",
         {{"objects", ArrayOf(Ref("object"))}, {"assets", ArrayOf(schema.NodeOf(Asset::StaticType()))}}},
        {"additionalProperties", false},
    };
    const Json templateFile = {
        {"type", "object"}, {"required", {"object"}}, {"properties", {{"object", Ref("object")}}}, {"additionalProperties", false}};
    // One schema for both kinds of file: a template holds the one object it places.
    Json root = {
        {"$schema", "http://json-schema.org/draft-07/schema#"},
        {"title", "Quor scene or template file"},
        {"if", {{"type", "object"}, {"required", {"object"}}}},
        {"then", templateFile},
        {"else", scene},
    };
    // Where a scene object stands, a placement of a template may stand instead.
    schema._definitions["object"] = {
        {"if", {{"type", "object"}, {"required", {"template"}}}}, {"then", Ref("placement")}, {"else", Ref("sceneObject")}};
    schema._definitions["sceneObject"] = schema.ObjectSchema();
    schema._definitions["placement"] = schema.PlacementSchema();
    schema._definitions["reference"] = {
        {"type", "object"},
        {"required", {"ref"}},
        {"properties", {{"ref", {{"type", "string"}, {"description", "the id of an object, component or asset"}}}}},
        {"additionalProperties", false}};
    schema.Complete();
    root["definitions"] = schema._definitions;
    return root;
}

Json SceneSchema::NodeOf(const TypeInfo& base)
{
    _wanted.insert(AnyPrefix + base.Name());
    return Ref(AnyPrefix + base.Name());
}

Json SceneSchema::ValueOf(const ValueKind& kind)
{
    switch (kind.type) {
    case ValueType::None: return false; // such a setting cannot be written in a scene file
    case ValueType::Bool: return {{"type", "boolean"}};
    case ValueType::Int: return {{"type", "integer"}};
    case ValueType::Float: return {{"type", "number"}};
    case ValueType::String: return {{"type", "string"}};
    case ValueType::Vector2: return Numbers(2, 2);
    case ValueType::Vector3: return Numbers(2, 3);
    case ValueType::Color: {
        Json color = Numbers(3, 4);
        color["items"] = {{"type", "number"}, {"minimum", 0}, {"maximum", 1}};
        return color;
    }
    case ValueType::Rect: return Numbers(4, 4);
    case ValueType::Curve: return ArrayOf({{"anyOf", {Numbers(2, 2), Numbers(4, 4)}}}); // keys in time order
    case ValueType::Quaternion:
        return {{"anyOf", {{{"type", "number"}, {"description", "an angle about z in degrees"}}, Numbers(4, 4)}}};
    case ValueType::Enum: {
        Json names = Json::array();
        for (const auto& [name, number] : kind.enumType->values)
            names.push_back(name);
        return {{"anyOf", {{{"enum", names}}, {{"type", "integer"}}}}};
    }
    case ValueType::SceneObject:
    case ValueType::Object: {
        Json choices = {{{"type", "null"}}, Ref("reference")};
        // An asset may be written in place of a reference to it.
        if (kind.type == ValueType::Object && kind.objectType->IsA(Asset::StaticType()))
            choices.push_back(NodeOf(*kind.objectType));
        return {{"anyOf", choices}};
    }
    case ValueType::Array: return ArrayOf(ValueOf(*kind.element));
    }
    return true;
}

// A state action's setting: a constant, a variable of its machine, none, or its machine's owner.
Json SceneSchema::Bindable(const ValueKind& kind, bool acceptsOwner)
{
    Json choices = {ValueOf(kind),
                    {{"type", "null"}},
                    {{"type", "object"},
                     {"required", {"var"}},
                     {"properties", {{"var", {{"type", "string"}, {"description", "a variable of the machine"}}}}},
                     {"additionalProperties", false}}};
    if (acceptsOwner)
        choices.push_back({{"const", "owner"}});
    return {{"anyOf", choices}};
}

Json SceneSchema::Setting(const TypeInfo& type, const FieldInfo& field)
{
    Json schema;
    if (field.bindableList) {
        const ValueKind& entry = *field.kind->element;
        schema = ArrayOf(entry.type == ValueType::None ? Typed() : Bindable(entry, false));
    } else if (field.bindable && field.kind->type == ValueType::None) {
        schema = Typed();
    } else if (field.bindable) {
        // A throwaway instance answers what the setting accepts, as it does for the reader.
        const std::unique_ptr<Object> sample = type.Create();
        schema = Bindable(*field.kind, sample && field.bindable(*sample).AcceptsOwner());
    } else {
        schema = ValueOf(*field.kind);
    }
    if (const DataName* names = DataNames::Find(type, field.name); names && schema.is_object())
        schema["description"] = DataNameDescription(*names);
    return schema;
}

Json SceneSchema::NodeSchema(const TypeInfo& type)
{
    Json settings = Json::object();
    for (const FieldInfo* field : type.AllFields())
        if (!settings.contains(field->name)) // a type's own setting hides its base's of the same name
            settings[field->name] = Setting(type, *field);
    Json properties = {{"type", {{"const", type.Name()}}}, {"settings", Closed(settings)}};
    const bool isComponent = type.IsA(Component::StaticType());
    const bool isAsset = type.IsA(Asset::StaticType());
    if (isComponent || isAsset)
        properties["id"] = {{"type", "string"}};
    if (isComponent)
        properties["enabled"] = {{"type", "boolean"}};
    if (isAsset)
        properties["name"] = {{"type", "string"}};
    if (isComponent || isAsset)
        for (const SceneBlockFormat& format :
             isComponent ? SceneBlockRegistry::ComponentFormats() : SceneBlockRegistry::AssetFormats()) {
            if (!type.IsA(*format.type))
                continue;
            const Json block = format.schema ? format.schema(*this) : Json::object();
            for (const SceneBlockFormat::Key& key : format.keys) {
                const std::string name(key.name);
                properties[name] = block.contains(name) ? block[name] : Json::object();
            }
        }
    Json node = Closed(properties);
    node["required"] = {"type"};
    return node;
}

// One of the creatable types derived from `base`, told apart by "type"; each then allows only its own
// settings, so an editor offers them once the type is written.
Json SceneSchema::AnyNodeSchema(const TypeInfo& base)
{
    Json names = Json::array();
    Json cases = Json::array();
    for (const TypeInfo* type : CreatableTypes(base)) {
        names.push_back(type->Name());
        _wanted.insert(NodePrefix + type->Name());
        cases.push_back({{"if", {{"properties", {{"type", {{"const", type->Name()}}}}}, {"required", {"type"}}}},
                         {"then", Ref(NodePrefix + type->Name())}});
    }
    return {{"type", "object"},
            {"required", {"type"}},
            {"properties", {{"type", {{"enum", names}, {"description", "a registered " + base.Name() + " type"}}}}},
            {"allOf", cases}};
}

Json SceneSchema::ObjectSchema()
{
    Json properties = {
        {"id", {{"type", "string"}}},
        {"name", {{"type", "string"}}},
        {"tag", {{"type", "string"}}},
        {"layer", {{"type", "integer"}, {"minimum", 0}, {"maximum", 31}}},
        {"active", {{"type", "boolean"}}},
        {"position", ValueOf(ValueTraits<Vector3>::Kind())},
        {"rotation", ValueOf(ValueTraits<Quaternion>::Kind())},
        {"scale", ValueOf(ValueTraits<Vector3>::Kind())},
        {"survivesLoads", {{"type", "boolean"}}},
        {"components", ArrayOf(NodeOf(Component::StaticType()))},
        {"children", ArrayOf(Ref("object"))},
    };
    return Closed(properties);
}

// The placement's own object keys replace the template's; its overrides replace settings of the
// template's components by their ids, checked against the component's type by the reader.
Json SceneSchema::PlacementSchema()
{
    Json properties = ObjectSchema()["properties"];
    properties.erase("components");
    properties.erase("children");
    properties["template"] = {{"type", "string"},
                              {"description", "a template file of the data folder, such as \"templates/PauseMenu.json\""}};
    properties["overrides"] = {{"type", "object"},
                               {"additionalProperties", {{"type", "object"}}},
                               {"description", "the ids of the template's components and the settings they override"}};
    Json placement = Closed(properties);
    placement["required"] = {"template"};
    return placement;
}

void SceneSchema::Complete()
{
    for (;;) {
        const auto next = std::find_if(_wanted.begin(), _wanted.end(),
                                       [&](const std::string& name) { return !_definitions.contains(name); });
        if (next == _wanted.end())
            return;
        const std::string name = *next;
        const bool any = name.starts_with(AnyPrefix);
        const TypeInfo* type =
            TypeRegistry::Instance().Find(std::string_view(name).substr(any ? std::string_view(AnyPrefix).size()
                                                                             : std::string_view(NodePrefix).size()));
        // Placed first, so a definition that asks for itself is not built twice.
        _definitions[name] = Json::object();
        _definitions[name] = any ? AnyNodeSchema(*type) : NodeSchema(*type);
    }
}

} // namespace engine
