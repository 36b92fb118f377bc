/*
 * Turns a scene file's JSON into a blueprint of numbered entities, and builds a blueprint into a
 * world. SceneFileReading loads the text on its first step and then drives SceneFileParser, which
 * declares the structure and the ids before it reads settings and blocks. InstantiateScene creates
 * the objects while callbacks are suspended, notes each id under its entity number and resolves
 * references through that table before it enables or activates anything. The other functions walk
 * a finished blueprint to list the images and fonts it names and what can be made ahead.
 */
#include "engine/SceneFile.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Asset.h"
#include "engine/DataFile.h"
#include "engine/DataNames.h"
#include "engine/MadeAhead.h"
#include "engine/SceneBlockRegistry.h"
#include "engine/SceneReadContext.h"
#include "engine/Log.h"
#include "engine/SceneTemplates.h"
#include "engine/World.h"
#include "engine/render/SortingLayers.h"

namespace engine {

// [SECTION] Blueprint: what a checked file will create. Entities are numbered in file order; a
// reference is the number of the entity it points at, resolved to an id when the scene is built.
struct SettingBlueprint {
    const FieldInfo* field = nullptr;
    ValueTemplate value;
};

struct ComponentBlueprint {
    const TypeInfo* type = nullptr;
    // Stays -1 until the context has given the component a number. Build uses it as an index into
    // the id table, so a blueprint must not be built with it unset.
    int entity = -1;
    bool enabled = true;
    std::size_t settings = 0; // index into SceneBlueprint::settings
};

struct ObjectBlueprint {
    int entity = -1;
    std::string name = "SceneObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    bool survivesLoads = false;
    Vector3 position;
    Quaternion rotation;
    // Stays one on each axis when the node has no "scale", as DeclareObject writes it only when
    // the key is there.
    Vector3 scale{1.0f, 1.0f, 1.0f};
    std::vector<ComponentBlueprint> components;
    std::vector<ObjectBlueprint> children;
};

struct AssetBlueprint {
    const TypeInfo* type = nullptr;
    int entity = -1;
    std::string name;
    std::size_t settings = 0; // index into SceneBlueprint::settings
};

// A block of a component or asset, built into the object made for `entity`.
struct BlockBlueprint {
    int entity = -1;
    // Owned by the blueprint and built through a const call, so instantiating a scene doesn't use
    // the block up.
    std::unique_ptr<const SceneBlock> block;
};

struct SceneBlueprint {
    // One list per component and asset; a deque, so the lists stay put while more are added.
    std::deque<std::vector<SettingBlueprint>> settings;
    // Each in file order. The assets' blocks are built first, so a component's block may count on the
    // assets it refers to being complete.
    std::vector<BlockBlueprint> assetBlocks;
    std::vector<BlockBlueprint> componentBlocks;
    std::vector<AssetBlueprint> assets;
    std::vector<ObjectBlueprint> roots;
    // The size of the id table in InstantiateScene. It is taken from the context when pass 2 ends,
    // because assets written in place can still add entities until then.
    int entityCount = 0;
    std::string fileName;
    // Sorting layers the file declares, in drawing order; joined to the game's list when it is built.
    std::vector<std::string> sortingLayers;
};

namespace {

// The keys every component or asset node may have, followed by those of the registered blocks.
std::vector<std::string_view> NodeKeys(std::initializer_list<std::string_view> own,
                                       std::span<const SceneBlockFormat> formats)
{
    // The list holds views, not copies, so the key names must outlive the parser that keeps it.
    std::vector<std::string_view> keys(own);
    for (const SceneBlockFormat& format : formats)
        for (const SceneBlockFormat::Key& key : format.keys)
            keys.push_back(key.name);
    return keys;
}

} // namespace

// Reads one scene file into its blueprint, a piece at a time (SceneFileReading).
class SceneFileParser {
public:
    // _fileName is declared before _context, so the parameter is copied before it is moved from.
    // The callback captures `this`, so a parser has to stay at its address once made;
    // SceneFileReading keeps it behind a pointer. Through the callback the context declares an
    // asset written in place the same way as one from the file's "assets".
    SceneFileParser(std::string fileName, std::string dataFolder)
        : _fileName(fileName), _context(std::move(fileName), [this](const Json& node, const std::string& path) {
              return DeclareAsset(node, path);
          }),
          _templates(std::move(dataFolder)),
          _componentKeys(NodeKeys({"id", "type", "enabled", "settings"}, SceneBlockRegistry::ComponentFormats())),
          _assetKeys(NodeKeys({"id", "type", "name", "settings"}, SceneBlockRegistry::AssetFormats()))
    {
    }

