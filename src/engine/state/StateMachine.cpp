/*
 * Runs named states whose actions receive hooks, and moves between them by a queue of events.
 * Start and Process raise `_processing`, so an event sent from OnEnter or OnExit waits until the
 * transition is done. One sent from a per-frame or trigger hook outside of that is processed at
 * once, and ForActiveActions then checks whether the state has changed under it. `_entries`
 * numbers each entry of a state and ties a queued FINISHED to the entry that earned it. With
 * nothing left to do the machine sleeps until SendEvent wakes it.
 */
#include "engine/state/StateMachine.h"

#include <algorithm>
#include <cassert>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace engine {

QUOR_REGISTER(StateMachine)
{
    type.Field("name", &StateMachine::_name);
    type.Method("SendEvent", &StateMachine::SendEvent);
}

namespace {
constexpr std::size_t RecentTransitionCount = 16;

// "A -> B -> A": the states of the latest transitions, from the latest target's previous entry on.
std::string CycleText(const RingQueue<TransitionRecord>& recent)
{
    std::size_t from = 0;
    // Needs at least one record, since size() - 1 would wrap on an empty queue. For targets A, B,
    // C, B the search starts at C, stops at the first B and gives "B -> C -> B". If the last
    // target occurs only once, `from` stays 0 and the whole record is listed.
    for (std::size_t i = recent.size() - 1; i-- > 0;)
        if (recent[i].to == recent.back().to) {
            from = i;
            break;
        }
    std::string text;
    for (std::size_t i = from; i < recent.size(); ++i)
        text += (text.empty() ? "" : " -> ") + recent[i].to;
    return text;
}
} // namespace

Variable* detail::FindBindableVariable(StateMachine& machine, const std::string& name, const ValueKind& kind)
{
    Variable* variable = machine.FindVariable(name);
    if (!variable) {
        Log::Error("State machine '" + machine.MachineName() + "' on '" + machine.Name() + "' has no variable '" +
                   name + "'");
        return nullptr;
    }
    if (!kind.Accepts(variable->value.Kind())) {
        Log::Error("State machine '" + machine.MachineName() + "' on '" + machine.Name() + "': variable '" + name +
                   "' is a " + variable->value.Kind().Name() + ", not a " + kind.Name());
        return nullptr;
    }
    return variable;
}

// [SECTION] Building

State& StateMachine::AddState(std::string name)
{
    assert(!FindState(name) && "two states of one machine share a name");
    // Each state is allocated on its own, so `_current` and the returned reference stay valid when
    // the vector grows.
    _states.push_back(std::make_unique<State>());
    _states.back()->name = std::move(name);
    // The first state added becomes the start state unless one is named already.
    if (_startState.empty())
        _startState = _states.back()->name;
    return *_states.back();
}

State* StateMachine::FindMutableState(std::string_view name)
{
    for (const auto& state : _states)
        if (state->name == name)
            return state.get();
    return nullptr;
}

const State* StateMachine::FindState(std::string_view name) const
{
    for (const auto& state : _states)
        if (state->name == name)
            return state.get();
    return nullptr;
}

void StateMachine::AddTransition(std::string_view from, std::string event, std::string to)
{
    State* state = FindMutableState(from);
    assert(state && "AddTransition from a state the machine does not have");
    // A second transition for the same event replaces the first one's target.
    state->transitions[std::move(event)] = std::move(to);
}

void StateMachine::AddGlobalTransition(std::string event, std::string to) { _globalTransitions[std::move(event)] = std::move(to); }

StateAction& StateMachine::AddAction(std::string_view stateName, std::unique_ptr<StateAction> action)
{
    State* state = FindMutableState(stateName);
    assert(state && "AddAction to a state the machine does not have");
    action->_machine = this;
    // Overwrites every registered setting with its default, so settings have to be given after
    // AddAction, not before it.
    action->Reset();
    state->actions.push_back(std::move(action));
    return *state->actions.back();
}

Variable& StateMachine::AddVariable(std::string name, Value value)
{
    // Adding a name again reuses its entry and overwrites the value. The key is a copy, which
    // leaves `name` free to be moved from below.
    Variable& variable = _variables[name];
    variable.name = std::move(name);
    variable.value = std::move(value);
    return variable;
}

// [SECTION] Variables

Variable* StateMachine::FindVariable(std::string_view name)
{
    const auto found = _variables.find(name);
    return found == _variables.end() ? nullptr : &found->second;
}

Variable* StateMachine::FindVariable(std::string_view name, ValueType type)
{
    Variable* variable = FindVariable(name);
    return variable && variable->value.Type() == type ? variable : nullptr;
}

std::optional<int> StateMachine::GetInt(std::string_view name)
{
    const Variable* variable = FindVariable(name, ValueType::Int);
    return variable ? std::optional<int>(variable->value.AsInt()) : std::nullopt;
}

