#include "engine/SceneFile.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Asset.h"
#include "engine/SceneBlockRegistry.h"
#include "engine/SceneReadContext.h"
#include "engine/World.h"

namespace engine {

// [SECTION] Blueprint: what a checked file will create. Entities are numbered in file order; a
// reference is the number of the entity it points at, resolved to an id when the scene is built.
struct SettingBlueprint {
    const FieldInfo* field = nullptr;
    ValueTemplate value;
};

struct ComponentBlueprint {
    const TypeInfo* type = nullptr;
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
    int entityCount = 0;
};

namespace {

// The keys every component or asset node may have, followed by those of the registered blocks.
std::vector<std::string_view> NodeKeys(std::initializer_list<std::string_view> own,
                                       std::span<const SceneBlockFormat> formats)
{
    std::vector<std::string_view> keys(own);
    for (const SceneBlockFormat& format : formats)
        for (const SceneBlockFormat::Key& key : format.keys)
            keys.push_back(key.name);
    return keys;
}

class Parser {
public:
    explicit Parser(std::string fileName)
        : _context(std::move(fileName), [this](const Json& node, const std::string& path) {
              return DeclareAsset(node, path);
          }),
          _componentKeys(NodeKeys({"id", "type", "enabled", "settings"}, SceneBlockRegistry::ComponentFormats())),
          _assetKeys(NodeKeys({"id", "type", "name", "settings"}, SceneBlockRegistry::AssetFormats()))
    {
    }

    SceneFileResult Parse(const std::string& text)
    {
        Json root;
        try {
            root = Json::parse(text);
        } catch (const Json::parse_error& error) {
            return Fail("not valid JSON: " + JsonErrorText(error));
        }
        auto blueprint = std::make_shared<SceneBlueprint>();
        _blueprint = blueprint.get();
        if (!root.is_object())
            return Fail("expected an object with \"objects\" (and optionally \"assets\")");
        if (!_context.CheckKeys(root, "", {"objects", "assets"}))
            return Result();

        // Pass 1: the structure and the ids, so references can point forwards.
        if (root.contains("assets") &&
            !_context.ForEach(root["assets"], "assets", [&](const Json& node, const std::string& path) {
                return DeclareAsset(node, path) >= 0;
            }))
            return Result();
        if (!root.contains("objects"))
            return Fail("missing \"objects\" (an array of scene objects)");
        if (!_context.ForEach(root["objects"], "objects", [&](const Json& node, const std::string& path) {
                return DeclareObject(node, path, blueprint->roots, true);
            }))
            return Result();

        // Pass 2: the settings and blocks, with every reference checked against what it must point at.
        // An asset written inline in a setting or a block is declared while this runs and queues
        // settings and blocks of its own, so the lists are read by index until all of them are drained.
        std::size_t settingsRead = 0, componentBlocksRead = 0, assetBlocksRead = 0;
        while (settingsRead < _pendingSettings.size() || componentBlocksRead < _pendingComponentBlocks.size() ||
               assetBlocksRead < _pendingAssetBlocks.size()) {
            for (; settingsRead < _pendingSettings.size(); ++settingsRead) {
                const PendingSettings pending = _pendingSettings[settingsRead];
                if (!ReadSettings(blueprint->settings[pending.settings], *pending.node, pending.path, *pending.type))
                    return Result();
            }
            if (!ReadBlocks(_pendingComponentBlocks, componentBlocksRead, blueprint->componentBlocks) ||
                !ReadBlocks(_pendingAssetBlocks, assetBlocksRead, blueprint->assetBlocks))
                return Result();
        }
        blueprint->entityCount = _context.EntityCount();
        return SceneFileResult{std::move(blueprint), {}};
    }

private:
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

    SceneFileResult Fail(const std::string& error)
    {
        _context.FileError(error);
        return Result();
    }
    SceneFileResult Result() const { return SceneFileResult{nullptr, _context.FirstError()}; }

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
        _blueprint->assets.push_back(std::move(asset));
        return _blueprint->assets.back().entity;
    }