    // Reads all of `text` at once.
    SceneFileResult Parse(std::string text)
    {
        Start(std::move(text));
        while (!Step()) {
        }
        return TakeResult();
    }

    void Start(std::string text) { _text = std::move(text); }

    // Reads the next piece of the file: its JSON and top level, then one root object per step (pass 1),
    // then one component's or asset's settings or one block per step (pass 2). True once it is over.
    bool Step()
    {
        // An error ends the reading just as success does: Finish stores the result and Step
        // answers true. A caller tells the two apart by the result, not by what Step returned.
        switch (_stage) {
        case Stage::TopLevel:
            if (!ReadTopLevel())
                return Finish(Result());
            _stage = Stage::Roots;
            return false;
        case Stage::Roots: {
            // ReadTopLevel has made sure the key exists. On a tree that isn't const, [] would add
            // a missing key, and the tree has to stay unchanged here because the pending lists
            // point at its nodes.
            const Json& objects = _root["objects"];
            if (_nextRoot < objects.size()) {
                const std::size_t i = _nextRoot++;
                if (!DeclareObject(objects[i], "objects[" + std::to_string(i) + "]", _made->roots, 0))
                    return Finish(Result());
                return false;
            }
            // The change of stage takes a step of its own, so a file with three root objects
            // spends four steps here and one with an empty array spends one.
            _stage = Stage::SettingsAndBlocks;
            return false;
        }
        case Stage::SettingsAndBlocks:
            return ReadNextSettingsOrBlock();
        case Stage::Over:
            return true;
        }
        return true;
    }

    // Moves the result out, so it is meant to be called once, after Step() has returned true.
    SceneFileResult TakeResult() { return std::move(_result); }

private:
    // Work put off to pass 2. `settings` is the index of the list to fill, and `node` is the whole
    // component or asset rather than its "settings" member, which may be missing.
    struct PendingSettings {
        std::size_t settings;
        const Json* node;
        std::string path;
        const TypeInfo* type;
    };

    struct PendingBlock {
        const SceneBlockFormat* format;
        int entity;
        const Json* node; // the component or asset
        std::string path;
    };

    enum class Stage { TopLevel, Roots, SettingsAndBlocks, Over };
    // Pass 2 drains the settings, then the components' blocks, then the assets' blocks, and again from
    // the settings while any list grew: an asset written in place in a setting or a block is declared
    // while this runs and queues settings and blocks of its own.
    enum class Drain { Settings, ComponentBlocks, AssetBlocks };

    // Dropping the tree leaves the node pointers in the pending lists dangling. That holds up
    // because Stage::Over reads none of them, so nothing may go back to an earlier stage after
    // this.
    bool Finish(SceneFileResult result)
    {
        _result = std::move(result);
        _stage = Stage::Over;
        _root = Json();
        return true;
    }

    // The JSON, the top-level keys, the sorting layers and the assets; false after an error.
    bool ReadTopLevel()
    {
        try {
            _root = Json::parse(_text);
        } catch (const Json::exception& error) { // a syntax error, or a number beyond a double (1e309)
            _context.FileError("not valid JSON: " + JsonErrorText(error));
            return false;
        }
        _text.clear();
        _made = std::make_shared<SceneBlueprint>();
        // DeclareAsset and QueueSettings write through this pointer, so it has to be set before
        // the first asset or object is declared.
        _blueprint = _made.get();
        if (!_root.is_object()) {
            _context.FileError("expected an object with \"objects\" (and optionally \"assets\")");
            return false;
        }
        if (!_context.CheckKeys(_root, "", {"objects", "assets", "sortingLayers"}))
            return false;
        _made->fileName = _fileName;
        if (_root.contains("sortingLayers") && !ReadSortingLayers(_root["sortingLayers"], _made->sortingLayers))
            return false;
        // Pass 1: the structure and the ids, so references can point forwards.
        if (_root.contains("assets") &&
            !_context.ForEach(_root["assets"], "assets", [&](const Json& node, const std::string& path) {
                return DeclareAsset(node, path) >= 0;
            }))
            return false;
        // Looked at after the assets, so a file with a faulty asset and no "objects" reports the
        // asset.
        if (!_root.contains("objects")) {
            _context.FileError("missing \"objects\" (an array of scene objects)");
            return false;
        }
        if (!_root["objects"].is_array())
            return _context.Error("objects", "expected an array");
        return true;
    }

