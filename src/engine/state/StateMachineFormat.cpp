// A StateMachine's "machine" block in scene files: its variables, states, transitions and actions.
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/SceneBlockRegistry.h"
#include "engine/state/StateMachine.h"

namespace engine {

namespace {

// [SECTION] Blueprint: the machine as the file describes it, built once the scene's objects exist.
struct ActionSettingBlueprint {
    // Points at the type's own field description, which the blueprint doesn't own. In the entries
    // of a list it stays null, because only the list's setting names a field and Build reaches the
    // entries through that one.
    const FieldInfo* field = nullptr;
    // Constant is the default on purpose: ReadBindable sets a mode only for the other three forms,
    // so a value that falls through to ReadValue needs no further marking.
    enum class Mode { Constant, Variable, None, Owner } mode = Mode::Constant;
    // Kept as a template because references to scene objects can become values only when Build is
    // handed the ids.
    ValueTemplate constant;
    std::string variable;
    // When true, the mode, constant and variable of this setting are unused and only the entries
    // count.
    bool isList = false;
    std::vector<ActionSettingBlueprint> entries; // of a list, each a constant, a binding or none
};

struct ActionBlueprint {
    // Build calls Create on this without a check; ReadAction keeps that valid by dropping an
    // action whose type did not resolve.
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

// Shared by single bindable settings and by the entries of a list. Only a constant needs the ids;
// a variable is bound by its name alone.
void Apply(BindableSetting& bindable, const ActionSettingBlueprint& setting, std::span<const ObjectId> ids)
{
    using Mode = ActionSettingBlueprint::Mode;
    switch (setting.mode) {
    case Mode::Constant: bindable.SetConstant(setting.constant.Resolve(ids)); break;
    case Mode::Variable: bindable.BindVariable(setting.variable); break;
    case Mode::None: bindable.SetNone(); break;
    case Mode::Owner: bindable.SetOwner(); break;
    }
}

class MachineBlock final : public SceneBlock {
public:
    std::vector<VariableBlueprint> variables;
    std::string start;
    std::vector<std::pair<std::string, std::string>> globalTransitions;
    std::vector<StateBlueprint> states;

    // Replays the blueprint on the owner through the same calls that code would use. It reports no
    // errors, because names, kinds and targets were checked while reading. The blueprint is left
    // unchanged, since each Resolve makes a value from the ids passed in.
    void Build(Object& owner, std::span<const ObjectId> ids) const override
    {
        // The cast is unchecked: it relies on this block being registered for StateMachine, so an
        // owner of another type must never get here.
        auto& machine = static_cast<StateMachine&>(owner);
        // Variables are declared first, so they exist before an action's setting is bound to one
        // by name.
        for (const VariableBlueprint& variable : variables)
            machine.AddVariable(variable.name, variable.value.Resolve(ids));
        // All states are added before any transition, so the first state in the file may lead to
        // the last one.
        for (const StateBlueprint& state : states)
            machine.AddState(state.name);
        // The name is empty only for a machine without states; otherwise the reader has filled in
        // the first state.
        machine.SetStartState(start);
        for (const StateBlueprint& state : states) {
            for (const auto& [event, target] : state.transitions)
                machine.AddTransition(state.name, event, target);
            for (const ActionBlueprint& action : state.actions) {
                // Ownership moves from the Object pointer to a StateAction pointer by release and
                // cast. This is sound only for types derived from StateAction, the base that
                // ReadAction passes to ReadType.
                std::unique_ptr<Object> made = action.type->Create();
                StateAction& added =
                    machine.AddAction(state.name, std::unique_ptr<StateAction>(static_cast<StateAction*>(made.release())));
                // Settings go on the reference AddAction returned, after the call, because adding
                // an action resets it to its defaults. Settings the file leaves out therefore keep
                // those defaults.
                for (const ActionSettingBlueprint& setting : action.settings) {
                    if (setting.isList) {
                        BindableList& list = setting.field->bindableList(added);
                        // The list gets its full length before any entry is touched, as At(i)
                        // needs the slot to exist. For example, [2, {"var": "speed"}, null]
                        // resizes to 3, then sets a constant, a binding and none.
                        list.Resize(setting.entries.size());
                        for (std::size_t i = 0; i < setting.entries.size(); ++i)
                            Apply(list.At(i), setting.entries[i], ids);
                    } else if (setting.field->bindable) {
                        Apply(setting.field->bindable(added), setting, ids);
                    } else {
                        setting.field->set(added, setting.constant.Resolve(ids));
                    }
                }
            }
        }
        for (const auto& [event, target] : globalTransitions)
            machine.AddGlobalTransition(event, target);
    }
};

// [SECTION] Reading

Value DefaultValue(const ValueKind& kind)
{
    // Used for a variable declared without a value. Each case yields a value of the requested
    // kind, because AddVariable takes the variable's kind from the value it receives.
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
    // An enumeration starts at its first listed value, which need not be 0: with values 5 and 9
    // the default is 5. The 0 is used only when the enumeration lists no values.
    case ValueType::Enum:
        return Value::Enum(*kind.enumType, kind.enumType->values.empty() ? 0 : kind.enumType->values.front().second);
    // References and arrays are built from the kind as well, so an unset reference or an empty
    // array still knows what it may hold.
    case ValueType::SceneObject:
    case ValueType::Object: return Value::Reference(kind, ObjectId{});
    case ValueType::Array: return Value::Array(kind, {});
    case ValueType::None: break;
    }
    return Value();
}

// Reads one machine; the variables declared so far say what a setting may bind to.
class MachineReader {
public:
    MachineReader(SceneReadContext& context, MachineBlock& machine) : _context(context), _machine(machine) {}

