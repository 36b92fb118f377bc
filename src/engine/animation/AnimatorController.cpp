/*
 * Builds and searches the lists of parameters, states and transitions that an Animator plays from.
 * Each Add call appends and returns the new entry for the caller to fill in, and the Find calls
 * turn names into the list indexes used during playback.
 */
#include "engine/animation/AnimatorController.h"

#include <cassert>

QUOR_ENUM(engine::AnimatorControllerParameterType, {"Float", 1}, {"Int", 3}, {"Bool", 4}, {"Trigger", 9})
QUOR_ENUM(engine::AnimatorConditionMode, {"If", 1}, {"IfNot", 2}, {"Greater", 3}, {"Less", 4}, {"Equals", 6},
          {"NotEqual", 7})

namespace engine {

QUOR_REGISTER(AnimatorController) {}

// The position in the list is the index under which an Animator keeps its value. The name check is
// an assert and is gone in builds with NDEBUG.
AnimatorControllerParameter& AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type)
{
    assert(FindParameter(name) < 0 && "AnimatorController::AddParameter: two parameters of one controller share a name");
    _parameters.push_back({std::move(name), type});
    return _parameters.back();
}

AnimatorState& AnimatorController::AddState(std::string name, Handle<AnimationClip> clip)
{
    assert(FindState(name) < 0 && "AnimatorController::AddState: two states of one controller share a name");
    AnimatorState& state = _states.emplace_back();
    state.name = std::move(name);
    state.clip = clip;
    return state;
}

// The state it leaves must exist already, but `to` is stored as a name and may be added later.
// Transitions are tested in the order they were added.
AnimatorStateTransition& AnimatorController::AddTransition(std::string_view from, std::string to)
{
    const int state = FindState(from);
    assert(state >= 0 && "AnimatorController::AddTransition: add the state it leaves first");
    AnimatorStateTransition& transition = _states[static_cast<std::size_t>(state)].transitions.emplace_back();
    transition.destination = std::move(to);
    return transition;
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string to)
{
    AnimatorStateTransition& transition = _anyState.emplace_back();
    transition.destination = std::move(to);
    return transition;
}

// Compares names exactly, case included, and returns the first match or -1.
int AnimatorController::FindState(std::string_view name) const
{
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const
{
    for (std::size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// An unset or unknown default name falls back to the first state: with "Idle" and "Run", a default
// of "Jump" gives 0. Only an empty controller gives -1.
int AnimatorController::DefaultState() const
{
    if (_states.empty())
        return -1;
    const int named = _defaultState.empty() ? 0 : FindState(_defaultState);
    return named >= 0 ? named : 0;
}

} // namespace engine
