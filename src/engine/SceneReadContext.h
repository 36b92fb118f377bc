#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ValueTemplate.h"

namespace engine {

class TypeInfo;

using Json = nlohmann::json;

// What the readers of one scene file share: the file's first error, the entities it declares and
// their ids, and the reading of values and references that every block of the file writes alike.
// Every Read/Check returns false after an error, which it records with the file and the JSON path.
class SceneReadContext {
public:
    // Declares an asset written in place of a reference, as if it stood in "assets": its entity
    // number, or -1 after an error.
    using InlineAssetReader = std::function<int(const Json& node, const std::string& path)>;
    using Each = std::function<bool(const Json& node, const std::string& path)>;

    SceneReadContext(std::string fileName, InlineAssetReader readInlineAsset);

    // [SECTION] Errors: only the first one is kept, since later ones may follow from it.
    // Always false, so a reader can return it.
    bool Error(const std::string& path, const std::string& message);
    // An error about the file as a whole, with no JSON path.
    void FileError(const std::string& message);
    const std::string& FirstError() const { return _error; }
    // A number as an error text writes it: "0.5", not "0.500000".
    static std::string ShortNumber(float value);

    // [SECTION] Shape
    bool ForEach(const Json& node, const std::string& path, const Each& each);
    bool CheckKeys(const Json& node, const std::string& path, std::span<const std::string_view> allowed);
    bool CheckKeys(const Json& node, const std::string& path, std::initializer_list<std::string_view> allowed);

    // [SECTION] Values. A key the node leaves out leaves `out` as it was.
    bool ReadString(const Json& node, const char* key, const std::string& path, std::string& out);
    bool ReadBool(const Json& node, const char* key, const std::string& path, bool& out);
    // A value of any kind but a reference or an array.
    bool ReadPlain(const Json& node, const std::string& path, const ValueKind& kind, Value& out);
    bool ReadValue(const Json& node, const std::string& path, const ValueKind& kind, ValueTemplate& out);
    // {"ref": "id"}, null, or (for an asset kind) an asset written in place.
    bool ReadReference(const Json& node, const std::string& path, const ValueKind& kind, ValueTemplate& out);
    // The node's "type": a registered type that is a `required` and can be created; null after an error.
    const TypeInfo* ReadType(const Json& node, const std::string& path, const TypeInfo& required);

    // [SECTION] Entities: numbered in file order, so references can point forwards. Each returns the
    // entity's number, or -1 after an error in the node's "id".
    int AddObject(const Json& node, const std::string& path);
    int AddComponent(const TypeInfo& type, int owner, const Json& node, const std::string& path);
    int AddAsset(const TypeInfo& type, const Json& node, const std::string& path);
    int EntityCount() const { return static_cast<int>(_entities.size()); }

private:
    // What an entity number stands for, for checking references before anything is built.
    struct EntityInfo {
        enum class Kind { Object, Component, Asset } kind;
        const TypeInfo* type = nullptr;
        int owner = -1;              // a component's object
        std::vector<int> components; // an object's components, in order
    };

    int NewEntity(EntityInfo info, const Json& node, const std::string& path);
    bool ReadInlineAsset(const Json& node, const std::string& path, const ValueKind& kind, ValueTemplate& out);
    // The entity a reference to `entity` stands for where `kind` is wanted; -1 when none fits.
    int Match(int entity, const ValueKind& kind) const;

    std::string _file;
    std::string _error;
    InlineAssetReader _readInlineAsset;
    std::vector<EntityInfo> _entities;
    std::map<std::string, int> _ids;
};

} // namespace engine
