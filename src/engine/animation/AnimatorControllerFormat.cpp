// An AnimatorController's "controller" block in scene files: its parameters, states and transitions.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/SceneBlockRegistry.h"
#include "engine/animation/AnimatorController.h"

namespace engine {

namespace {

// [SECTION] Blueprint: the controller as the file describes it; the clips are references, resolved
// once the scene's assets exist.
struct AnimatorStateBlueprint {
    // The name is handed to AddState and length, speed and transitions are copied afterwards; the
    // clip handle in here stays empty, because Build takes the clip from the template below.
    AnimatorState state; // all but the clip
    ValueTemplate clip;
};

// What ControllerReader fills and Build later applies. By the time it is returned from
// ReadControllerBlock, names are unique and the states and parameters it refers to exist, so Build
// checks nothing again.
class ControllerBlock final : public SceneBlock {
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorStateBlueprint> states;
    std::vector<AnimatorStateTransition> anyState;
    std::string defaultState;

    // Everything is copied out of the block, which is const here, so building leaves it as it was
    // read. `ids` gives the clip references their objects.
    void Build(Object& owner, std::span<const ObjectId> ids) const override
    {
        // The cast is unchecked and relies on the registration below, which ties this block to
        // AnimatorController.
        auto& controller = static_cast<AnimatorController&>(owner);
        // AddParameter returns a reference to the new entry, and the assignment then overwrites
        // the whole entry, defaults included.
        for (const AnimatorControllerParameter& parameter : parameters)
            controller.AddParameter(parameter.name, parameter.type) = parameter;
        // File order matters: the first state added is the default one unless another is named.
        for (const AnimatorStateBlueprint& state : states) {
            AnimatorState& added =
                controller.AddState(state.state.name, FromValue<Handle<AnimationClip>>(state.clip.Resolve(ids)));
            added.length = state.state.length;
            added.speed = state.state.speed;
            // Assigned directly rather than through AddTransition. Destinations are names, so a
            // transition may point to a state that this loop has not added yet.
            added.transitions = state.state.transitions;
        }
        for (const AnimatorStateTransition& transition : anyState)
            controller.AddAnyStateTransition(transition.destination) = transition;
        controller.SetDefaultState(defaultState);
    }
};

// [SECTION] Reading

class ControllerReader {
public:
    ControllerReader(SceneReadContext& context, ControllerBlock& controller) : _context(context), _controller(controller) {}

    // The order of the steps is part of the logic. Parameters come before states and any-state
    // transitions, because ReadCondition looks its parameter up among those already read.
    // Destinations and the default state are checked last, when every state name is known, so a
    // transition may name a state further down the file.
    bool ReadController(const Json& node, const std::string& path)
    {
        if (!node.is_object())
            return _context.Error(path, "expected an object with \"states\" (and optionally \"parameters\", "
                                        "\"defaultState\", \"anyState\")");
        if (!_context.CheckKeys(node, path, {"parameters", "defaultState", "states", "anyState"}))
            return false;
        if (node.contains("parameters") &&
            !_context.ForEach(node["parameters"], path + ".parameters", [&](const Json& entry, const std::string& at) {
                return ReadParameter(entry, at);
            }))
            return false;
        if (!node.contains("states"))
            return _context.Error(path, "missing \"states\" (an array of animator states)");
        if (!_context.ForEach(node["states"], path + ".states", [&](const Json& entry, const std::string& at) {
                return ReadAnimatorState(entry, at);
            }))
            return false;
        if (node.contains("anyState") &&
            !_context.ForEach(node["anyState"], path + ".anyState", [&](const Json& entry, const std::string& at) {
                // The entry is added first and filled in place. If reading it fails, the
                // half-filled entry does no harm, since ReadControllerBlock then drops the whole
                // block.
                _controller.anyState.emplace_back();
                return ReadAnimatorTransition(entry, at, true, _controller.anyState.back());
            }))
            return false;
        // Gives a meaningful answer only once all states are read, which is why it is defined
        // after that loop.
        const auto hasState = [&](const std::string& name) {
            return std::any_of(_controller.states.begin(), _controller.states.end(),
                               [&](const AnimatorStateBlueprint& state) { return state.state.name == name; });
        };
        if (!_context.ReadString(node, "defaultState", path, _controller.defaultState))
            return false;
        // Checked only when the key is present, so leaving it out is no error and the choice falls
        // to the controller.
        if (node.contains("defaultState") && !hasState(_controller.defaultState))
            return _context.Error(path + ".defaultState", "no state is named \"" + _controller.defaultState + "\"");
        for (std::size_t i = 0; i < _controller.anyState.size(); ++i)
            if (!hasState(_controller.anyState[i].destination))
                return _context.Error(path + ".anyState[" + std::to_string(i) + "].to",
                                      "no state is named \"" + _controller.anyState[i].destination + "\"");
        // The entries' own paths are gone by now, so they are rebuilt from the indices. These
        // match the file because each entry read adds exactly one element. A bad second transition
        // of the first state is reported at "states[0].transitions[1].to".
        for (std::size_t i = 0; i < _controller.states.size(); ++i)
            for (std::size_t j = 0; j < _controller.states[i].state.transitions.size(); ++j) {
                const std::string& to = _controller.states[i].state.transitions[j].destination;
                if (!hasState(to))
                    return _context.Error(path + ".states[" + std::to_string(i) + "].transitions[" + std::to_string(j) +
                                              "].to",
                                          "no state is named \"" + to + "\"");
            }
        return true;
    }

private:
    template <class E>
    bool ReadEnumName(const Json& node, const std::string& path, E& out)
    {
        // The accepted spellings come from the enum's registered names, and the number found is
        // cast straight to E.
        const EnumInfo& type = EnumInfoOf<E>();
        if (node.is_string())
            if (const int* number = type.Find(node.get<std::string>())) {
                out = static_cast<E>(*number);
                return true;
            }
        // Reached both for a value that is not a string and for an unknown name, so the message
        // lists the names that would be accepted.
        std::string names;
        for (const auto& [name, number] : type.values)
            names += (names.empty() ? "" : ", ") + name;
        return _context.Error(path, "expected one of " + names);
    }