    // Reads in dependency order and stops at the first error. Variables come before states, since
    // settings look them up; the start state and all transition targets are checked last, when
    // every state name is known. On failure the block may be partly filled, and ReadMachineBlock
    // throws it away.
    bool ReadMachine(const Json& node, const std::string& path)
    {
        if (!node.is_object())
            return _context.Error(path, "expected an object with \"states\"");
        if (!_context.CheckKeys(node, path, {"variables", "start", "globalTransitions", "states"}))
            return false;
        if (node.contains("variables") &&
            !_context.ForEach(node["variables"], path + ".variables", [&](const Json& entry, const std::string& at) {
                return ReadVariable(entry, at);
            }))
            return false;
        if (!node.contains("states"))
            return _context.Error(path, "missing \"states\" (an array of states)");
        if (!_context.ForEach(node["states"], path + ".states", [&](const Json& entry, const std::string& at) {
                return ReadState(entry, at);
            }))
            return false;
        // Searches the states read so far, so it gives a final answer only from this point on.
        const auto hasState = [&](std::string_view name) {
            return std::any_of(_machine.states.begin(), _machine.states.end(),
                               [&](const StateBlueprint& state) { return state.name == name; });
        };
        if (!_context.ReadString(node, "start", path, _machine.start))
            return false;
        // An empty start counts as not given: with states Idle and Walk and no "start", the
        // machine starts in Idle.
        if (_machine.start.empty() && !_machine.states.empty())
            _machine.start = _machine.states.front().name;
        if (!_machine.start.empty() && !hasState(_machine.start))
            return _context.Error(path + ".start", "no state is named \"" + _machine.start + "\"");
        if (node.contains("globalTransitions") &&
            !ReadTransitions(node["globalTransitions"], path + ".globalTransitions", _machine.globalTransitions))
            return false;
        for (const auto& [event, target] : _machine.globalTransitions)
            if (!hasState(target))
                return _context.Error(path + ".globalTransitions." + event, "no state is named \"" + target + "\"");
        // Targets are checked here and not in ReadState, where a transition to a state further
        // down the file would look unknown. The index rebuilds the path for the message, such as
        // .states[1].transitions.HIT.
        for (std::size_t i = 0; i < _machine.states.size(); ++i)
            for (const auto& [event, target] : _machine.states[i].transitions)
                if (!hasState(target))
                    return _context.Error(path + ".states[" + std::to_string(i) + "].transitions." + event,
                                          "no state is named \"" + target + "\"");
        return true;
    }

private:
    bool ReadVariable(const Json& node, const std::string& path)
    {
        if (!node.is_object())
            return _context.Error(path, "expected an object with \"name\" and \"type\"");
        if (!_context.CheckKeys(node, path, {"name", "type", "value"}))
            return false;
        VariableBlueprint variable;
        std::string typeName;
        if (!_context.ReadString(node, "name", path, variable.name) || !_context.ReadString(node, "type", path, typeName))
            return false;
        if (variable.name.empty())
            return _context.Error(path + ".name", "expected the variable's name");
        // The machine keeps its variables in a map by name, so a second declaration could not
        // exist beside the first.
        if (_variables.contains(variable.name))
            return _context.Error(path + ".name", "the variable \"" + variable.name + "\" is declared twice");
        const ValueKind* kind = TypeRegistry::KindNamed(typeName);
        if (!kind || kind->type == ValueType::None)
            return _context.Error(path + ".type", "unknown variable type \"" + typeName +
                                                      "\" (bool, int, float, string, Vector2, Vector3, Color, Rect, "
                                                      "Quaternion, SceneObject, a component or enumeration name, Array<...>)");
        if (node.contains("value")) {
            if (!_context.ReadValue(node["value"], path + ".value", *kind, variable.value))
                return false;
        } else {
            // Fills the template by hand, as ReadValue would have done from a given value. The
            // plain value holds the whole default, an empty array included, so isArray is false
            // even for an Array<...> kind.
            variable.value.kind = kind;
            variable.value.plain = DefaultValue(*kind);
            variable.value.isArray = false;
        }
        // This must come before the push below, which moves the variable and its name away.
        _variables.emplace(variable.name, kind);
        _machine.variables.push_back(std::move(variable));
        return true;
    }