bool StateMachine::SetVariable(std::string_view name, const Value& value)
{
    Variable* variable = FindVariable(name);
    return variable && variable->Write(value);
}

StateMachine* StateMachine::Find(const SceneObject& object, std::string_view name)
{
    // An empty name matches the first machine on the object.
    for (StateMachine* machine : object.GetComponents<StateMachine>())
        if (name.empty() || machine->_name == name)
            return machine;
    return nullptr;
}

// [SECTION] Running

void StateMachine::BindSettings(StateAction& action)
{
    // A field can be a single setting, a list whose entries are bound one by one, or neither. A
    // binding that fails is logged by FindBindableVariable and does not stop the machine from
    // starting.
    for (const FieldInfo* field : action.GetType().AllFields()) {
        if (field->bindable)
            field->bindable(action).Bind(*this);
        if (field->bindableList) {
            BindableList& list = field->bindableList(action);
            for (std::size_t i = 0; i < list.Size(); ++i)
                list.At(i).Bind(*this);
        }
    }
}

void StateMachine::Start()
{
    // Events sent before this point were only queued; the Process call at the end takes them once
    // the start state has been entered.
    _started = true;
    // All states are bound before the first OnEnter, because hooks read bound settings through the
    // pointers resolved here.
    for (const auto& state : _states)
        for (const auto& action : state->actions)
            BindSettings(*action);
    State* start = FindMutableState(_startState);
    if (!start) {
        Log::Error("State machine '" + _name + "' on '" + Name() + "' has no start state '" + _startState + "'");
        SleepWhenIdle();
        return;
    }
    // Holds back events sent by the start state's OnEnter hooks until the transition is over.
    _processing = true;
    Transition("", *start);
    _processing = false;
    Process();
}

void StateMachine::SendEvent(const std::string& event)
{
    // The per-frame calls may be asleep. They are needed if the event stays queued, because
    // ForActiveActions ends in Process and so picks it up later.
    Wake(CallsUpdate | CallsLateUpdate);
    QueuedEvent& queued = _queue.EmplaceBack();
    queued.name = event;
    // No entry number means that the event counts in whichever state is current at its turn. The
    // queue reuses its records, so an old FINISHED's number could remain here if this were not
    // cleared.
    queued.onlyInEntry = std::nullopt;
    if (_started && !_processing)
        Process();
}

void StateMachine::Process()
{
    _processing = true;
    // Tested again on each round, since hooks run by a transition may disable the machine; events
    // not yet taken stay queued.
    while (!_queue.empty() && _current && IsActiveAndEnabled()) {
        // Taken out before the transition, whose hooks may add to the queue.
        const QueuedEvent queued = std::move(_queue.front());
        _queue.pop_front();
        // A state that finished but was left before its FINISHED came up takes nothing from it.
        if (queued.onlyInEntry && *queued.onlyInEntry != _entries)
            continue;
        const std::string& event = queued.name;
        // The state's own transition goes before a global one for the same event; an event with
        // neither is dropped.
        const auto local = _current->transitions.find(event);
        const std::string* target = nullptr;
        if (local != _current->transitions.end())
            target = &local->second;
        else if (const auto global = _globalTransitions.find(event); global != _globalTransitions.end())
            target = &global->second;
        if (!target)
            continue;
        State* next = FindMutableState(*target);
        if (!next) {
            Log::Error("State machine '" + _name + "' on '" + Name() + "': event '" + event + "' leads to '" + *target +
                       "', which is no state of it");
            continue;
        }
        if (!TakeTransitionBudget()) {
            // Back to the front, so the next frame goes on with the same event in the same order.
            _queue.push_front(queued);
            break;
        }
        Transition(event, *next);
    }
    _processing = false;
    SleepWhenIdle();
}

void StateMachine::SleepWhenIdle()
{
    // Every action has finished and the FINISHED they led to is taken: the frame's calls would do
    // nothing until an event arrives, which wakes the machine.
    if (!_current || (_queue.empty() && _finishedSent))
        Sleep(CallsUpdate | CallsLateUpdate);
}

bool StateMachine::TakeTransitionBudget()
{
    const long frame = World::Current().GetTime().frameCount;
    if (frame != _budgetFrame) {
        _budgetFrame = frame;
        _transitionsThisFrame = 0;
    }
    // Counted before the comparison, so exactly MaxTransitionsPerFrame pass and the next one is
    // refused.
    if (++_transitionsThisFrame <= MaxTransitionsPerFrame)
        return true;
    // Logs once for an unbroken run of frames over the limit. After a log in frame 10, frame 11
    // stays quiet but moves the mark to 11; if frame 12 keeps within the limit, an overrun in
    // frame 13 logs again.
    if (_cycleLoggedFrame != frame - 1 && _cycleLoggedFrame != frame)
        Log::Error("State machine '" + _name + "' on '" + Name() + "': more than " +
                   std::to_string(MaxTransitionsPerFrame) + " transitions in one frame, going round " +
                   CycleText(_recent) + "; the rest waits for the next frame (does a FINISHED or an event on entry "
                                        "lead back at once?)");
    _cycleLoggedFrame = frame;
    return false;
}