    // Pass 2: the settings and blocks, with every reference checked against what it must point at.
    bool ReadNextSettingsOrBlock()
    {
        // One call reads one entry and returns; the loop goes round only to pass from a drained
        // list to the next. An error in any entry ends the whole reading.
        for (;;) {
            switch (_drain) {
            case Drain::Settings:
                if (_settingsRead < _pendingSettings.size()) {
                    // A copy, because reading the settings may declare an asset in place, which
                    // appends to _pendingSettings and can move its elements. The index is advanced
                    // first, so the entry counts as read whatever gets queued meanwhile.
                    const PendingSettings pending = _pendingSettings[_settingsRead++];
                    if (!ReadSettings(_made->settings[pending.settings], *pending.node, pending.path, *pending.type))
                        return Finish(Result());
                    return false;
                }
                _drain = Drain::ComponentBlocks;
                break;
            case Drain::ComponentBlocks:
                if (_componentBlocksRead < _pendingComponentBlocks.size())
                    return ReadNextBlock(_pendingComponentBlocks, _componentBlocksRead, _made->componentBlocks);
                _drain = Drain::AssetBlocks;
                break;
            case Drain::AssetBlocks:
                if (_assetBlocksRead < _pendingAssetBlocks.size())
                    return ReadNextBlock(_pendingAssetBlocks, _assetBlocksRead, _made->assetBlocks);
                // The asset blocks are drained at this point, so the reading is over if the other
                // two lists are as well. Say two settings had been read when a component's block
                // declared an asset in place: the list now has three entries against _settingsRead
                // of 2, the test fails, and draining starts again from the settings.
                if (_settingsRead == _pendingSettings.size() && _componentBlocksRead == _pendingComponentBlocks.size()) {
                    _made->entityCount = _context.EntityCount();
                    return Finish(SceneFileResult{std::move(_made), {}});
                }
                _drain = Drain::Settings;
                break;
            }
        }
    }

    // Reading a block may declare assets written in place, which queue blocks of their own, so the
    // queue is read by index as it grows.
    bool ReadNextBlock(const std::vector<PendingBlock>& pending, std::size_t& read, std::vector<BlockBlueprint>& blocks)
    {
        const PendingBlock block = pending[read++];
        std::unique_ptr<SceneBlock> contents = block.format->read(_context, *block.node, block.path);
        if (!contents)
            return Finish(Result());
        blocks.push_back({block.entity, std::move(contents)});
        return false;
    }

    // The result of a failed reading: no blueprint, and the first error the context recorded. What
    // _made holds by then is incomplete and is not handed out.
    SceneFileResult Result() const { return SceneFileResult{nullptr, _context.FirstError()}; }

    bool ReadSortingLayers(const Json& node, std::vector<std::string>& layers)
    {
        return _context.ForEach(node, "sortingLayers", [&](const Json& entry, const std::string& path) {
            if (!entry.is_string() || entry.get<std::string>().empty())
                return _context.Error(path, "expected the name of a sorting layer");
            const std::string name = entry.get<std::string>();
            // A name may appear once in a file. One that an earlier scene declared is no error
            // here, as DeclareSortingLayers joins it to the game's list later.
            if (std::find(layers.begin(), layers.end(), name) != layers.end())
                return _context.Error(path, "\"" + name + "\" is declared twice");
            layers.push_back(name);
            return true;
        });
    }

    // The asset's entity, or -1 after an error.
    int DeclareAsset(const Json& node, const std::string& path)
    {
        if (!node.is_object()) {
            _context.Error(path, "expected an object");
            return -1;
        }
        if (!_context.CheckKeys(node, path, _assetKeys))
            return -1;
        AssetBlueprint asset;
        asset.type = _context.ReadType(node, path, Asset::StaticType());
        if (!asset.type || !CheckBlocks(node, path, *asset.type, SceneBlockRegistry::AssetFormats()))
            return -1;
        if (!_context.ReadString(node, "name", path, asset.name))
            return -1;
        asset.entity = _context.AddAsset(*asset.type, node, path);
        if (asset.entity < 0)
            return -1;
        QueueBlocks(node, path, *asset.type, asset.entity, SceneBlockRegistry::AssetFormats(), _pendingAssetBlocks);
        asset.settings = QueueSettings(node, path, *asset.type);
        // Added only once it has a valid number, which InstantiateScene uses as an index. An asset
        // written in place is declared during pass 2 and so lands after those of the file's
        // "assets".
        _blueprint->assets.push_back(std::move(asset));
        return _blueprint->assets.back().entity;
    }