    // Reads an optional number into `out`. A missing key succeeds and leaves `out` alone, so the
    // defaults in the structs apply: 1 for length, speed and exit time, 0 for offset. `min` itself
    // is accepted.
    bool ReadNumber(const Json& node, const char* key, const std::string& path, float min, float& out)
    {
        if (!node.contains(key))
            return true;
        // The type test must come first: get<float> throws on a value such as a string.
        if (!node[key].is_number() || node[key].get<float>() < min)
            return _context.Error(path + "." + key, "expected a number of at least " + SceneReadContext::ShortNumber(min));
        out = node[key].get<float>();
        return true;
    }

    // Reads one parameter into a local and adds it only when all of it is valid, so the duplicate
    // check never meets the parameter itself.
    bool ReadParameter(const Json& node, const std::string& path)
    {
        using Type = AnimatorControllerParameterType;
        if (!node.is_object())
            return _context.Error(path, "expected an object with \"name\" and \"type\"");
        if (!_context.CheckKeys(node, path, {"name", "type", "default"}))
            return false;
        AnimatorControllerParameter parameter;
        if (!_context.ReadString(node, "name", path, parameter.name))
            return false;
        if (parameter.name.empty())
            return _context.Error(path + ".name", "expected the parameter's name");
        // Conditions find their parameter by name and take the first match, so a second one of the
        // same name could never be reached.
        for (const AnimatorControllerParameter& other : _controller.parameters)
            if (other.name == parameter.name)
                return _context.Error(path + ".name", "two parameters are named \"" + parameter.name + "\"");
        if (!node.contains("type"))
            return _context.Error(path + ".type", "expected one of Float, Int, Bool, Trigger");
        if (!ReadEnumName(node["type"], path + ".type", parameter.type))
            return false;
        if (node.contains("default")) {
            const Json& value = node["default"];
            const std::string at = path + ".default";
            // Only the default that belongs to the type is set; the other two keep their initial
            // values. The type must therefore be read before this. A Float accepts 3 as well as
            // 3.5, while an Int refuses 3.5 and also 3.0, which JSON holds as a floating-point
            // number.
            switch (parameter.type) {
            case Type::Float:
                if (!value.is_number())
                    return _context.Error(at, "expected a number");
                parameter.defaultFloat = value.get<float>();
                break;
            case Type::Int:
                if (!value.is_number_integer())
                    return _context.Error(at, "expected an integer");
                parameter.defaultInt = value.get<int>();
                break;
            case Type::Bool:
                if (!value.is_boolean())
                    return _context.Error(at, "expected true or false");
                parameter.defaultBool = value.get<bool>();
                break;
            case Type::Trigger: return _context.Error(at, "a trigger has no default: it starts unset");
            }
        }
        _controller.parameters.push_back(std::move(parameter));
        return true;
    }