    bool DeclareObject(const Json& node, const std::string& path, std::vector<ObjectBlueprint>& siblings, bool root)
    {
        if (!node.is_object())
            return _context.Error(path, "expected an object");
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
            if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31)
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
                return DeclareObject(child, at, siblings[index].children, false);
            }))
            return false;
        return true;
    }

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
        for (const SceneBlockFormat& format : formats)
            if (type.IsA(*format.type) && std::any_of(format.keys.begin(), format.keys.end(), [&](const auto& key) {
                    return node.contains(key.name);
                }))
                pending.push_back({&format, entity, &node, path});
    }

    // Reading a block may declare assets written in place, which queue blocks of their own, so the
    // queue is read by index as it grows.
    bool ReadBlocks(const std::vector<PendingBlock>& pending, std::size_t& read, std::vector<BlockBlueprint>& blocks)
    {
        for (; read < pending.size(); ++read) {
            const PendingBlock block = pending[read];
            std::unique_ptr<SceneBlock> contents = block.format->read(_context, *block.node, block.path);
            if (!contents)
                return false;
            blocks.push_back({block.entity, std::move(contents)});
        }
        return true;
    }

    // Settings are read in pass 2, once every id of the file is known.
    std::size_t QueueSettings(const Json& node, const std::string& path, const TypeInfo& type)
    {
        _blueprint->settings.emplace_back();
        const std::size_t index = _blueprint->settings.size() - 1;
        _pendingSettings.push_back({index, &node, path, &type});
        return index;
    }

    bool ReadSettings(std::vector<SettingBlueprint>& settings, const Json& node, const std::string& path, const TypeInfo& type)
    {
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
            if (!_context.ReadValue(value, at + "." + key, *field->kind, setting.value))
                return false;
            settings.push_back(std::move(setting));
        }
        return true;
    }

    SceneReadContext _context;
    const std::vector<std::string_view> _componentKeys;
    const std::vector<std::string_view> _assetKeys;
    SceneBlueprint* _blueprint = nullptr;
    std::vector<PendingSettings> _pendingSettings;
    std::vector<PendingBlock> _pendingComponentBlocks;
    std::vector<PendingBlock> _pendingAssetBlocks;
};

// [SECTION] Instantiation

using SettingsToApply = std::vector<std::pair<Object*, const std::vector<SettingBlueprint>*>>;

void Build(const SceneBlueprint& file, const ObjectBlueprint& blueprint, World& world, Scene& scene, SceneObject* parent,
           std::vector<ObjectId>& ids, SettingsToApply& settings)
{
    SceneObject& object = world.CreateObject(blueprint.name, &scene);
    ids[blueprint.entity] = object.Id();
    object.SetTag(blueprint.tag);
    object.SetLayer(blueprint.layer);
    if (parent)
        object.SetParent(parent, false);
    object.SetLocalPosition(blueprint.position);
    object.SetLocalRotation(blueprint.rotation);
    object.SetLocalScale(blueprint.scale);
    object.SetActive(blueprint.active);
    for (const ComponentBlueprint& component : blueprint.components) {
        std::unique_ptr<Object> made = component.type->Create();
        auto* created = static_cast<Component*>(made.release());
        created->SetEnabled(component.enabled);
        Component& attached = object.Attach(std::unique_ptr<Component>(created));
        ids[component.entity] = attached.Id();
        settings.emplace_back(&attached, &file.settings[component.settings]);
    }
    for (const ObjectBlueprint& child : blueprint.children)
        Build(file, child, world, scene, &object, ids, settings);
}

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

SceneFileResult ParseSceneText(const std::string& text, const std::string& fileName)
{
    return Parser(fileName).Parse(text);
}

SceneFileResult ReadSceneFile(const std::string& path, const std::string& fileName)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return SceneFileResult{nullptr, fileName + ": cannot be read (is it in the data folder?)"};
    std::ostringstream text;
    text << file.rdbuf();
    return ParseSceneText(text.str(), fileName);
}

void InstantiateScene(const SceneBlueprint& blueprint, World& world, Scene& scene)
{
    std::vector<ObjectId> ids(blueprint.entityCount);
    SettingsToApply settings;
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
    for (auto& [object, values] : settings)
        for (const SettingBlueprint& setting : *values)
            setting.field->set(*object, setting.value.Resolve(ids));
    BuildBlocks(blueprint.assetBlocks, ids);
    BuildBlocks(blueprint.componentBlocks, ids);
    world.SuspendCallbacks(false);
    for (const Handle<Object>& asset : scene.Assets())
        if (auto* live = dynamic_cast<Asset*>(asset.Get()))
            live->OnEnable();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (blueprint.roots[i].survivesLoads)
            roots[i]->SurviveSceneLoads();
        world.ActivateTree(*roots[i]);
    }
}

} // namespace engine
