#include "engine/SceneFile.h"

#include <array>
#include <deque>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Asset.h"
#include "engine/World.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/state/StateMachine.h"

namespace engine {

using Json = nlohmann::json;

// [SECTION] Blueprint: what a checked file will create. Entities are numbered in file order; a
// reference is the number of the entity it points at, resolved to an id when the scene is built.
struct ValueTemplate {
    Value plain;
    const ValueKind* kind = nullptr;
    int reference = -1; // entity number, for a reference that is not null
    bool isArray = false;
    std::vector<ValueTemplate> elements;
};

struct SettingBlueprint {
    const FieldInfo* field = nullptr;
    ValueTemplate value;
};

// [SECTION] Animation blueprints: an AnimatorController's "controller", an AnimationClip's "tracks"
// and "events". Clips and sprite assets are references, resolved when the scene is built.
struct AnimatorStateBlueprint {
    AnimatorState state; // all but the clip
    ValueTemplate clip;
};

struct SpriteKeyBlueprint {
    float time = 0.0f;
    std::string name;
    ValueTemplate asset; // used when `name` is empty
};

struct AnimationTracksBlueprint {
    std::string path;
    std::vector<AnimationTracks::FloatTrack> floats;
    std::vector<BoolKey> active;
    std::vector<SpriteKeyBlueprint> sprite;
};

struct AnimationBlueprint {
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorStateBlueprint> states;
    std::vector<AnimatorStateTransition> anyState;
    std::string defaultState;
    std::vector<AnimationTracksBlueprint> tracks;
    std::vector<AnimationEvent> events;
};

constexpr std::size_t NoAnimation = static_cast<std::size_t>(-1);

// [SECTION] State machines, as a StateMachine component's "machine" describes them.
struct ActionSettingBlueprint {
    const FieldInfo* field = nullptr;
    enum class Mode { Constant, Variable, None, Owner } mode = Mode::Constant;
    ValueTemplate constant;
    std::string variable;
    bool isList = false;
    std::vector<ActionSettingBlueprint> entries; // of a list, each a constant, a binding or none
};

struct ActionBlueprint {
    const TypeInfo* type = nullptr;
    std::vector<ActionSettingBlueprint> settings;
};

struct StateBlueprint {
    std::string name;
    std::vector<std::pair<std::string, std::string>> transitions;
    std::vector<ActionBlueprint> actions;
};

struct VariableBlueprint {
    std::string name;
    ValueTemplate value;
};

struct MachineBlueprint {
    std::vector<VariableBlueprint> variables;
    std::string start;
    std::vector<std::pair<std::string, std::string>> globalTransitions;
    std::vector<StateBlueprint> states;
};

constexpr std::size_t NoMachine = static_cast<std::size_t>(-1);

struct ComponentBlueprint {
    const TypeInfo* type = nullptr;
    int entity = -1;
    bool enabled = true;
    std::size_t settings = 0;         // index into SceneBlueprint::settings
    std::size_t machine = NoMachine;  // index into SceneBlueprint::machines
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
    std::size_t animation = NoAnimation; // index into SceneBlueprint::animations
};

struct SceneBlueprint {
    // One list per component and asset; a deque, so the lists stay put while more are added.
    std::deque<std::vector<SettingBlueprint>> settings;
    std::deque<MachineBlueprint> machines;
    std::deque<AnimationBlueprint> animations;
    std::vector<AssetBlueprint> assets;
    std::vector<ObjectBlueprint> roots;
    int entityCount = 0;
};

namespace {

// What an entity number stands for, for checking references before anything is built.
struct EntityInfo {
    enum class Kind { Object, Component, Asset } kind;
    const TypeInfo* type = nullptr;
    int owner = -1;              // a component's object
    std::vector<int> components; // an object's components, in order
};

class Parser {
public:
    explicit Parser(std::string fileName) : _file(std::move(fileName)) {}

    SceneFileResult Parse(const std::string& text)
    {
        Json root;
        try {
            root = Json::parse(text);
        } catch (const Json::parse_error& error) {
            return Fail(_file + ": not valid JSON: " + JsonErrorText(error));
        }
        auto blueprint = std::make_shared<SceneBlueprint>();
        _blueprint = blueprint.get();
        if (!root.is_object())
            return Fail(_file + ": expected an object with \"objects\" (and optionally \"assets\")");
        if (!CheckKeys(root, "", {"objects", "assets"}))
            return Result();

        // Pass 1: the structure and the ids, so references can point forwards.
        if (root.contains("assets") && !ForEach(root["assets"], "assets", [&](const Json& node, const std::string& path) {
                return DeclareAsset(node, path, blueprint->assets);
            }))
            return Result();
        if (!root.contains("objects"))
            return Fail(_file + ": missing \"objects\" (an array of scene objects)");
        if (!ForEach(root["objects"], "objects", [&](const Json& node, const std::string& path) {
                return DeclareObject(node, path, blueprint->roots, true);
            }))
            return Result();

        // Pass 2: the settings, with every reference checked against what it must point at. An asset
        // written inline in a setting is declared while this runs and queues settings of its own, so
        // the lists are read by index until all of them are drained.
        std::size_t settingsRead = 0, machinesRead = 0, animationsRead = 0;
        while (settingsRead < _pendingSettings.size() || machinesRead < _pendingMachines.size() ||
               animationsRead < _pendingAnimations.size()) {
            for (; settingsRead < _pendingSettings.size(); ++settingsRead) {
                const PendingSettings pending = _pendingSettings[settingsRead];
                if (!ReadSettings(blueprint->settings[pending.settings], *pending.node, pending.path, *pending.type))
                    return Result();
            }
            for (; machinesRead < _pendingMachines.size(); ++machinesRead) {
                const PendingMachine pending = _pendingMachines[machinesRead];
                if (!ReadMachine(blueprint->machines[pending.machine], *pending.node, pending.path))
                    return Result();
            }
            for (; animationsRead < _pendingAnimations.size(); ++animationsRead) {
                const auto [animation, json, path, isController] = _pendingAnimations[animationsRead];
                if (!(isController ? ReadController(blueprint->animations[animation], *json, path)
                                   : ReadClip(blueprint->animations[animation], *json, path)))
                    return Result();
            }
        }
        blueprint->entityCount = static_cast<int>(_entities.size());
        return SceneFileResult{std::move(blueprint), {}};
    }

private:
    using Each = std::function<bool(const Json&, const std::string&)>;