    // `depth` is 0 for a root object; children are read recursively, hence the limit.
    bool DeclareObject(const Json& node, const std::string& path, std::vector<ObjectBlueprint>& siblings, int depth)
    {
        const bool root = depth == 0;
        if (!node.is_object())
            return _context.Error(path, "expected an object");
        // An object at exactly this depth is still accepted, and its children are refused. The
        // check comes before the template branch, so placements nested in each other count towards
        // the limit too.
        if (depth > MaxObjectDepth)
            return _context.Error(path, "children nested more than " + std::to_string(MaxObjectDepth) +
                                            " levels deep; flatten the hierarchy");
        // Branches off before the key check and before a number is asked for, because a placement
        // isn't the object itself. DeclarePlacement comes back here with the template's object and
        // the same depth, so one placed at the root still counts as a root object.
        if (node.contains("template"))
            return DeclarePlacement(node, path, siblings, depth);
        if (!_context.CheckKeys(node, path,
                                {"id", "name", "tag", "layer", "active", "position", "rotation", "scale", "survivesLoads",
                                 "components", "children"}))
            return false;
        ObjectBlueprint object;
        object.entity = _context.AddObject(node, path);
        if (object.entity < 0)
            return false;
        if (!_context.ReadString(node, "name", path, object.name) || !_context.ReadString(node, "tag", path, object.tag) ||
            !_context.ReadBool(node, "active", path, object.active) ||
            !_context.ReadBool(node, "survivesLoads", path, object.survivesLoads))
            return false;
        if (object.survivesLoads && !root)
            return _context.Error(path + ".survivesLoads", "only a root object can survive scene loads");
        if (node.contains("layer")) {
            const Json& layer = node["layer"];
            // The range is checked on 64 bits before the value is narrowed. Read as an int at
            // once, 4294967296 could turn into 0 and pass as a valid layer.
            if (!layer.is_number_integer() || layer.get<std::int64_t>() < 0 || layer.get<std::int64_t>() > 31)
                return _context.Error(path + ".layer", "expected an integer from 0 to 31");
            object.layer = layer.get<int>();
        }
        Value value;
        if (node.contains("position")) {
            if (!_context.ReadPlain(node["position"], path + ".position", ValueTraits<Vector3>::Kind(), value))
                return false;
            object.position = value.AsVector3();
        }
        if (node.contains("rotation")) {
            if (!_context.ReadPlain(node["rotation"], path + ".rotation", ValueTraits<Quaternion>::Kind(), value))
                return false;
            object.rotation = value.AsQuaternion();
        }
        if (node.contains("scale")) {
            if (!_context.ReadPlain(node["scale"], path + ".scale", ValueTraits<Vector3>::Kind(), value))
                return false;
            object.scale = value.AsVector3();
            if (node["scale"].size() == 2)
                object.scale.z = 1.0f; // a flat scale leaves depth alone
        }
        // Added before its components and children are read, so they are declared straight into
        // its place in the list. If one of them fails, the object stays half filled, which does no
        // harm as a failed reading hands out no blueprint.
        siblings.push_back(std::move(object));
        // `siblings` may grow while children are declared, so come back to the object by index.
        const std::size_t index = siblings.size() - 1;
        const int entity = siblings[index].entity;
        if (node.contains("components") &&
            !_context.ForEach(node["components"], path + ".components", [&](const Json& component, const std::string& at) {
                return DeclareComponent(component, at, siblings[index].components, entity);
            }))
            return false;
        if (node.contains("children") &&
            !_context.ForEach(node["children"], path + ".children", [&](const Json& child, const std::string& at) {
                return DeclareObject(child, at, siblings[index].children, depth + 1);
            }))
            return false;
        return true;
    }

    // A template's object, declared as if it stood in the file, under a path that names the template.
    bool DeclarePlacement(const Json& node, const std::string& path, std::vector<ObjectBlueprint>& siblings, int depth)
    {
        std::string file, placedPath;
        // Pass 2 reads the settings and blocks of this object through pointers to its nodes, so
        // what Place returns has to stay alive as long as _templates does, not just during this
        // call.
        const Json* object = _templates.Place(_context, node, path, file, placedPath);
        if (!object)
            return false;
        // _placing works as a stack of the templates being declared. If a.json places b.json and
        // b.json places a.json, the list is a.json, b.json when a.json comes up again, and that is
        // refused. Two siblings may place the same template, because the first is popped before
        // the second is looked at.
        if (std::find(_placing.begin(), _placing.end(), file) != _placing.end())
            return _context.Error(path + ".template", file + " places itself");
        _placing.push_back(file);
        const bool declared = DeclareObject(*object, placedPath, siblings, depth);
        _placing.pop_back();
        return declared;
    }

