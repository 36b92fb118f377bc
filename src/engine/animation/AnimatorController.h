#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Handle.h"
#include "engine/animation/AnimationClip.h"

namespace engine {

// The numbers are a mainstream engine's, so code ported from it reads the same.
enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

// Float parameters take Greater and Less; ints also Equals and NotEqual; bools If and IfNot; triggers If.
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    // The value an animator starts with (and returns to when disabled); a trigger starts unset.
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// A transition fires when all its conditions hold and, with an exit time, once the state's normalized
// time has reached `exitTime`. Firing consumes the triggers its conditions name.
struct AnimatorStateTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // The normalized time the destination starts at.
    float offset = 0.0f;
    // For any-state transitions: whether one may enter the state the animator is already in (off,
    // so a held bool does not restart its state every frame).
    bool canTransitionToSelf = false;

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold, std::string parameter)
    {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    Handle<AnimationClip> clip;
    // Seconds of one play for a state without a clip; a state with one takes the clip's length.
    float length = 1.0f;
    // Multiplies the animator's speed.
    float speed = 1.0f;
    std::deque<AnimatorStateTransition> transitions;
};

// An animation state machine that animators share: parameters, states with their clips and
// transitions, and the transitions from any state. It has one layer, "Base Layer". Build it before the
// animators that use it start; each animator keeps its own parameter values and current state.
class AnimatorController final : public Asset {
    QUOR_OBJECT(AnimatorController, Asset)

public:
    static constexpr const char* LayerName = "Base Layer";

    // [SECTION] Building, from code or from a scene file. References stay valid while more are added.
    AnimatorControllerParameter& AddParameter(std::string name, AnimatorControllerParameterType type);
    // The first state added is the default state, unless SetDefaultState names another.
    AnimatorState& AddState(std::string name, Handle<AnimationClip> clip = {});
    void SetDefaultState(std::string name) { _defaultState = std::move(name); }
    // From a state added earlier; the destination may be added later.
    AnimatorStateTransition& AddTransition(std::string_view from, std::string to);
    // Checked before the current state's own transitions, in the order added.
    AnimatorStateTransition& AddAnyStateTransition(std::string to);

    const std::deque<AnimatorControllerParameter>& Parameters() const { return _parameters; }
    const std::deque<AnimatorState>& States() const { return _states; }
    const std::deque<AnimatorStateTransition>& AnyStateTransitions() const { return _anyState; }
    // Index into States(), or -1.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    int DefaultState() const;

private:
    std::deque<AnimatorControllerParameter> _parameters;
    std::deque<AnimatorState> _states;
    std::deque<AnimatorStateTransition> _anyState;
    std::string _defaultState;
};

} // namespace engine