    // Checks only the shape, event name to string; whether the target states exist is left to
    // ReadMachine.
    bool ReadTransitions(const Json& node, const std::string& path, std::vector<std::pair<std::string, std::string>>& out)
    {
        if (!node.is_object())
            return _context.Error(path, "expected an object of event names and target states");
        for (const auto& [event, target] : node.items()) {
            if (!target.is_string())
                return _context.Error(path + "." + event, "expected the name of a state");
            out.emplace_back(event, target.get<std::string>());
        }
        return true;
    }

    bool ReadState(const Json& node, const std::string& path)
    {
        if (!node.is_object())
            return _context.Error(path, "expected an object with \"name\"");
        if (!_context.CheckKeys(node, path, {"name", "transitions", "actions"}))
            return false;
        StateBlueprint state;
        if (!_context.ReadString(node, "name", path, state.name))
            return false;
        if (state.name.empty())
            return _context.Error(path + ".name", "expected the state's name");
        // The start and the transitions refer to states by name alone, so names must be unique.
        // The state being read is not in the list yet and cannot match itself.
        for (const StateBlueprint& other : _machine.states)
            if (other.name == state.name)
                return _context.Error(path + ".name", "two states are named \"" + state.name + "\"");
        if (node.contains("transitions") && !ReadTransitions(node["transitions"], path + ".transitions", state.transitions))
            return false;
        // Actions are appended in file order, which is the order in which the machine later calls
        // them.
        if (node.contains("actions") &&
            !_context.ForEach(node["actions"], path + ".actions", [&](const Json& entry, const std::string& at) {
                return ReadAction(entry, at, state);
            }))
            return false;
        _machine.states.push_back(std::move(state));
        return true;
    }

    bool ReadAction(const Json& node, const std::string& path, StateBlueprint& state)
    {
        if (!node.is_object())
            return _context.Error(path, "expected an object with \"type\"");
        if (!_context.CheckKeys(node, path, {"type", "settings"}))
            return false;
        ActionBlueprint action;
        action.type = _context.ReadType(node, path, StateAction::StaticType());
        if (!action.type)
            return false;
        if (node.contains("settings")) {
            const Json& values = node["settings"];
            if (!values.is_object())
                return _context.Error(path + ".settings", "expected an object of settings");
            // A throwaway instance answers what its settings accept; making one touches no world.
            const std::unique_ptr<Object> sample = action.type->Create();
            for (const auto& [key, value] : values.items()) {
                const std::string at = path + ".settings." + key;
                // An unknown key is an error instead of being skipped, so a misspelt setting
                // cannot silently leave the default in place.
                const FieldInfo* field = action.type->FindField(key);
                if (!field)
                    return _context.Error(at, "unknown setting of " + action.type->Name());
                ActionSettingBlueprint setting;
                setting.field = field;
                if (!ReadActionSetting(value, at, *field, *sample, setting))
                    return false;
                action.settings.push_back(std::move(setting));
            }
        }
        state.actions.push_back(std::move(action));
        return true;
    }