    // `owner` is the entity number of the object that carries the component. The context gets it
    // together with the type, and gives the component a number of its own.
    bool DeclareComponent(const Json& node, const std::string& path, std::vector<ComponentBlueprint>& components, int owner)
    {
        if (!node.is_object())
            return _context.Error(path, "expected an object");
        if (!_context.CheckKeys(node, path, _componentKeys))
            return false;
        ComponentBlueprint component;
        component.type = _context.ReadType(node, path, Component::StaticType());
        if (!component.type || !_context.ReadBool(node, "enabled", path, component.enabled))
            return false;
        component.entity = _context.AddComponent(*component.type, owner, node, path);
        if (component.entity < 0)
            return false;
        component.settings = QueueSettings(node, path, *component.type);
        if (!CheckBlocks(node, path, *component.type, SceneBlockRegistry::ComponentFormats()))
            return false;
        QueueBlocks(node, path, *component.type, component.entity, SceneBlockRegistry::ComponentFormats(),
                    _pendingComponentBlocks);
        components.push_back(std::move(component));
        return true;
    }

    // A block's key on a node whose type has no such block is an error.
    bool CheckBlocks(const Json& node, const std::string& path, const TypeInfo& type,
                     std::span<const SceneBlockFormat> formats)
    {
        // CheckKeys lets a block's key through on any node, since the allowed keys include those
        // of all formats in the list. This is the check that refuses it on a type that isn't the
        // format's own or derived from it, with the message the format supplies for that key.
        for (const SceneBlockFormat& format : formats)
            for (const SceneBlockFormat::Key& key : format.keys)
                if (node.contains(key.name) && !type.IsA(*format.type))
                    return _context.Error(path + "." + std::string(key.name), std::string(key.misplaced));
        return true;
    }

    // Blocks are read in pass 2, once every id of the file is known.
    void QueueBlocks(const Json& node, const std::string& path, const TypeInfo& type, int entity,
                     std::span<const SceneBlockFormat> formats, std::vector<PendingBlock>& pending)
    {
        // A format is queued once per node, even when the node has several of its keys. The entry
        // points into the registry's list, so no format may be registered while a file is being
        // read.
        for (const SceneBlockFormat& format : formats)
            if (type.IsA(*format.type) && std::any_of(format.keys.begin(), format.keys.end(), [&](const auto& key) {
                    return node.contains(key.name);
                }))
                pending.push_back({&format, entity, &node, path});
    }

    // Settings are read in pass 2, once every id of the file is known.
    std::size_t QueueSettings(const Json& node, const std::string& path, const TypeInfo& type)
    {
        // A list is added even when the node has no "settings", so each component and asset has a
        // valid index: the first declared gets 0, the next 1. An empty list then simply sets
        // nothing.
        _blueprint->settings.emplace_back();
        const std::size_t index = _blueprint->settings.size() - 1;
        _pendingSettings.push_back({index, &node, path, &type});
        return index;
    }

    bool ReadSettings(std::vector<SettingBlueprint>& settings, const Json& node, const std::string& path, const TypeInfo& type)
    {
        // Settings are optional; the list queued for the node stays empty.
        if (!node.contains("settings"))
            return true;
        const Json& values = node["settings"];
        const std::string at = path + ".settings";
        if (!values.is_object())
            return _context.Error(at, "expected an object of settings");
        for (const auto& [key, value] : values.items()) {
            const FieldInfo* field = type.FindField(key);
            if (!field)
                return _context.Error(at + "." + key, "unknown setting of " + type.Name());
            SettingBlueprint setting;
            setting.field = field;
            // The field's kind decides what the value may be. Reading it can declare an asset in
            // place, which adds a list to the blueprint while `settings` still refers to this one;
            // that works because a deque leaves its elements where they are when it grows at the
            // end.
            if (!_context.ReadValue(value, at + "." + key, *field->kind, setting.value))
                return false;
            settings.push_back(std::move(setting));
        }
        return true;
    }

