#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/RingQueue.h"
#include "engine/state/StateAction.h"
#include "engine/state/Variable.h"

namespace engine {

// The event a state takes once every one of its actions has finished.
inline constexpr const char* FinishedEvent = "FINISHED";
// A machine takes at most this many transitions in one frame; the events after wait for the next frame,
// so states that lead back to each other at once cannot hold the frame forever.
inline constexpr int MaxTransitionsPerFrame = 1000;

struct State {
    std::string name;
    std::map<std::string, std::string, std::less<>> transitions; // event -> target state
    std::vector<std::unique_ptr<StateAction>> actions;
};

struct TransitionRecord {
    std::string from;
    std::string event;
    std::string to;
    long frame = 0;
};

// A scripted finite-state machine carried by a scene object; several may sit on one object, told
// apart by name. It enters its start state before its first frame.
//
// Events: an event the current state (or the global transitions) has no transition for is ignored.
// An event sent while the machine is running a transition (inside an OnExit or OnEnter, or sent by an
// action of the state being entered) waits in a queue and is processed right after that transition, in
// the order sent. Events sent before the machine started are kept for its first frame.
class StateMachine : public Component {
    QUOR_OBJECT(StateMachine, Component)

public:
    const std::string& MachineName() const { return _name; }
    void SetMachineName(std::string name) { _name = std::move(name); }

    // [SECTION] Building, from code or from a scene file; done before the machine starts.
    State& AddState(std::string name);
    void SetStartState(std::string name) { _startState = std::move(name); }
    void AddTransition(std::string_view from, std::string event, std::string to);
    void AddGlobalTransition(std::string event, std::string to);
    // The action is reset to its defaults; set its settings on the reference returned.
    template <class T>
    T& AddAction(std::string_view state)
    {
        return static_cast<T&>(AddAction(state, std::make_unique<T>()));
    }
    StateAction& AddAction(std::string_view state, std::unique_ptr<StateAction> action);
    // Declares a variable; its kind is the value's kind.
    Variable& AddVariable(std::string name, Value value);

    // [SECTION] Running
    void SendEvent(const std::string& event);
    // The machine named `name` on `object` (the first one there when the name is empty), or null.
    static StateMachine* Find(const SceneObject& object, std::string_view name);

    const State* CurrentState() const { return _current; }
    // The current state's name; empty before the machine started.
    std::string CurrentStateName() const { return _current ? _current->name : std::string(); }
    const RingQueue<TransitionRecord>& RecentTransitions() const { return _recent; }
    const State* FindState(std::string_view name) const;

    // [SECTION] Variables: looked up by name and kind; a missing one, or one of another kind, is none.
    Variable* FindVariable(std::string_view name, ValueType type);
    Variable* FindVariable(std::string_view name);
    const std::map<std::string, Variable, std::less<>>& Variables() const { return _variables; }
    std::optional<int> GetInt(std::string_view name);
    // Writes a declared variable of the value's kind; false (and nothing written) otherwise.
    bool SetVariable(std::string_view name, const Value& value);

    // The error texts of every action, prefixed with the state and the action's type.
    std::vector<std::string> ErrorCheck();
    // The immediate-mode interface pass: OnGUI of the current state's unfinished actions. The renderer
    // calls it once a frame for every machine, after the user interface is drawn.
    void DrawGUI();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    // Trigger contacts of the machine's object go to the current state's unfinished actions.
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

private:
    // Calls `hook` on each unfinished action of the current state, in order, until one leaves it;
    // then takes the FINISHED and the events they sent.
    template <class Hook>
    void ForActiveActions(Hook hook);
    void Process();
    void Transition(const std::string& event, State& target);
    void CheckFinished();
    void SleepWhenIdle();
    // False once this frame has seen MaxTransitionsPerFrame transitions; logs the cycle once per run
    // of such frames.
    bool TakeTransitionBudget();
    void BindSettings(StateAction& action);
    State* FindMutableState(std::string_view name);

    std::string _name = "FSM";
    std::string _startState;
    std::vector<std::unique_ptr<State>> _states;
    std::map<std::string, std::string, std::less<>> _globalTransitions;
    std::map<std::string, Variable, std::less<>> _variables;

    State* _current = nullptr;
    bool _started = false;
    bool _processing = false;
    bool _finishedSent = false;
    // Counts the states entered; a queued FINISHED names the entry it belongs to.
    std::uint64_t _entries = 0;
    struct QueuedEvent {
        std::string name;
        std::optional<std::uint64_t> onlyInEntry;
    };
    // Ring queues, so the events and transitions of steady frames allocate nothing.
    RingQueue<QueuedEvent> _queue;
    RingQueue<TransitionRecord> _recent;
    long _budgetFrame = -1;
    int _transitionsThisFrame = 0;
    long _cycleLoggedFrame = -2;
};

} // namespace engine
