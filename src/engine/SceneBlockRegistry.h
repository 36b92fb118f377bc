#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SceneReadContext.h"

namespace engine {

class Object;
class TypeInfo;

// A block's contents as read from a scene file, kept in the scene's blueprint until it is built.
class SceneBlock {
public:
    virtual ~SceneBlock() = default;
    // Fills `owner`, the object made for the block's node, once every setting of the scene is set and
    // while callbacks are suspended. `ids` holds the object made for each entity number of the file.
    virtual void Build(Object& owner, std::span<const ObjectId> ids) const = 0;
};

// A block of its own that a component or asset type has in scene files beside its "settings" (a
// StateMachine's "machine"), registered beside the type's own registration.
struct SceneBlockFormat {
    struct Key {
        std::string_view name;
        std::string_view misplaced; // the error for a node of another type that has the key
    };
    // Components or assets of this type, or derived from it, may carry the block.
    const TypeInfo* type = nullptr;
    // The node's keys the block is written in; it is read when the node has at least one of them.
    std::vector<Key> keys;
    // Reads the block from the component's or asset's node, once every id of the file is known; null
    // after an error, recorded in `context`.
    std::unique_ptr<SceneBlock> (*read)(SceneReadContext& context, const Json& node, const std::string& path) = nullptr;
};

// The block formats of scene files, filled by static initialisers. The scene reader only reads it,
// so reading scenes off the main thread stays safe.
class SceneBlockRegistry {
public:
    // True, so a static initialiser can call it: static const bool registered = Register({...});
    static bool Register(SceneBlockFormat format);

    // Each list is in the order of the formats' first keys, so which of two errors a file reports
    // never depends on the order in which static initialisers ran.
    static std::span<const SceneBlockFormat> ComponentFormats();
    static std::span<const SceneBlockFormat> AssetFormats();

private:
    static SceneBlockRegistry& Instance();

    std::vector<SceneBlockFormat> _componentFormats;
    std::vector<SceneBlockFormat> _assetFormats;
};

} // namespace engine