    // The field decides the form: a bindable list takes an array, a plain field takes only a
    // value, and a single bindable takes any form ReadBindable knows. The sample is asked only
    // whether the setting accepts the owner; nothing is written to it.
    bool ReadActionSetting(const Json& node, const std::string& path, const FieldInfo& field, Object& sample,
                           ActionSettingBlueprint& setting)
    {
        if (field.bindableList) {
            const ValueKind& entryKind = *field.kind->element;
            if (!node.is_array())
                return _context.Error(path, "expected an array of " + entryKind.Name() + " settings, each a constant, " +
                                                "{\"var\": \"<variable>\"} or null");
            setting.isList = true;
            for (std::size_t i = 0; i < node.size(); ++i) {
                setting.entries.emplace_back();
                // The entry is appended first and filled in place. Passing false means "owner" has
                // no special meaning inside a list and is read as an ordinary value.
                if (!ReadBindable(node[i], path + "[" + std::to_string(i) + "]", entryKind, false, setting.entries.back()))
                    return false;
            }
            return true;
        }
        if (!field.bindable)
            return _context.ReadValue(node, path, *field.kind, setting.constant);
        return ReadBindable(node, path, *field.kind, field.bindable(sample).AcceptsOwner(), setting);
    }

    // A constant, {"var": NAME} of a variable whose kind `kind` accepts, null, or "owner" where allowed.
    bool ReadBindable(const Json& node, const std::string& path, const ValueKind& kind, bool acceptsOwner,
                      ActionSettingBlueprint& setting)
    {
        using Mode = ActionSettingBlueprint::Mode;
        // The special forms are tried before the constant, so null never reaches ReadValue from
        // here.
        if (node.is_null()) {
            setting.mode = Mode::None;
            return true;
        }
        // Where the owner is accepted, the word is taken as the owner even if the setting's kind
        // is string; elsewhere the same text goes on to ReadValue.
        if (node.is_string() && node.get<std::string>() == "owner" && acceptsOwner) {
            setting.mode = Mode::Owner;
            return true;
        }
        // The object must hold "var" and nothing else. With a second key it is not a binding and
        // is read as a constant of the setting's kind.
        if (node.is_object() && node.size() == 1 && node.contains("var")) {
            if (!node["var"].is_string())
                return _context.Error(path + ".var", "expected the name of a variable of this machine");
            setting.mode = Mode::Variable;
            setting.variable = node["var"].get<std::string>();
            const auto found = _variables.find(setting.variable);
            if (found == _variables.end())
                return _context.Error(path, "this machine has no variable \"" + setting.variable + "\"");
            // The setting's kind judges the variable's kind through Accepts, not by equality, so
            // the direction of the call matters.
            if (!kind.Accepts(*found->second))
                return _context.Error(path, "the variable \"" + setting.variable + "\" is a " + found->second->Name() +
                                                ", not a " + kind.Name());
            return true;
        }
        return _context.ReadValue(node, path, kind, setting.constant);
    }

    SceneReadContext& _context;
    MachineBlock& _machine;
    // Filled by ReadVariable and looked up by ReadBindable; the kinds belong to the type registry.
    std::map<std::string, const ValueKind*, std::less<>> _variables;
};

std::unique_ptr<SceneBlock> ReadMachineBlock(SceneReadContext& context, const Json& component, const std::string& path)
{
    auto machine = std::make_unique<MachineBlock>();
    // The const index operator requires the key to exist, so this function must be called only for
    // a component that has "machine". On failure the half-read block is freed with its pointer.
    if (!MachineReader(context, *machine).ReadMachine(component["machine"], path + ".machine"))
        return nullptr;
    return machine;
}

// The variable exists for its initializer, which registers the reader during static
// initialization; its value is not read, hence the attribute.
[[maybe_unused]] const bool registered = SceneBlockRegistry::Register({
    .type = &StateMachine::StaticType(),
    .keys = {{"machine", "only a StateMachine has a machine"}},
    .read = ReadMachineBlock,
});

} // namespace

} // namespace engine