    SceneFileResult Fail(std::string error)
    {
        if (_error.empty())
            _error = std::move(error);
        return Result();
    }
    SceneFileResult Result() const { return SceneFileResult{nullptr, _error}; }
    bool Error(const std::string& path, const std::string& message)
    {
        Fail(_file + ": " + path + ": " + message);
        return false;
    }

    bool ForEach(const Json& node, const std::string& path, const Each& each)
    {
        if (!node.is_array())
            return Error(path, "expected an array");
        for (std::size_t i = 0; i < node.size(); ++i)
            if (!each(node[i], path + "[" + std::to_string(i) + "]"))
                return false;
        return true;
    }

    bool CheckKeys(const Json& node, const std::string& path, std::initializer_list<std::string_view> allowed)
    {
        for (const auto& [key, value] : node.items())
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
                return Error(path.empty() ? key : path + "." + key, "unknown key");
        return true;
    }

    int NewEntity(EntityInfo info, const Json& node, const std::string& path)
    {
        const int number = static_cast<int>(_entities.size());
        _entities.push_back(std::move(info));
        if (node.contains("id")) {
            if (!node["id"].is_string() || node["id"].get<std::string>().empty()) {
                Error(path + ".id", "expected a non-empty string");
                return -1;
            }
            const std::string id = node["id"].get<std::string>();
            if (!_ids.emplace(id, number).second) {
                Error(path + ".id", "the id \"" + id + "\" is used twice in this file");
                return -1;
            }
        }
        return number;
    }

    const TypeInfo* ReadType(const Json& node, const std::string& path, const TypeInfo& required)
    {
        if (!node.contains("type") || !node["type"].is_string()) {
            Error(path + ".type", "expected the name of a registered " + required.Name() + " type");
            return nullptr;
        }
        const std::string name = node["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Instance().Find(name);
        if (!type || !type->IsA(required) || !type->CanCreate()) {
            Error(path + ".type", "unknown " + required.Name() + " type \"" + name + "\"");
            return nullptr;
        }
        return type;
    }

    bool DeclareAsset(const Json& node, const std::string& path, std::vector<AssetBlueprint>& assets)
    {
        if (!node.is_object())
            return Error(path, "expected an object");
        if (!CheckKeys(node, path, {"id", "type", "name", "settings", "controller", "tracks", "events"}))
            return false;
        AssetBlueprint asset;
        asset.type = ReadType(node, path, Asset::StaticType());
        if (!asset.type || !DeclareAnimation(node, path, asset))
            return false;
        if (!ReadString(node, "name", path, asset.name))
            return false;
        asset.entity = NewEntity({.kind = EntityInfo::Kind::Asset, .type = asset.type, .components = {}}, node, path);
        if (asset.entity < 0)
            return false;
        asset.settings = QueueSettings(node, path, *asset.type);
        assets.push_back(std::move(asset));
        return true;
    }

    bool DeclareObject(const Json& node, const std::string& path, std::vector<ObjectBlueprint>& siblings, bool root)
    {
        if (!node.is_object())
            return Error(path, "expected an object");
        if (!CheckKeys(node, path,
                       {"id", "name", "tag", "layer", "active", "position", "rotation", "scale", "survivesLoads",
                        "components", "children"}))
            return false;
        ObjectBlueprint object;
        object.entity = NewEntity({.kind = EntityInfo::Kind::Object, .components = {}}, node, path);
        if (object.entity < 0)
            return false;
        if (!ReadString(node, "name", path, object.name) || !ReadString(node, "tag", path, object.tag) ||
            !ReadBool(node, "active", path, object.active) || !ReadBool(node, "survivesLoads", path, object.survivesLoads))
            return false;
        if (object.survivesLoads && !root)
            return Error(path + ".survivesLoads", "only a root object can survive scene loads");
        if (node.contains("layer")) {
            const Json& layer = node["layer"];
            if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31)
                return Error(path + ".layer", "expected an integer from 0 to 31");
            object.layer = layer.get<int>();
        }
        Value value;
        if (node.contains("position")) {
            if (!ReadPlain(node["position"], path + ".position", ValueTraits<Vector3>::Kind(), value))
                return false;
            object.position = value.AsVector3();
        }
        if (node.contains("rotation")) {
            if (!ReadPlain(node["rotation"], path + ".rotation", ValueTraits<Quaternion>::Kind(), value))
                return false;
            object.rotation = value.AsQuaternion();
        }
        if (node.contains("scale")) {
            if (!ReadPlain(node["scale"], path + ".scale", ValueTraits<Vector3>::Kind(), value))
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
            !ForEach(node["components"], path + ".components", [&](const Json& component, const std::string& at) {
                return DeclareComponent(component, at, siblings[index].components, entity);
            }))
            return false;
        if (node.contains("children") &&
            !ForEach(node["children"], path + ".children", [&](const Json& child, const std::string& at) {
                return DeclareObject(child, at, siblings[index].children, false);
            }))
            return false;
        return true;
    }

    bool DeclareComponent(const Json& node, const std::string& path, std::vector<ComponentBlueprint>& components, int owner)
    {
        if (!node.is_object())
            return Error(path, "expected an object");
        if (!CheckKeys(node, path, {"id", "type", "enabled", "settings", "machine"}))
            return false;
        ComponentBlueprint component;
        component.type = ReadType(node, path, Component::StaticType());
        if (!component.type || !ReadBool(node, "enabled", path, component.enabled))
            return false;
        component.entity = NewEntity({.kind = EntityInfo::Kind::Component, .type = component.type, .owner = owner, .components = {}}, node, path);
        if (component.entity < 0)
            return false;
        _entities[owner].components.push_back(component.entity);
        component.settings = QueueSettings(node, path, *component.type);
        if (node.contains("machine")) {
            if (!component.type->IsA(StateMachine::StaticType()))
                return Error(path + ".machine", "only a StateMachine has a machine");
            _blueprint->machines.emplace_back();
            component.machine = _blueprint->machines.size() - 1;
            _pendingMachines.push_back({component.machine, &node["machine"], path + ".machine"});
        }
        components.push_back(std::move(component));
        return true;
    }