void StateMachine::Transition(const std::string& event, State& target)
{
    // The entry ends before OnExit, so nothing an exit stops can call back into the state being left.
    if (_current)
        for (const auto& action : _current->actions) {
            action->EndEntry();
            action->OnExit();
        }
    // The entry of the start state is kept too, with no state before it and no event.
    if (_recent.size() == RecentTransitionCount)
        _recent.pop_front();
    // Assigned in place: the reused record's strings keep their buffers.
    TransitionRecord& record = _recent.EmplaceBack();
    // `_current` is still the state being left here, so the record has to be filled before it
    // changes.
    if (_current)
        record.from = _current->name;
    else
        record.from.clear();
    record.event = event;
    record.to = target.name;
    record.frame = World::Current().GetTime().frameCount;
    _current = &target;
    // Entering the same state again counts too: a FINISHED queued in entry 5 is ignored by Process
    // once this is 6.
    ++_entries;
    _finishedSent = false;
    // A pass of its own, so that during the first OnEnter no action still shows the finished flag
    // of an earlier entry.
    for (const auto& action : target.actions) {
        action->_finished = false;
        action->BeginEntry();
    }
    for (const auto& action : target.actions) {
        action->OnEnter();
        // An action may have sent an event that leaves this state at once; the queue takes it after us.
        if (_current != &target)
            return;
    }
    CheckFinished();
}

void StateMachine::CheckFinished()
{
    if (!_current || _finishedSent)
        return;
    // all_of is true for an empty list, so a state without actions finishes as soon as it is
    // entered.
    if (std::all_of(_current->actions.begin(), _current->actions.end(), [](const auto& a) { return a->_finished; })) {
        // Limits FINISHED to one per entry; Transition clears the flag.
        _finishedSent = true;
        // Goes behind events sent earlier. If one of those leaves the state, the entry number no
        // longer matches and this FINISHED is dropped.
        _queue.push_back({FinishedEvent, _entries});
    }
}

// Calls the hook on the current state's unfinished actions in order, then queues FINISHED if it is
// due and works through the queue, including events left from an earlier frame.
template <class Hook>
void StateMachine::ForActiveActions(Hook hook)
{
    if (!_current)
        return;
    const State* state = _current;
    for (const auto& action : state->actions) {
        if (!action->_finished)
            hook(*action);
        // The hook may have sent an event that was processed on the spot. The remaining actions
        // have then had their OnExit and must not get this call.
        if (_current != state)
            return;
    }
    CheckFinished();
    Process();
}

void StateMachine::Update()
{
    ForActiveActions([](StateAction& action) { action.OnUpdate(); });
}

void StateMachine::LateUpdate()
{
    ForActiveActions([](StateAction& action) { action.OnLateUpdate(); });
}

void StateMachine::DrawGUI()
{
    if (IsActiveAndEnabled())
        ForActiveActions([](StateAction& action) { action.OnGUI(); });
}

// Trigger contacts take the same path as Update, so a contact can finish the state and lead to a
// transition before the call returns.
void StateMachine::OnTriggerEnter(Collider& other)
{
    ForActiveActions([&other](StateAction& action) { action.OnTriggerEnter(other); });
}

void StateMachine::OnTriggerStay(Collider& other)
{
    ForActiveActions([&other](StateAction& action) { action.OnTriggerStay(other); });
}

void StateMachine::OnTriggerExit(Collider& other)
{
    ForActiveActions([&other](StateAction& action) { action.OnTriggerExit(other); });
}

void StateMachine::OnTriggerEnter2D(Collider2D& other)
{
    ForActiveActions([&other](StateAction& action) { action.OnTriggerEnter2D(other); });
}

void StateMachine::OnTriggerStay2D(Collider2D& other)
{
    ForActiveActions([&other](StateAction& action) { action.OnTriggerStay2D(other); });
}

void StateMachine::OnTriggerExit2D(Collider2D& other)
{
    ForActiveActions([&other](StateAction& action) { action.OnTriggerExit2D(other); });
}

std::vector<std::string> StateMachine::ErrorCheck()
{
    // Each text reads "state: action type: problem", in the order the states and actions were
    // added; an empty list means that no action reported a problem.
    std::vector<std::string> errors;
    for (const auto& state : _states)
        for (const auto& action : state->actions)
            if (std::string error = action->ErrorCheck(); !error.empty())
                errors.push_back(state->name + ": " + action->GetType().Name() + ": " + error);
    return errors;
}

} // namespace engine