    // Reads one state with its transitions. It joins the block only at the end, so the name check
    // compares it with earlier states alone.
    bool ReadAnimatorState(const Json& node, const std::string& path)
    {
        if (!node.is_object())
            return _context.Error(path, "expected an object with \"name\"");
        if (!_context.CheckKeys(node, path, {"name", "clip", "length", "speed", "transitions"}))
            return false;
        AnimatorStateBlueprint state;
        if (!_context.ReadString(node, "name", path, state.state.name))
            return false;
        if (state.state.name.empty())
            return _context.Error(path + ".name", "expected the state's name");
        for (const AnimatorStateBlueprint& other : _controller.states)
            if (other.state.name == state.state.name)
                return _context.Error(path + ".name", "two states are named \"" + state.state.name + "\"");
        // The kind and an empty reference are set even without a "clip" key, because Build
        // resolves the template of every state.
        state.clip.kind = &ValueTraits<Handle<AnimationClip>>::Kind();
        state.clip.plain = Value::Reference(*state.clip.kind, ObjectId{});
        if (node.contains("clip") && !_context.ReadValue(node["clip"], path + ".clip", *state.clip.kind, state.clip))
            return false;
        // Goes by the reference that was read, not by the key, so a "clip" that yields no
        // reference still allows a length. This has to follow the reading of the clip.
        if (node.contains("length") && state.clip.reference >= 0)
            return _context.Error(path + ".length", "a state with a clip plays for the clip's length");
        // Stricter than ReadNumber below, which would let 0 through. A speed of 0 is accepted, a
        // length of 0 is not.
        if (node.contains("length") && !(node["length"].is_number() && node["length"].get<float>() > 0.0f))
            return _context.Error(path + ".length", "expected a number of seconds above 0");
        if (!ReadNumber(node, "length", path, 0.0f, state.state.length) ||
            !ReadNumber(node, "speed", path, 0.0f, state.state.speed))
            return false;
        if (node.contains("transitions") &&
            !_context.ForEach(node["transitions"], path + ".transitions", [&](const Json& entry, const std::string& at) {
                return ReadAnimatorTransition(entry, at, false, state.state.transitions.emplace_back());
            }))
            return false;
        _controller.states.push_back(std::move(state));
        return true;
    }

    // Reads one transition into an element its caller has already added, for both a state's own
    // list and the any-state list. That the destination exists is left to ReadController, since
    // later states are not read yet.
    bool ReadAnimatorTransition(const Json& node, const std::string& path, bool fromAnyState,
                                AnimatorStateTransition& transition)
    {
        if (!node.is_object())
            return _context.Error(path, "expected an object with \"to\"");
        // Only any-state transitions may carry "canTransitionToSelf"; in a state's own transition
        // it is not among the allowed keys.
        if (fromAnyState
                ? !_context.CheckKeys(node, path, {"to", "conditions", "exitTime", "offset", "canTransitionToSelf"})
                : !_context.CheckKeys(node, path, {"to", "conditions", "exitTime", "offset"}))
            return false;
        if (!node.contains("to") || !node["to"].is_string())
            return _context.Error(path + ".to", "expected the name of a state");
        transition.destination = node["to"].get<std::string>();
        // The presence of the key turns the exit time on, whatever its value. Writing "exitTime":
        // 1 thus differs from leaving it out, although the field holds 1 in both cases.
        transition.hasExitTime = node.contains("exitTime");
        if (!ReadNumber(node, "exitTime", path, 0.0f, transition.exitTime) ||
            !ReadNumber(node, "offset", path, 0.0f, transition.offset) ||
            !_context.ReadBool(node, "canTransitionToSelf", path, transition.canTransitionToSelf))
            return false;
        if (node.contains("conditions") &&
            !_context.ForEach(node["conditions"], path + ".conditions", [&](const Json& entry, const std::string& at) {
                return ReadCondition(entry, at, transition.conditions.emplace_back());
            }))
            return false;
        // With no conditions, "all hold" is true at once, so without an exit time the transition
        // would fire as soon as it was checked. An empty "conditions" array counts as none. An
        // "exitTime" of 0.9 alone is enough.
        if (transition.conditions.empty() && !transition.hasExitTime)
            return _context.Error(path, "a transition needs \"conditions\" or an \"exitTime\"");
        return true;
    }