    // [SECTION] State machines

    static Value DefaultValue(const ValueKind& kind)
    {
        switch (kind.type) {
        case ValueType::Bool: return Value(false);
        case ValueType::Int: return Value(0);
        case ValueType::Float: return Value(0.0f);
        case ValueType::String: return Value(std::string());
        case ValueType::Vector2: return Value(Vector2{});
        case ValueType::Vector3: return Value(Vector3{});
        case ValueType::Color: return Value(Color{});
        case ValueType::Rect: return Value(Rect{});
        case ValueType::Quaternion: return Value(Quaternion{});
        case ValueType::Enum:
            return Value::Enum(*kind.enumType, kind.enumType->values.empty() ? 0 : kind.enumType->values.front().second);
        case ValueType::SceneObject:
        case ValueType::Object: return Value::Reference(kind, ObjectId{});
        case ValueType::Array: return Value::Array(kind, {});
        case ValueType::None: break;
        }
        return Value();
    }

    bool ReadMachine(MachineBlueprint& machine, const Json& node, const std::string& path)
    {
        if (!node.is_object())
            return Error(path, "expected an object with \"states\"");
        if (!CheckKeys(node, path, {"variables", "start", "globalTransitions", "states"}))
            return false;
        std::map<std::string, const ValueKind*, std::less<>> variables;
        if (node.contains("variables") &&
            !ForEach(node["variables"], path + ".variables", [&](const Json& entry, const std::string& at) {
                return ReadVariable(entry, at, machine, variables);
            }))
            return false;
        if (!node.contains("states"))
            return Error(path, "missing \"states\" (an array of states)");
        if (!ForEach(node["states"], path + ".states", [&](const Json& entry, const std::string& at) {
                return ReadState(entry, at, machine, variables);
            }))
            return false;
        const auto hasState = [&](std::string_view name) {
            return std::any_of(machine.states.begin(), machine.states.end(),
                               [&](const StateBlueprint& state) { return state.name == name; });
        };
        if (!ReadString(node, "start", path, machine.start))
            return false;
        if (machine.start.empty() && !machine.states.empty())
            machine.start = machine.states.front().name;
        if (!machine.start.empty() && !hasState(machine.start))
            return Error(path + ".start", "no state is named \"" + machine.start + "\"");
        if (node.contains("globalTransitions") &&
            !ReadTransitions(node["globalTransitions"], path + ".globalTransitions", machine.globalTransitions))
            return false;
        for (const auto& [event, target] : machine.globalTransitions)
            if (!hasState(target))
                return Error(path + ".globalTransitions." + event, "no state is named \"" + target + "\"");
        for (std::size_t i = 0; i < machine.states.size(); ++i)
            for (const auto& [event, target] : machine.states[i].transitions)
                if (!hasState(target))
                    return Error(path + ".states[" + std::to_string(i) + "].transitions." + event,
                                 "no state is named \"" + target + "\"");
        return true;
    }

    bool ReadVariable(const Json& node, const std::string& path, MachineBlueprint& machine,
                      std::map<std::string, const ValueKind*, std::less<>>& variables)
    {
        if (!node.is_object())
            return Error(path, "expected an object with \"name\" and \"type\"");
        if (!CheckKeys(node, path, {"name", "type", "value"}))
            return false;
        VariableBlueprint variable;
        std::string typeName;
        if (!ReadString(node, "name", path, variable.name) || !ReadString(node, "type", path, typeName))
            return false;
        if (variable.name.empty())
            return Error(path + ".name", "expected the variable's name");
        if (variables.contains(variable.name))
            return Error(path + ".name", "the variable \"" + variable.name + "\" is declared twice");
        const ValueKind* kind = TypeRegistry::KindNamed(typeName);
        if (!kind || kind->type == ValueType::None)
            return Error(path + ".type", "unknown variable type \"" + typeName +
                                             "\" (bool, int, float, string, Vector2, Vector3, Color, Rect, "
                                             "Quaternion, SceneObject, a component or enumeration name, Array<...>)");
        if (node.contains("value")) {
            if (!ReadValue(node["value"], path + ".value", *kind, variable.value))
                return false;
        } else {
            variable.value.kind = kind;
            variable.value.plain = DefaultValue(*kind);
            variable.value.isArray = false;
        }
        variables.emplace(variable.name, kind);
        machine.variables.push_back(std::move(variable));
        return true;
    }

    bool ReadTransitions(const Json& node, const std::string& path, std::vector<std::pair<std::string, std::string>>& out)
    {
        if (!node.is_object())
            return Error(path, "expected an object of event names and target states");
        for (const auto& [event, target] : node.items()) {
            if (!target.is_string())
                return Error(path + "." + event, "expected the name of a state");
            out.emplace_back(event, target.get<std::string>());
        }
        return true;
    }

    bool ReadState(const Json& node, const std::string& path, MachineBlueprint& machine,
                   const std::map<std::string, const ValueKind*, std::less<>>& variables)
    {
        if (!node.is_object())
            return Error(path, "expected an object with \"name\"");
        if (!CheckKeys(node, path, {"name", "transitions", "actions"}))
            return false;
        StateBlueprint state;
        if (!ReadString(node, "name", path, state.name))
            return false;
        if (state.name.empty())
            return Error(path + ".name", "expected the state's name");
        for (const StateBlueprint& other : machine.states)
            if (other.name == state.name)
                return Error(path + ".name", "two states are named \"" + state.name + "\"");
        if (node.contains("transitions") && !ReadTransitions(node["transitions"], path + ".transitions", state.transitions))
            return false;
        if (node.contains("actions") &&
            !ForEach(node["actions"], path + ".actions", [&](const Json& entry, const std::string& at) {
                return ReadAction(entry, at, state, variables);
            }))
            return false;
        machine.states.push_back(std::move(state));
        return true;
    }

