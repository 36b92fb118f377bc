#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace engine {

class TypeInfo;
struct FieldInfo;
struct ValueKind;

// The JSON Schema (draft-07) of scene files, made from the type registry and the block formats, so an
// editor checks and completes a scene file as it is typed. It describes the shape the scene reader
// accepts; what only the reader can know (ids that exist, variables a machine declares) stays its job.
class SceneSchema {
public:
    // The whole schema document.
    static nlohmann::json Generate();

    // For the schemas of blocks: a node of any creatable registered type derived from `base`, with
    // the keys its kind of node has (a component's, an asset's or a state action's).
    nlohmann::json NodeOf(const TypeInfo& base);
    // A value of `kind` as a setting writes it.
    nlohmann::json ValueOf(const ValueKind& kind);

private:
    SceneSchema() = default;

    nlohmann::json Setting(const TypeInfo& type, const FieldInfo& field);
    nlohmann::json Bindable(const ValueKind& kind, bool acceptsOwner);
    nlohmann::json NodeSchema(const TypeInfo& type);
    nlohmann::json AnyNodeSchema(const TypeInfo& base);
    nlohmann::json ObjectSchema();
    nlohmann::json PlacementSchema();
    // Builds every definition asked for, including those the definitions ask for in turn.
    void Complete();

    std::map<std::string, nlohmann::json> _definitions;
    std::set<std::string> _wanted;
};

} // namespace engine