    // Reads one condition and checks that its mode suits the type of the parameter it names. The
    // parameters must all have been read before.
    bool ReadCondition(const Json& node, const std::string& path, AnimatorCondition& condition)
    {
        using Mode = AnimatorConditionMode;
        using Type = AnimatorControllerParameterType;
        if (!node.is_object())
            return _context.Error(path, "expected an object with \"parameter\" and \"mode\"");
        if (!_context.CheckKeys(node, path, {"parameter", "mode", "threshold"}))
            return false;
        if (!_context.ReadString(node, "parameter", path, condition.parameter))
            return false;
        const auto parameter =
            std::find_if(_controller.parameters.begin(), _controller.parameters.end(),
                         [&](const AnimatorControllerParameter& p) { return p.name == condition.parameter; });
        if (parameter == _controller.parameters.end())
            return _context.Error(path + ".parameter", "no parameter is named \"" + condition.parameter + "\"");
        if (!node.contains("mode"))
            return _context.Error(path + ".mode", "expected one of If, IfNot, Greater, Less, Equals, NotEqual");
        if (!ReadEnumName(node["mode"], path + ".mode", condition.mode))
            return false;
        // True for Greater, Less, Equals and NotEqual, the modes that need a threshold.
        const bool comparison = condition.mode != Mode::If && condition.mode != Mode::IfNot;
        // A comparison is not enough for a Float: Equals passes `comparison` but is refused there,
        // while an Int takes all four. A new parameter type needs a case here, or its conditions
        // would go unchecked.
        switch (parameter->type) {
        case Type::Bool:
            if (comparison)
                return _context.Error(path + ".mode", "a Bool parameter takes If or IfNot");
            break;
        case Type::Trigger:
            if (condition.mode != Mode::If)
                return _context.Error(path + ".mode", "a Trigger parameter takes If");
            break;
        case Type::Float:
            if (condition.mode != Mode::Greater && condition.mode != Mode::Less)
                return _context.Error(path + ".mode", "a Float parameter takes Greater or Less");
            break;
        case Type::Int:
            if (!comparison)
                return _context.Error(path + ".mode", "an Int parameter takes Greater, Less, Equals or NotEqual");
            break;
        }
        // A threshold that would have no effect is an error rather than ignored; the field keeps
        // its 0.
        if (!comparison) {
            if (node.contains("threshold"))
                return _context.Error(path + ".threshold", "If and IfNot take no threshold");
            return true;
        }
        if (!node.contains("threshold"))
            return _context.Error(path + ".threshold", "expected the number to compare with");
        const Json& threshold = node["threshold"];
        // An Int compared with 2.5 is refused here, though the threshold is stored as a float for
        // both types.
        if (parameter->type == Type::Int ? !threshold.is_number_integer() : !threshold.is_number())
            return _context.Error(path + ".threshold",
                                  parameter->type == Type::Int ? "expected an integer" : "expected a number");
        condition.threshold = threshold.get<float>();
        return true;
    }

    // Both are borrowed, so the reader must not outlive the call that made it.
    SceneReadContext& _context;
    ControllerBlock& _controller;
};

// The registry's entry point. Null means the read failed, with the reason already passed to the
// context; whatever was read up to then is freed with the block. The asset must have a
// "controller" key, as indexing a const Json does not add a missing one.
std::unique_ptr<SceneBlock> ReadControllerBlock(SceneReadContext& context, const Json& asset, const std::string& path)
{
    auto controller = std::make_unique<ControllerBlock>();
    if (!ControllerReader(context, *controller).ReadController(asset["controller"], path + ".controller"))
        return nullptr;
    return controller;
}

// Runs during static initialization; the variable exists only to make that call happen.
[[maybe_unused]] const bool registered = SceneBlockRegistry::Register({
    .type = &AnimatorController::StaticType(),
    .keys = {{"controller", "only an AnimatorController has a controller"}},
    .read = ReadControllerBlock,
});

} // namespace

} // namespace engine