    std::string _fileName;
    SceneReadContext _context;
    SceneTemplates _templates;
    std::vector<std::string> _placing; // the templates whose objects are being declared, outermost first
    const std::vector<std::string_view> _componentKeys;
    const std::vector<std::string_view> _assetKeys;
    SceneBlueprint* _blueprint = nullptr;
    std::vector<PendingSettings> _pendingSettings;
    std::vector<PendingBlock> _pendingComponentBlocks;
    std::vector<PendingBlock> _pendingAssetBlocks;
    std::string _text;
    Json _root;
    std::shared_ptr<SceneBlueprint> _made;
    Stage _stage = Stage::TopLevel;
    Drain _drain = Drain::Settings;
    std::size_t _nextRoot = 0;
    std::size_t _settingsRead = 0;
    std::size_t _componentBlocksRead = 0;
    std::size_t _assetBlocksRead = 0;
    SceneFileResult _result;
};

namespace {

// [SECTION] Instantiation

using SettingsToApply = std::vector<std::pair<Object*, const std::vector<SettingBlueprint>*>>;

// Creates the object, then its components, then its children, and notes the id of each under its
// entity number. Settings are merely collected here, because one may refer to an entity that a
// later call creates.
void Build(const SceneBlueprint& file, const ObjectBlueprint& blueprint, World& world, Scene& scene, SceneObject* parent,
           std::vector<ObjectId>& ids, SettingsToApply& settings)
{
    SceneObject& object = world.CreateObject(blueprint.name, &scene);
    ids[blueprint.entity] = object.Id();
    object.SetTag(blueprint.tag);
    object.SetLayer(blueprint.layer);
    // The parent is set before the local position, rotation and scale, so these end up as the file
    // gives them, whatever the change of parent does to them.
    if (parent)
        object.SetParent(parent, false);
    object.SetLocalPosition(blueprint.position);
    object.SetLocalRotation(blueprint.rotation);
    object.SetLocalScale(blueprint.scale);
    object.SetActive(blueprint.active);
    for (const ComponentBlueprint& component : blueprint.components) {
        // Create() returns a plain Object. The cast down relies on the parser, which read the type
        // against Component::StaticType().
        std::unique_ptr<Object> made = component.type->Create();
        auto* created = static_cast<Component*>(made.release());
        // Set before Attach, so the component is already enabled or disabled as the file says when
        // the object takes it over.
        created->SetEnabled(component.enabled);
        Component& attached = object.Attach(std::unique_ptr<Component>(created));
        ids[component.entity] = attached.Id();
        settings.emplace_back(&attached, &file.settings[component.settings]);
    }
    for (const ObjectBlueprint& child : blueprint.children)
        Build(file, child, world, scene, &object, ids, settings);
}

// The handle is dereferenced directly, so each block's entity must already have its id in the
// table and its object must be alive.
void BuildBlocks(const std::vector<BlockBlueprint>& blocks, const std::vector<ObjectId>& ids)
{
    for (const auto& [entity, block] : blocks)
        block->Build(*Handle<Object>::FromId(ids[entity]).Get(), ids);
}

} // namespace

std::string JsonErrorText(const std::exception& error)
{
    const std::string what = error.what();
    const std::size_t start = what.find("] ");
    return start == std::string::npos ? what : what.substr(start + 2);
}

SceneFileResult ParseSceneText(const std::string& text, const std::string& fileName, const std::string& dataFolder)
{
    return SceneFileParser(fileName, dataFolder).Parse(text);
}

SceneFileResult ReadSceneFile(const std::string& path, const std::string& fileName, std::string dataFolder)
{
    SceneFileReading reading(path, fileName, std::move(dataFolder));
    while (!reading.Step()) {
    }
    return reading.TakeResult();
}

SceneFileReading::SceneFileReading(std::string path, std::string fileName, std::string dataFolder)
    : _path(std::move(path)), _fileName(std::move(fileName))
{
    // For the path "data/scenes/a.json" and the name "scenes/a.json", 18 characters less 13 leave
    // "data/". A path that doesn't end in the name gives its parent folder instead. When nothing
    // is left, as when the path is just the name, the current folder is used.
    if (dataFolder.empty()) {
        // The file name is relative to the data folder, so the path is the folder and the name.
        dataFolder = _path.ends_with(_fileName) ? _path.substr(0, _path.size() - _fileName.size())
                                                : std::filesystem::path(_path).parent_path().string();
        if (dataFolder.empty())
            dataFolder = ".";
    }
    _dataFolder = std::move(dataFolder);
}

// Defined here because destroying the parser needs the complete SceneFileParser, which exists only
// in this file.
SceneFileReading::~SceneFileReading() = default;

bool SceneFileReading::Step()
{
    // The first call loads the text and sets up the parser; parsing begins with the second. After
    // a failed load there is no parser, and _over makes each further call answer true without
    // trying the file again.
    if (_parser)
        return _parser->Step();
    if (_over)
        return true;
    std::string text, error;
    if (!ReadDataFile(_path, text, error)) {
        _failed = SceneFileResult{nullptr, _fileName + ": " + error +
                                               (error == "cannot be read" ? " (is it in the data folder?)" : "")};
        _over = true;
        return true;
    }
    _parser = std::make_unique<SceneFileParser>(_fileName, _dataFolder);
    _parser->Start(std::move(text));
    return false;
}

// A parser exists once the file could be loaded, and then the result is its own, good or bad.
// Without one, the result is the load error.
SceneFileResult SceneFileReading::TakeResult() { return _parser ? _parser->TakeResult() : std::move(_failed); }

namespace {

// Collects the image names among one component's or asset's settings, in the order they are first
// met and without repeats: "a.png", "b.png", "a.png" adds two names. A field the file doesn't set
// adds nothing.
void AddImages(const TypeInfo& type, const std::vector<SettingBlueprint>& settings, std::vector<std::string>& images)
{
    for (const SettingBlueprint& setting : settings) {
        const DataName* names = DataNames::Find(type, setting.field->name);
        if (!names || *names != DataName::Image)
            continue;
        const auto add = [&](const Value& value) {
            // The kind is checked first, so AsString is asked only of a value that holds a string.
            // An empty name refers to no image and is left out.
            if (value.Kind().type == ValueType::String && !value.AsString().empty() &&
                std::find(images.begin(), images.end(), value.AsString()) == images.end())
                images.push_back(value.AsString());
        };
        if (setting.value.isArray)
            for (const ValueTemplate& element : setting.value.elements)
                add(element.plain);
        else
            add(setting.value.plain);
    }
}

void AddImages(const SceneBlueprint& file, const ObjectBlueprint& object, std::vector<std::string>& images)
{
    for (const ComponentBlueprint& component : object.components)
        AddImages(*component.type, file.settings[component.settings], images);
    for (const ObjectBlueprint& child : object.children)
        AddImages(file, child, images);
}

} // namespace

namespace {

// Shows a component's settings as the file gives them, before the component itself exists. It
// refers to the blueprint's list without copying it, so it must not outlive the blueprint.
class BlueprintSettings final : public AuthoredSettings {
public:
    explicit BlueprintSettings(const std::vector<SettingBlueprint>& settings) : _settings(settings) {}