    bool ReadAction(const Json& node, const std::string& path, StateBlueprint& state,
                    const std::map<std::string, const ValueKind*, std::less<>>& variables)
    {
        if (!node.is_object())
            return Error(path, "expected an object with \"type\"");
        if (!CheckKeys(node, path, {"type", "settings"}))
            return false;
        ActionBlueprint action;
        action.type = ReadType(node, path, StateAction::StaticType());
        if (!action.type)
            return false;
        if (node.contains("settings")) {
            const Json& values = node["settings"];
            if (!values.is_object())
                return Error(path + ".settings", "expected an object of settings");
            // A throwaway instance answers what its settings accept; making one touches no world.
            const std::unique_ptr<Object> sample = action.type->Create();
            for (const auto& [key, value] : values.items()) {
                const std::string at = path + ".settings." + key;
                const FieldInfo* field = action.type->FindField(key);
                if (!field)
                    return Error(at, "unknown setting of " + action.type->Name());
                ActionSettingBlueprint setting;
                setting.field = field;
                if (!ReadActionSetting(value, at, *field, *sample, variables, setting))
                    return false;
                action.settings.push_back(std::move(setting));
            }
        }
        state.actions.push_back(std::move(action));
        return true;
    }

    bool ReadActionSetting(const Json& node, const std::string& path, const FieldInfo& field, Object& sample,
                           const std::map<std::string, const ValueKind*, std::less<>>& variables,
                           ActionSettingBlueprint& setting)
    {
        if (field.bindableList) {
            const ValueKind& entryKind = *field.kind->element;
            if (!node.is_array())
                return Error(path, "expected an array of " + entryKind.Name() + " settings, each a constant, " +
                                       "{\"var\": \"<variable>\"} or null");
            setting.isList = true;
            for (std::size_t i = 0; i < node.size(); ++i) {
                setting.entries.emplace_back();
                if (!ReadBindable(node[i], path + "[" + std::to_string(i) + "]", entryKind, false, variables,
                                  setting.entries.back()))
                    return false;
            }
            return true;
        }
        if (!field.bindable)
            return ReadValue(node, path, *field.kind, setting.constant);
        return ReadBindable(node, path, *field.kind, field.bindable(sample).AcceptsOwner(), variables, setting);
    }

    // A constant, {"var": NAME} of a variable whose kind `kind` accepts, null, or "owner" where allowed.
    bool ReadBindable(const Json& node, const std::string& path, const ValueKind& kind, bool acceptsOwner,
                      const std::map<std::string, const ValueKind*, std::less<>>& variables,
                      ActionSettingBlueprint& setting)
    {
        using Mode = ActionSettingBlueprint::Mode;
        if (node.is_null()) {
            setting.mode = Mode::None;
            return true;
        }
        if (node.is_string() && node.get<std::string>() == "owner" && acceptsOwner) {
            setting.mode = Mode::Owner;
            return true;
        }
        if (node.is_object() && node.size() == 1 && node.contains("var")) {
            if (!node["var"].is_string())
                return Error(path + ".var", "expected the name of a variable of this machine");
            setting.mode = Mode::Variable;
            setting.variable = node["var"].get<std::string>();
            const auto found = variables.find(setting.variable);
            if (found == variables.end())
                return Error(path, "this machine has no variable \"" + setting.variable + "\"");
            if (!kind.Accepts(*found->second))
                return Error(path, "the variable \"" + setting.variable + "\" is a " + found->second->Name() +
                                       ", not a " + kind.Name());
            return true;
        }
        return ReadValue(node, path, kind, setting.constant);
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
            return Error(at, "expected an object of settings");
        for (const auto& [key, value] : values.items()) {
            const FieldInfo* field = type.FindField(key);
            if (!field)
                return Error(at + "." + key, "unknown setting of " + type.Name());
            SettingBlueprint setting;
            setting.field = field;
            if (!ReadValue(value, at + "." + key, *field->kind, setting.value))
                return false;
            settings.push_back(std::move(setting));
        }
        return true;
    }

    bool ReadString(const Json& node, const char* key, const std::string& path, std::string& out)
    {
        if (!node.contains(key))
            return true;
        if (!node[key].is_string())
            return Error(path + "." + key, "expected a string");
        out = node[key].get<std::string>();
        return true;
    }

    bool ReadBool(const Json& node, const char* key, const std::string& path, bool& out)
    {
        if (!node.contains(key))
            return true;
        if (!node[key].is_boolean())
            return Error(path + "." + key, "expected true or false");
        out = node[key].get<bool>();
        return true;
    }

    // Up to 4 numbers; the ones left out keep the values `out` came with.
    static bool Numbers(const Json& node, std::size_t min, std::size_t max, std::array<float, 4>& out)
    {
        if (!node.is_array() || node.size() < min || node.size() > max)
            return false;
        for (std::size_t i = 0; i < node.size(); ++i) {
            if (!node[i].is_number())
                return false;
            out[i] = node[i].get<float>();
        }
        return true;
    }