    // Answers with plain single values only. A field set to an array or to entity 3 gives null
    // here just as an unset one does, while Has() says true for it, so a caller can tell "not set"
    // from "set to something else".
    const Value* Find(std::string_view field) const override
    {
        const SettingBlueprint* setting = Setting(field);
        return !setting || setting->value.isArray || setting->value.reference >= 0 ? nullptr : &setting->value.plain;
    }
    bool Has(std::string_view field) const override { return Setting(field) != nullptr; }

private:
    const SettingBlueprint* Setting(std::string_view field) const
    {
        for (const SettingBlueprint& setting : _settings)
            if (setting.field->name == field)
                return &setting;
        return nullptr;
    }

    const std::vector<SettingBlueprint>& _settings;
};

void AddMadeAhead(const SceneBlueprint& file, const ObjectBlueprint& object, std::vector<MadeAhead::Made>& made)
{
    for (const ComponentBlueprint& component : object.components)
        MadeAhead::Make(*component.type, BlueprintSettings(file.settings[component.settings]), made);
    for (const ObjectBlueprint& child : object.children)
        AddMadeAhead(file, child, made);
}

// Makes nothing and stops at the first component in the tree whose type has a maker. Like
// AddMadeAhead, it looks at components and not at the scene's assets.
bool HasMadeAhead(const ObjectBlueprint& object)
{
    return std::any_of(object.components.begin(), object.components.end(),
                       [](const ComponentBlueprint& component) { return MadeAhead::HasMaker(*component.type); }) ||
           std::any_of(object.children.begin(), object.children.end(),
                       [](const ObjectBlueprint& child) { return HasMadeAhead(child); });
}

// Goes through the known font fields rather than the settings in the file, so a component that
// leaves its font unset is noticed too. It adds an empty name, once for the whole list, where
// AddImages would skip it.
void AddFonts(const SceneBlueprint& file, const ObjectBlueprint& object, std::vector<std::string>& fonts)
{
    for (const ComponentBlueprint& component : object.components)
        for (const DataNameInfo& name : DataNames::All()) {
            if (name.names != DataName::Font || !component.type->IsA(*name.type))
                continue;
            // The BlueprintSettings is gone at the end of this line, but the pointer stays good
            // because it leads into the blueprint's own list.
            const Value* font = BlueprintSettings(file.settings[component.settings]).Find(name.field);
            const std::string named = font ? font->AsString() : std::string();
            if (std::find(fonts.begin(), fonts.end(), named) == fonts.end())
                fonts.push_back(named);
        }
    for (const ObjectBlueprint& child : object.children)
        AddFonts(file, child, fonts);
}

} // namespace

std::vector<std::string> FontsNamedIn(const SceneBlueprint& blueprint)
{
    std::vector<std::string> fonts;
    for (const ObjectBlueprint& root : blueprint.roots)
        AddFonts(blueprint, root, fonts);
    return fonts;
}

bool HasMadeAhead(const SceneBlueprint& blueprint)
{
    return std::any_of(blueprint.roots.begin(), blueprint.roots.end(),
                       [](const ObjectBlueprint& root) { return HasMadeAhead(root); });
}

std::vector<std::shared_ptr<const void>> MadeAheadFor(const SceneBlueprint& blueprint)
{
    std::vector<MadeAhead::Made> made;
    for (const ObjectBlueprint& root : blueprint.roots)
        AddMadeAhead(blueprint, root, made);
    return made;
}

std::vector<std::string> ImagesNamedIn(const SceneBlueprint& blueprint)
{
    std::vector<std::string> images;
    // Unlike the fonts, images are looked for in the assets as well, and theirs come first in the
    // list. The same list is passed on to the objects, so an image used by both appears once.
    for (const AssetBlueprint& asset : blueprint.assets)
        AddImages(*asset.type, blueprint.settings[asset.settings], images);
    for (const ObjectBlueprint& root : blueprint.roots)
        AddImages(blueprint, root, images);
    return images;
}

namespace {

// A layer an earlier scene declared keeps its place in the game's one list, so ids already handed out
// stay valid; a new one goes after every known layer.
void DeclareSortingLayers(const SceneBlueprint& blueprint)
{
    // The highest id met so far in this file. If Add gives 3 for "Back" and then 1 for "Front",
    // the file lists them against the game's order: 1 is below 3, so the warning says "Front" is
    // drawn before "Back". The order in the game's list stands, and loading goes on.
    int latest = -1;
    for (const std::string& name : blueprint.sortingLayers) {
        const int id = SortingLayers::Add(name);
        if (id < latest)
            Log::Warning(blueprint.fileName + ": sortingLayers: \"" + name + "\" is drawn before \"" +
                         SortingLayers::NameOf(latest) +
                         "\", as an earlier scene declared them; declare the layers in the same order in every scene");
        latest = std::max(latest, id);
    }
}

} // namespace

void InstantiateScene(const SceneBlueprint& blueprint, World& world, Scene& scene)
{
    // Comes first, so the file's layers are known before any object is created or any setting
    // applied.
    DeclareSortingLayers(blueprint);
    // Indexed by entity number, so entity 4 puts its id in ids[4]. The entries fill up as assets
    // and objects are created, which is why nothing is resolved until both loops are done.
    std::vector<ObjectId> ids(blueprint.entityCount);
    SettingsToApply settings;
    // From here until the blocks are built, objects exist with settings missing and references
    // unresolved. Suspending the callbacks keeps component code from running on them in that
    // state.
    world.SuspendCallbacks(true);
    for (const AssetBlueprint& asset : blueprint.assets) {
        std::unique_ptr<Object> made = asset.type->Create();
        auto& created = world.AddAsset(std::unique_ptr<Asset>(static_cast<Asset*>(made.release())), scene);
        created.SetName(asset.name);
        ids[asset.entity] = created.Id();
        settings.emplace_back(&created, &blueprint.settings[asset.settings]);
    }
    std::vector<SceneObject*> roots;
    for (const ObjectBlueprint& root : blueprint.roots) {
        Build(blueprint, root, world, scene, nullptr, ids, settings);
        roots.push_back(Handle<SceneObject>::FromId(ids[root.entity]).Get());
    }
    // Every entity has its id by now, so a reference resolves even when it points at something
    // further down the file. The assets' settings were collected first and are applied first.
    for (auto& [object, values] : settings)
        for (const SettingBlueprint& setting : *values)
            setting.field->set(*object, setting.value.Resolve(ids));
    BuildBlocks(blueprint.assetBlocks, ids);
    BuildBlocks(blueprint.componentBlocks, ids);
    world.SuspendCallbacks(false);
    // Assets are enabled before any root is activated, so the components' callbacks find them
    // ready. The cast gives null for a handle that no longer resolves, and that entry is passed
    // over.
    for (const Handle<Object>& asset : scene.Assets())
        if (auto* live = dynamic_cast<Asset*>(asset.Get()))
            live->OnEnable();
    // `roots` was filled in the order of blueprint.roots, one entry for each, so one index serves
    // both. A root is marked as surviving loads before it is activated, so the mark is already
    // there when its components start to run.
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (blueprint.roots[i].survivesLoads)
            roots[i]->SurviveSceneLoads();
        world.ActivateTree(*roots[i]);
    }
}

} // namespace engine