    bool ReadPlain(const Json& node, const std::string& path, const ValueKind& kind, Value& out)
    {
        switch (kind.type) {
        case ValueType::None: return Error(path, "this setting cannot be written in a scene file");
        case ValueType::Bool:
            if (!node.is_boolean())
                return Error(path, "expected true or false");
            out = Value(node.get<bool>());
            return true;
        case ValueType::Int:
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
            if (!Numbers(node, 2, 3, n))
                return Error(path, "expected an array of 2 or 3 numbers");
            out = Value(Vector3{n[0], n[1], n[2]});
            return true;
        }
        case ValueType::Color: {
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

    bool ReadValue(const Json& node, const std::string& path, const ValueKind& kind, ValueTemplate& out)
    {
        out.kind = &kind;
        if (kind.type == ValueType::Array) {
            out.isArray = true;
            if (!node.is_array())
                return Error(path, "expected an array of " + kind.element->Name());
            for (std::size_t i = 0; i < node.size(); ++i) {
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

    // {"ref": "id"} or null. A reference to an object where a component is wanted takes the object's
    // first component of that type; one to a component where an object is wanted takes its object.
    // {"ref": "id"}, null, or an asset written in place: {"type": "TriggerEvent", "settings": {...}}.
    bool ReadReference(const Json& node, const std::string& path, const ValueKind& kind, ValueTemplate& out)
    {
        out.plain = Value::Reference(kind, ObjectId{});
        if (node.is_null())
            return true;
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
        out.reference = target;
        return true;
    }

    // An asset that only this setting uses: declared as if it stood in "assets", and owned by the scene.
    bool ReadInlineAsset(const Json& node, const std::string& path, const ValueKind& kind, ValueTemplate& out)
    {
        if (!DeclareAsset(node, path, _blueprint->assets))
            return false;
        const AssetBlueprint& asset = _blueprint->assets.back();
        if (!asset.type->IsA(*kind.objectType))
            return Error(path + ".type", "a " + asset.type->Name() + " is no " + kind.Name());
        out.reference = asset.entity;
        return true;
    }

    int Match(int entity, const ValueKind& kind) const
    {
        const EntityInfo& info = _entities[entity];
        const bool wantsObject = kind.type == ValueType::SceneObject;
        switch (info.kind) {
        case EntityInfo::Kind::Object:
            if (wantsObject || kind.objectType == &Object::StaticType())
                return entity;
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

    struct PendingMachine {
        std::size_t machine;
        const Json* node;
        std::string path;
    };

    struct PendingAnimation {
        std::size_t animation;
        const Json* node; // the asset
        std::string path;
        bool isController;
    };

    struct PendingSettings {
        std::size_t settings;
        const Json* node;
        std::string path;
        const TypeInfo* type;
    };

    std::string _file;
    std::string _error;
    SceneBlueprint* _blueprint = nullptr;
    std::vector<EntityInfo> _entities;
    std::map<std::string, int> _ids;
    std::vector<PendingSettings> _pendingSettings;
    std::vector<PendingMachine> _pendingMachines;
    std::vector<PendingAnimation> _pendingAnimations;

    // [SECTION] Animation: an AnimatorController's "controller", an AnimationClip's "tracks" and "events"

    bool DeclareAnimation(const Json& node, const std::string& path, AssetBlueprint& asset)
    {
        const bool isController = asset.type->IsA(AnimatorController::StaticType());
        const bool isClip = asset.type->IsA(AnimationClip::StaticType());
        if (node.contains("controller") && !isController)
            return Error(path + ".controller", "only an AnimatorController has a controller");
        for (const char* key : {"tracks", "events"})
            if (node.contains(key) && !isClip)
                return Error(path + "." + key, std::string("only an AnimationClip has ") + key);
        if (!isController && !isClip)
            return true;
        _blueprint->animations.emplace_back();
        asset.animation = _blueprint->animations.size() - 1;
        _pendingAnimations.push_back({asset.animation, &node, path, isController});
        return true;
    }

    template <class E>
    bool ReadEnumName(const Json& node, const std::string& path, E& out)
    {
        const EnumInfo& type = EnumInfoOf<E>();
        if (node.is_string())
            if (const int* number = type.Find(node.get<std::string>())) {
                out = static_cast<E>(*number);
                return true;
            }
        std::string names;
        for (const auto& [name, number] : type.values)
            names += (names.empty() ? "" : ", ") + name;
        return Error(path, "expected one of " + names);
    }

    bool ReadNumber(const Json& node, const char* key, const std::string& path, float min, float& out)
    {
        if (!node.contains(key))
            return true;
        if (!node[key].is_number() || node[key].get<float>() < min)
            return Error(path + "." + key, "expected a number of at least " + ShortNumber(min));
        out = node[key].get<float>();
        return true;
    }

    static std::string ShortNumber(float value)
    {
        std::ostringstream text;
        text << value;
        return text.str();
    }

    bool ReadController(AnimationBlueprint& controller, const Json& asset, const std::string& assetPath)
    {
        if (!asset.contains("controller"))
            return true;
        const Json& node = asset["controller"];
        const std::string path = assetPath + ".controller";
        if (!node.is_object())
            return Error(path, "expected an object with \"states\" (and optionally \"parameters\", \"defaultState\", "
                               "\"anyState\")");
        if (!CheckKeys(node, path, {"parameters", "defaultState", "states", "anyState"}))
            return false;
        if (node.contains("parameters") &&
            !ForEach(node["parameters"], path + ".parameters", [&](const Json& entry, const std::string& at) {
                return ReadParameter(entry, at, controller);
            }))
            return false;
        if (!node.contains("states"))
            return Error(path, "missing \"states\" (an array of animator states)");
        if (!ForEach(node["states"], path + ".states", [&](const Json& entry, const std::string& at) {
                return ReadAnimatorState(entry, at, controller);
            }))
            return false;
        if (node.contains("anyState") &&
            !ForEach(node["anyState"], path + ".anyState", [&](const Json& entry, const std::string& at) {
                controller.anyState.emplace_back();
                return ReadAnimatorTransition(entry, at, controller, true, controller.anyState.back());
            }))
            return false;
        const auto hasState = [&](const std::string& name) {
            return std::any_of(controller.states.begin(), controller.states.end(),
                               [&](const AnimatorStateBlueprint& state) { return state.state.name == name; });
        };
        if (!ReadString(node, "defaultState", path, controller.defaultState))
            return false;
        if (node.contains("defaultState") && !hasState(controller.defaultState))
            return Error(path + ".defaultState", "no state is named \"" + controller.defaultState + "\"");
        for (std::size_t i = 0; i < controller.anyState.size(); ++i)
            if (!hasState(controller.anyState[i].destination))
                return Error(path + ".anyState[" + std::to_string(i) + "].to",
                             "no state is named \"" + controller.anyState[i].destination + "\"");
        for (std::size_t i = 0; i < controller.states.size(); ++i)
            for (std::size_t j = 0; j < controller.states[i].state.transitions.size(); ++j) {
                const std::string& to = controller.states[i].state.transitions[j].destination;
                if (!hasState(to))
                    return Error(path + ".states[" + std::to_string(i) + "].transitions[" + std::to_string(j) + "].to",
                                 "no state is named \"" + to + "\"");
            }
        return true;
    }

    bool ReadParameter(const Json& node, const std::string& path, AnimationBlueprint& controller)
    {
        using Type = AnimatorControllerParameterType;
        if (!node.is_object())
            return Error(path, "expected an object with \"name\" and \"type\"");
        if (!CheckKeys(node, path, {"name", "type", "default"}))
            return false;
        AnimatorControllerParameter parameter;
        if (!ReadString(node, "name", path, parameter.name))
            return false;
        if (parameter.name.empty())
            return Error(path + ".name", "expected the parameter's name");
        for (const AnimatorControllerParameter& other : controller.parameters)
            if (other.name == parameter.name)
                return Error(path + ".name", "two parameters are named \"" + parameter.name + "\"");
        if (!node.contains("type"))
            return Error(path + ".type", "expected one of Float, Int, Bool, Trigger");
        if (!ReadEnumName(node["type"], path + ".type", parameter.type))
            return false;
        if (node.contains("default")) {
            const Json& value = node["default"];
            const std::string at = path + ".default";
            switch (parameter.type) {
            case Type::Float:
                if (!value.is_number())
                    return Error(at, "expected a number");
                parameter.defaultFloat = value.get<float>();
                break;
            case Type::Int:
                if (!value.is_number_integer())
                    return Error(at, "expected an integer");
                parameter.defaultInt = value.get<int>();
                break;
            case Type::Bool:
                if (!value.is_boolean())
                    return Error(at, "expected true or false");
                parameter.defaultBool = value.get<bool>();
                break;
            case Type::Trigger: return Error(at, "a trigger has no default: it starts unset");
            }
        }
        controller.parameters.push_back(std::move(parameter));
        return true;
    }

    bool ReadAnimatorState(const Json& node, const std::string& path, AnimationBlueprint& controller)
    {
        if (!node.is_object())
            return Error(path, "expected an object with \"name\"");
        if (!CheckKeys(node, path, {"name", "clip", "length", "speed", "transitions"}))
            return false;
        AnimatorStateBlueprint state;
        if (!ReadString(node, "name", path, state.state.name))
            return false;
        if (state.state.name.empty())
            return Error(path + ".name", "expected the state's name");
        for (const AnimatorStateBlueprint& other : controller.states)
            if (other.state.name == state.state.name)
                return Error(path + ".name", "two states are named \"" + state.state.name + "\"");
        state.clip.kind = &ValueTraits<Handle<AnimationClip>>::Kind();
        state.clip.plain = Value::Reference(*state.clip.kind, ObjectId{});
        if (node.contains("clip") && !ReadValue(node["clip"], path + ".clip", *state.clip.kind, state.clip))
            return false;
        if (node.contains("length") && state.clip.reference >= 0)
            return Error(path + ".length", "a state with a clip plays for the clip's length");
        if (node.contains("length") && !(node["length"].is_number() && node["length"].get<float>() > 0.0f))
            return Error(path + ".length", "expected a number of seconds above 0");
        if (!ReadNumber(node, "length", path, 0.0f, state.state.length) ||
            !ReadNumber(node, "speed", path, 0.0f, state.state.speed))
            return false;
        if (node.contains("transitions") &&
            !ForEach(node["transitions"], path + ".transitions", [&](const Json& entry, const std::string& at) {
                return ReadAnimatorTransition(entry, at, controller, false, state.state.transitions.emplace_back());
            }))
            return false;
        controller.states.push_back(std::move(state));
        return true;
    }

    bool ReadAnimatorTransition(const Json& node, const std::string& path, const AnimationBlueprint& controller,
                                bool fromAnyState, AnimatorStateTransition& transition)
    {
        if (!node.is_object())
            return Error(path, "expected an object with \"to\"");
        if (fromAnyState ? !CheckKeys(node, path, {"to", "conditions", "exitTime", "offset", "canTransitionToSelf"})
                         : !CheckKeys(node, path, {"to", "conditions", "exitTime", "offset"}))
            return false;
        if (!node.contains("to") || !node["to"].is_string())
            return Error(path + ".to", "expected the name of a state");
        transition.destination = node["to"].get<std::string>();
        transition.hasExitTime = node.contains("exitTime");
        if (!ReadNumber(node, "exitTime", path, 0.0f, transition.exitTime) ||
            !ReadNumber(node, "offset", path, 0.0f, transition.offset) ||
            !ReadBool(node, "canTransitionToSelf", path, transition.canTransitionToSelf))
            return false;
        if (node.contains("conditions") &&
            !ForEach(node["conditions"], path + ".conditions", [&](const Json& entry, const std::string& at) {
                return ReadCondition(entry, at, controller, transition.conditions.emplace_back());
            }))
            return false;
        if (transition.conditions.empty() && !transition.hasExitTime)
            return Error(path, "a transition needs \"conditions\" or an \"exitTime\"");
        return true;
    }

    bool ReadCondition(const Json& node, const std::string& path, const AnimationBlueprint& controller,
                       AnimatorCondition& condition)
    {
        using Mode = AnimatorConditionMode;
        using Type = AnimatorControllerParameterType;
        if (!node.is_object())
            return Error(path, "expected an object with \"parameter\" and \"mode\"");
        if (!CheckKeys(node, path, {"parameter", "mode", "threshold"}))
            return false;
        if (!ReadString(node, "parameter", path, condition.parameter))
            return false;
        const auto parameter = std::find_if(controller.parameters.begin(), controller.parameters.end(),
                                            [&](const AnimatorControllerParameter& p) { return p.name == condition.parameter; });
        if (parameter == controller.parameters.end())
            return Error(path + ".parameter", "no parameter is named \"" + condition.parameter + "\"");
        if (!node.contains("mode"))
            return Error(path + ".mode", "expected one of If, IfNot, Greater, Less, Equals, NotEqual");
        if (!ReadEnumName(node["mode"], path + ".mode", condition.mode))
            return false;
        const bool comparison = condition.mode != Mode::If && condition.mode != Mode::IfNot;
        switch (parameter->type) {
        case Type::Bool:
            if (comparison)
                return Error(path + ".mode", "a Bool parameter takes If or IfNot");
            break;
        case Type::Trigger:
            if (condition.mode != Mode::If)
                return Error(path + ".mode", "a Trigger parameter takes If");
            break;
        case Type::Float:
            if (condition.mode != Mode::Greater && condition.mode != Mode::Less)
                return Error(path + ".mode", "a Float parameter takes Greater or Less");
            break;
        case Type::Int:
            if (!comparison)
                return Error(path + ".mode", "an Int parameter takes Greater, Less, Equals or NotEqual");
            break;
        }
        if (!comparison) {
            if (node.contains("threshold"))
                return Error(path + ".threshold", "If and IfNot take no threshold");
            return true;
        }
        if (!node.contains("threshold"))
            return Error(path + ".threshold", "expected the number to compare with");
        const Json& threshold = node["threshold"];
        if (parameter->type == Type::Int ? !threshold.is_number_integer() : !threshold.is_number())
            return Error(path + ".threshold", parameter->type == Type::Int ? "expected an integer" : "expected a number");
        condition.threshold = threshold.get<float>();
        return true;
    }

    bool ReadClip(AnimationBlueprint& clip, const Json& asset, const std::string& assetPath)
    {
        if (asset.contains("tracks")) {
            const Json& tracks = asset["tracks"];
            const std::string path = assetPath + ".tracks";
            if (!tracks.is_object())
                return Error(path, "expected an object: track name -> array of keys");
            for (const auto& [name, keys] : tracks.items())
                if (!ReadTrack(clip, name, keys, path + "." + name))
                    return false;
        }
        if (asset.contains("events") &&
            !ForEach(asset["events"], assetPath + ".events", [&](const Json& entry, const std::string& at) {
                return ReadAnimationEvent(entry, at, clip);
            }))
            return false;
        return true;
    }

    bool ReadTrack(AnimationBlueprint& clip, const std::string& name, const Json& keys, const std::string& path)
    {
        const std::size_t slash = name.rfind('/');
        const std::string objectPath = slash == std::string::npos ? std::string() : name.substr(0, slash);
        const std::string property = slash == std::string::npos ? name : name.substr(slash + 1);
        if (slash != std::string::npos &&
            (objectPath.empty() || objectPath.front() == '/' || objectPath.find("//") != std::string::npos))
            return Error(path, "expected a path of child names such as \"Bands/Top/position.y\"");
        const AnimatedProperty* animated = FindAnimatedProperty(property);
        if (!animated && property != "active" && property != "sprite")
            return Error(path, "unknown track \"" + property +
                                   "\" (position.x, position.y, rotation.z, scale.x, scale.y, color.r, color.g, color.b, "
                                   "color.a, active, sprite; after a child path such as \"Top/\" for a descendant)");
        if (!keys.is_array() || keys.empty())
            return Error(path, "expected an array of keys {\"time\": seconds, \"value\": ...}");
        auto found = std::find_if(clip.tracks.begin(), clip.tracks.end(),
                                  [&](const AnimationTracksBlueprint& tracks) { return tracks.path == objectPath; });
        if (found == clip.tracks.end()) {
            clip.tracks.push_back({});
            clip.tracks.back().path = objectPath;
            found = clip.tracks.end() - 1;
        }
        AnimationTracksBlueprint& tracks = *found;
        if (animated)
            tracks.floats.push_back({*animated, {}});
        float previous = -1.0f;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const Json& key = keys[i];
            const std::string at = path + "[" + std::to_string(i) + "]";
            if (!key.is_object() || !key.contains("time") || !key.contains("value"))
                return Error(at, "expected {\"time\": seconds, \"value\": ...}");
            if (!CheckKeys(key, at, {"time", "value"}))
                return false;
            if (!key["time"].is_number() || key["time"].get<float>() < 0.0f)
                return Error(at + ".time", "expected a number of seconds, at least 0");
            const float time = key["time"].get<float>();
            if (time <= previous)
                return Error(at + ".time", "keys go in time order: " + ShortNumber(time) + " comes after " +
                                               ShortNumber(previous));
            previous = time;
            const Json& value = key["value"];
            if (animated) {
                if (!value.is_number())
                    return Error(at + ".value", "expected a number");
                tracks.floats.back().keys.push_back({time, value.get<float>()});
            } else if (property == "active") {
                if (!value.is_boolean())
                    return Error(at + ".value", "expected true or false");
                tracks.active.push_back({time, value.get<bool>()});
            } else {
                SpriteKeyBlueprint sprite;
                sprite.time = time;
                sprite.asset.kind = &ValueTraits<Handle<SpriteAsset>>::Kind();
                if (value.is_string() && !value.get<std::string>().empty()) {
                    sprite.name = value.get<std::string>();
                } else if (!value.is_object() || !ReadReference(value, at + ".value", *sprite.asset.kind, sprite.asset)) {
                    return Error(at + ".value", "expected an image of the data folder (\"sprites/door\") or "
                                                "{\"ref\": \"<id>\"} of a SpriteAsset");
                }
                tracks.sprite.push_back(std::move(sprite));
            }
        }
        return true;
    }

    bool ReadAnimationEvent(const Json& node, const std::string& path, AnimationBlueprint& clip)
    {
        if (!node.is_object())
            return Error(path, "expected an object with \"time\" and \"function\"");
        if (!CheckKeys(node, path, {"time", "function", "argument"}))
            return false;
        AnimationEvent event;
        if (!node.contains("time") || !node["time"].is_number() || node["time"].get<float>() < 0.0f)
            return Error(path + ".time", "expected a number of seconds, at least 0");
        event.time = node["time"].get<float>();
        if (!clip.events.empty() && event.time < clip.events.back().time)
            return Error(path + ".time", "events go in time order: " + ShortNumber(event.time) + " comes after " +
                                             ShortNumber(clip.events.back().time));
        if (!ReadString(node, "function", path, event.function))
            return false;
        if (event.function.empty())
            return Error(path + ".function", "expected the name of an operation of a component of the animated object");
        if (node.contains("argument")) {
            const Json& argument = node["argument"];
            if (argument.is_boolean())
                event.argument = Value(argument.get<bool>());
            else if (argument.is_number_integer())
                event.argument = Value(argument.get<int>());
            else if (argument.is_number())
                event.argument = Value(argument.get<float>());
            else if (argument.is_string())
                event.argument = Value(argument.get<std::string>());
            else
                return Error(path + ".argument", "expected a bool, a number or a string");
        }
        clip.events.push_back(std::move(event));
        return true;
    }
};

// [SECTION] Instantiation

Value Resolve(const ValueTemplate& value, const std::vector<ObjectId>& ids)
{
    if (value.isArray) {
        std::vector<Value> elements;
        for (const ValueTemplate& element : value.elements)
            elements.push_back(Resolve(element, ids));
        return Value::Array(*value.kind, std::move(elements));
    }
    if (value.reference >= 0)
        return Value::Reference(*value.kind, ids[value.reference]);
    return value.plain;
}

using SettingsToApply = std::vector<std::pair<Object*, const std::vector<SettingBlueprint>*>>;
using MachinesToBuild = std::vector<std::pair<StateMachine*, const MachineBlueprint*>>;

void Apply(BindableSetting& bindable, const ActionSettingBlueprint& setting, const std::vector<ObjectId>& ids)
{
    using Mode = ActionSettingBlueprint::Mode;
    switch (setting.mode) {
    case Mode::Constant: bindable.SetConstant(Resolve(setting.constant, ids)); break;
    case Mode::Variable: bindable.BindVariable(setting.variable); break;
    case Mode::None: bindable.SetNone(); break;
    case Mode::Owner: bindable.SetOwner(); break;
    }
}

void BuildMachine(StateMachine& machine, const MachineBlueprint& blueprint, const std::vector<ObjectId>& ids)
{
    for (const VariableBlueprint& variable : blueprint.variables)
        machine.AddVariable(variable.name, Resolve(variable.value, ids));
    for (const StateBlueprint& state : blueprint.states)
        machine.AddState(state.name);
    machine.SetStartState(blueprint.start);
    for (const StateBlueprint& state : blueprint.states) {
        for (const auto& [event, target] : state.transitions)
            machine.AddTransition(state.name, event, target);
        for (const ActionBlueprint& action : state.actions) {
            std::unique_ptr<Object> made = action.type->Create();
            StateAction& added = machine.AddAction(state.name, std::unique_ptr<StateAction>(static_cast<StateAction*>(made.release())));
            for (const ActionSettingBlueprint& setting : action.settings) {
                if (setting.isList) {
                    BindableList& list = setting.field->bindableList(added);
                    list.Resize(setting.entries.size());
                    for (std::size_t i = 0; i < setting.entries.size(); ++i)
                        Apply(list.At(i), setting.entries[i], ids);
                } else if (setting.field->bindable) {
                    Apply(setting.field->bindable(added), setting, ids);
                } else {
                    setting.field->set(added, Resolve(setting.constant, ids));
                }
            }
        }
    }
    for (const auto& [event, target] : blueprint.globalTransitions)
        machine.AddGlobalTransition(event, target);
}

void Build(const SceneBlueprint& file, const ObjectBlueprint& blueprint, World& world, Scene& scene, SceneObject* parent,
           std::vector<ObjectId>& ids, SettingsToApply& settings, MachinesToBuild& machines)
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
        if (component.machine != NoMachine)
            machines.emplace_back(static_cast<StateMachine*>(&attached), &file.machines[component.machine]);
    }
    for (const ObjectBlueprint& child : blueprint.children)
        Build(file, child, world, scene, &object, ids, settings, machines);
}

// [SECTION] Animation: controllers and clips from their blueprints
void BuildAnimation(Object& asset, const AnimationBlueprint& blueprint, const std::vector<ObjectId>& ids)
{
    if (auto* controller = dynamic_cast<AnimatorController*>(&asset)) {
        for (const AnimatorControllerParameter& parameter : blueprint.parameters)
            controller->AddParameter(parameter.name, parameter.type) = parameter;
        for (const AnimatorStateBlueprint& state : blueprint.states) {
            AnimatorState& added =
                controller->AddState(state.state.name, FromValue<Handle<AnimationClip>>(Resolve(state.clip, ids)));
            added.length = state.state.length;
            added.speed = state.state.speed;
            added.transitions = state.state.transitions;
        }
        for (const AnimatorStateTransition& transition : blueprint.anyState)
            controller->AddAnyStateTransition(transition.destination) = transition;
        controller->SetDefaultState(blueprint.defaultState);
        return;
    }
    auto& clip = static_cast<AnimationClip&>(asset);
    for (const AnimationTracksBlueprint& tracks : blueprint.tracks) {
        for (const auto& track : tracks.floats)
            for (const FloatKey& key : track.keys)
                clip.AddKey(track.property, key.time, key.value, tracks.path);
        for (const BoolKey& key : tracks.active)
            clip.AddActiveKey(key.time, key.value, tracks.path);
        for (const SpriteKeyBlueprint& key : tracks.sprite) {
            SpriteKey sprite;
            sprite.time = key.time;
            sprite.name = key.name;
            if (key.name.empty())
                sprite.asset = FromValue<Handle<SpriteAsset>>(Resolve(key.asset, ids));
            clip.AddSpriteKey(std::move(sprite), tracks.path);
        }
    }
    for (const AnimationEvent& event : blueprint.events)
        clip.AddEvent(event);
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
    MachinesToBuild machines;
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
        Build(blueprint, root, world, scene, nullptr, ids, settings, machines);
        roots.push_back(Handle<SceneObject>::FromId(ids[root.entity]).Get());
    }
    for (auto& [object, values] : settings)
        for (const SettingBlueprint& setting : *values)
            setting.field->set(*object, Resolve(setting.value, ids));
    for (const AssetBlueprint& asset : blueprint.assets)
        if (asset.animation != NoAnimation)
            BuildAnimation(*Handle<Object>::FromId(ids[asset.entity]).Get(), blueprint.animations[asset.animation], ids);
    for (auto& [machine, machineBlueprint] : machines)
        BuildMachine(*machine, *machineBlueprint, ids);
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
