/*
 * Plays the states of an AnimatorController on the component's own object and the children its
 * clips name. Update fires at most one transition, advances the state's time, sends the clip
 * events passed on the way and then writes the pose. Update, Play and the parameter calls go
 * through EnsureRunning, which fills the value table and enters the default state at first use, so
 * no start call is needed. _values runs parallel to the controller's parameter list, index by
 * index. _entries goes up with each Enter and Reset, which is how code that calls out to receivers
 * notices that its state has been replaced.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"

QUOR_ENUM(engine::AnimatorUpdateMode, {"Normal", 0}, {"UnscaledTime", 1})

namespace engine {

namespace {

using ParameterType = AnimatorControllerParameterType;

// Frame deltas are floats: thirty of 1/60 s may add up to a hair under 0.5 s, and a transition timed
// for the end of a 0.5 s clip should still fire in the thirtieth frame.
constexpr double ExitTimeTolerance = 1e-5;

// A frame that passes many loops of a very short clip sends the events of this many at most.
constexpr long MaxLoopsPerFrame = 1000;

std::string TypeName(ParameterType type)
{
    const std::string* name = EnumInfoOf<ParameterType>().NameOf(static_cast<int>(type));
    return name ? *name : "parameter";
}

// Works bit by bit without a lookup table, eight steps for each byte of the name.
std::uint32_t Crc32(std::string_view text)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : text) {
        // Goes through unsigned char because plain char may be signed: a byte such as 0xC3 would
        // then widen to 0xFFFFFFC3 and disturb the upper bits of the register.
        crc ^= static_cast<unsigned char>(c);
        // 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial
        // is mixed in exactly when a 1 is shifted out.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// "Base Layer.Run" gives "Run", and "Run" stays as it is. The result is a view into the caller's
// text and must not outlive it.
std::string_view WithoutLayer(std::string_view name)
{
    constexpr std::string_view prefix = "Base Layer.";
    return name.starts_with(prefix) ? name.substr(prefix.size()) : name;
}

} // namespace

QUOR_REGISTER(Animator)
{
    using A = Animator;
    type.Field("controller", &A::_controller)
        .Field("speed", &A::_speed)
        .Field("updateMode", &A::_updateMode)
        .Field("keepStateOnDisable", &A::_keepStateOnDisable);
    // The casts select one overload each, since a bare &A::SetBool would be ambiguous. The name
    // and the id version share one registered name and differ by their argument types.
    type.Method("SetBool", static_cast<void (A::*)(const std::string&, bool)>(&A::SetBool))
        .Method("SetBool", static_cast<void (A::*)(int, bool)>(&A::SetBool))
        .Method("GetBool", static_cast<bool (A::*)(const std::string&)>(&A::GetBool))
        .Method("GetBool", static_cast<bool (A::*)(int)>(&A::GetBool))
        .Method("SetInteger", static_cast<void (A::*)(const std::string&, int)>(&A::SetInteger))
        .Method("SetInteger", static_cast<void (A::*)(int, int)>(&A::SetInteger))
        .Method("GetInteger", static_cast<int (A::*)(const std::string&)>(&A::GetInteger))
        .Method("GetInteger", static_cast<int (A::*)(int)>(&A::GetInteger))
        .Method("SetFloat", static_cast<void (A::*)(const std::string&, float)>(&A::SetFloat))
        .Method("SetFloat", static_cast<void (A::*)(int, float)>(&A::SetFloat))
        .Method("GetFloat", static_cast<float (A::*)(const std::string&)>(&A::GetFloat))
        .Method("GetFloat", static_cast<float (A::*)(int)>(&A::GetFloat))
        .Method("SetTrigger", static_cast<void (A::*)(const std::string&)>(&A::SetTrigger))
        .Method("SetTrigger", static_cast<void (A::*)(int)>(&A::SetTrigger))
        .Method("ResetTrigger", static_cast<void (A::*)(const std::string&)>(&A::ResetTrigger))
        .Method("ResetTrigger", static_cast<void (A::*)(int)>(&A::ResetTrigger))
        .Method("Play", &A::PlayFromStart)
        .Method("Play", static_cast<void (A::*)(const std::string&, float)>(&A::Play))
        .Method("Play", static_cast<void (A::*)(const std::string&, int, float)>(&A::Play))
        .Method("CurrentStateName", &A::CurrentStateName)
        .Method("Speed", &A::Speed)
        .Method("SetSpeed", &A::SetSpeed)
        .Method("StringToHash", &A::StringToHash);
}

// A default info has both hashes at 0; the test on fullPathHash keeps a name whose hash happens to
// be 0 from matching it.
bool AnimatorStateInfo::IsName(std::string_view name) const
{
    const int hash = static_cast<int>(Crc32(name));
    return fullPathHash != 0 && (hash == fullPathHash || hash == shortNameHash);
}

// Names whose CRC has its top bit set come out negative: "a" hashes to 0xE8B7BE43, which is
// -390611389. Ids are therefore fit for comparing, not for range checks.
int Animator::StringToHash(const std::string& name) { return static_cast<int>(Crc32(name)); }

std::string Animator::Describe() const { return "Animator of '" + Name() + "'"; }

// Keys begin with the sort of problem ("type ", "path "), so two different problems with one name
// do not silence each other. Reset leaves _reported alone, so a warning is not repeated after the
// animator is disabled and enabled again.
void Animator::ReportOnce(const std::string& key, const std::string& text)
{
    if (_reported.insert(key).second)
        Log::Warning(text);
}

// The reset is needed because _state and _values are indexes into the old controller's lists. The
// new controller's default state is entered at the next use, not here.
void Animator::SetController(Handle<AnimatorController> controller)
{
    _controller = controller;
    Reset();
}

void Animator::Reset()
{
    _running = false;
    _state = -1;
    _stateTime = 0.0;
    _justEntered = false;
    _values.clear();
    // Counts as a state change, so a receiver that disables this animator or swaps its controller
    // ends the event pass that called it.
    ++_entries;
}

// With _keepStateOnDisable set, the state, its time and the parameter values survive, and playback
// goes on from where it stopped.
void Animator::OnDisable()
{
    if (!_keepStateOnDisable)
        Reset();
}

// True means only that there is a controller. One without states leaves _state at -1, which
// callers have to test themselves before they index States().
bool Animator::EnsureRunning()
{
    AnimatorController* controller = _controller.Get();
    if (!controller)
        return false;
    // Values are only appended, so each keeps its parameter's index: with 3 values and 5
    // parameters, indexes 3 and 4 are added. A trigger starts unset whatever its defaultBool says.
    const auto& parameters = controller->Parameters();
    // Parameters added to the controller after this animator started join with their defaults.
    for (std::size_t i = _values.size(); i < parameters.size(); ++i)
        _values.push_back({parameters[i].defaultFloat, parameters[i].defaultInt,
                           parameters[i].type == ParameterType::Bool && parameters[i].defaultBool});
    // Runs once per reset. If the controller has no state at that moment, _state stays -1 until
    // Play or the next reset.
    if (!_running) {
        _running = true;
        const int state = controller->DefaultState();
        if (state >= 0)
            Enter(state, 0.0f);
    }
    return true;
}

// [SECTION] Parameters

Animator::ParameterValue* Animator::FindValue(const std::string& name, int id, ParameterType type)
{
    // All parameter calls come through here. An empty name selects the search by hash, so the id
    // overloads pass {} as the name and the name overloads pass 0 as the id. EnsureRunning has to
    // come first, since it makes sure _values has an entry for every index found below.
    if (!EnsureRunning()) {
        ReportOnce("controller", Describe() + ": no AnimatorController to play (set its \"controller\")");
        return nullptr;
    }
    const auto& parameters = _controller->Parameters();
    // Hashes are not stored: a lookup by id hashes the parameter names again, one after another,
    // until one matches.
    int index = -1;
    for (std::size_t i = 0; i < parameters.size() && index < 0; ++i)
        if (name.empty() ? StringToHash(parameters[i].name) == id : parameters[i].name == name)
            index = static_cast<int>(i);
    const std::string shown = name.empty() ? "with the hash " + std::to_string(id) : "\"" + name + "\"";
    if (index < 0) {
        ReportOnce("parameter " + shown, Describe() + ": no parameter " + shown + " in AnimatorController '" +
                                              _controller->Name() + "'");
        return nullptr;
    }
    const AnimatorControllerParameter& parameter = parameters[static_cast<std::size_t>(index)];
    // The types must match exactly. A Bool is refused where a Trigger is asked for, although both
    // keep their value in b.
    if (parameter.type != type) {
        ReportOnce("type " + shown, Describe() + ": the parameter " + shown + " is a " + TypeName(parameter.type) +
                                        ", not a " + TypeName(type));
        return nullptr;
    }
    // Points into _values, so it holds only until that vector grows or is cleared; the callers use
    // it at once and do not keep it.
    return &_values[static_cast<std::size_t>(index)];
}

// Only stores the value. Transitions look at it in the next Update that has a positive delta.
void Animator::SetBool(const std::string& name, bool value)
{
    if (ParameterValue* found = FindValue(name, 0, ParameterType::Bool))
        found->b = value;
}
void Animator::SetBool(int id, bool value)
{
    if (ParameterValue* found = FindValue({}, id, ParameterType::Bool))
        found->b = value;
}
// The getters are not const because the lookup may start the animator and enter its default state.
bool Animator::GetBool(const std::string& name)
{
    const ParameterValue* found = FindValue(name, 0, ParameterType::Bool);
    return found && found->b;
}
bool Animator::GetBool(int id)
{
    const ParameterValue* found = FindValue({}, id, ParameterType::Bool);
    return found && found->b;
}
void Animator::SetInteger(const std::string& name, int value)
{
    if (ParameterValue* found = FindValue(name, 0, ParameterType::Int))
        found->i = value;
}
void Animator::SetInteger(int id, int value)
{
    if (ParameterValue* found = FindValue({}, id, ParameterType::Int))
        found->i = value;
}
// A failed lookup also gives 0, so the result alone does not tell a missing parameter from a
// stored 0.
int Animator::GetInteger(const std::string& name)
{
    const ParameterValue* found = FindValue(name, 0, ParameterType::Int);
    return found ? found->i : 0;
}
int Animator::GetInteger(int id)
{
    const ParameterValue* found = FindValue({}, id, ParameterType::Int);
    return found ? found->i : 0;
}
void Animator::SetFloat(const std::string& name, float value)
{
    if (ParameterValue* found = FindValue(name, 0, ParameterType::Float))
        found->f = value;
}
void Animator::SetFloat(int id, float value)
{
    if (ParameterValue* found = FindValue({}, id, ParameterType::Float))
        found->f = value;
}
float Animator::GetFloat(const std::string& name)
{
    const ParameterValue* found = FindValue(name, 0, ParameterType::Float);
    return found ? found->f : 0.0f;
}
float Animator::GetFloat(int id)
{
    const ParameterValue* found = FindValue({}, id, ParameterType::Float);
    return found ? found->f : 0.0f;
}
// A trigger is a flag, not a counter: set twice before a transition uses it, it still fires only
// one.
void Animator::SetTrigger(const std::string& name)
{
    if (ParameterValue* found = FindValue(name, 0, ParameterType::Trigger))
        found->b = true;
}
void Animator::SetTrigger(int id)
{
    if (ParameterValue* found = FindValue({}, id, ParameterType::Trigger))
        found->b = true;
}
void Animator::ResetTrigger(const std::string& name)
{
    if (ParameterValue* found = FindValue(name, 0, ParameterType::Trigger))
        found->b = false;
}
void Animator::ResetTrigger(int id)
{
    if (ParameterValue* found = FindValue({}, id, ParameterType::Trigger))
        found->b = false;
}

// [SECTION] States

double Animator::StateLength(int state) const
{
    // The clip's own length wins; the state's length field counts only for a state without a clip.
    const AnimatorState& described = _controller->States()[static_cast<std::size_t>(state)];
    if (const AnimationClip* clip = described.clip.Get())
        return clip->Length();
    // Exit times and normalized times are divided by this, so a state without a clip and without a
    // positive length counts as lasting 1 second.
    return described.length > 0.0f ? described.length : 1.0;
}

// Changes the playback position only: it writes no pose and sends no events. The state must be a
// valid index, as StateLength looks it up. Entering the current state again counts as a change
// too.
void Animator::Enter(int state, float normalizedTime)
{
    _state = state;
    // Turns a fraction into seconds: 0.25 of a 2 s clip is 0.5 s. Values above 1 are kept
    // unwrapped, so 1.5 becomes 3 s, and negative ones start at 0.
    _stateTime = std::max(0.0, static_cast<double>(normalizedTime) * StateLength(state));
    _justEntered = true;
    ++_entries;
}

void Animator::PlayFromStart(const std::string& stateName) { Play(stateName, 0, 0.0f); }

void Animator::Play(const std::string& stateName, float normalizedTime) { Play(stateName, 0, normalizedTime); }

void Animator::Play(const std::string& stateName, int layer, float normalizedTime)
{
    // The failures of Play are logged at every call, unlike those of the parameter calls, which
    // warn once per key.
    if (layer != 0 && layer != -1) {
        Log::Error(Describe() + ": Play(\"" + stateName + "\") on layer " + std::to_string(layer) +
                   ": an animator has layer 0 (\"Base Layer\") only");
        return;
    }
    // On an animator not yet started this enters the default state first. The Enter below replaces
    // it before its events or pose come out.
    if (!EnsureRunning()) {
        Log::Error(Describe() + ": Play(\"" + stateName + "\"): no AnimatorController to play (set its \"controller\")");
        return;
    }
    const int state = _controller->FindState(WithoutLayer(stateName));
    if (state < 0) {
        Log::Error(Describe() + ": Play(\"" + stateName + "\"): AnimatorController '" + _controller->Name() +
                   "' has no state of that name");
        return;
    }
    // Enter comes first because WritePose reads the state and time it sets. Writing here makes the
    // jump visible even while time stands still, when Update returns early.
    Enter(state, normalizedTime);
    WritePose();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer)
{
    AnimatorStateInfo info;
    if (layer != 0) {
        ReportOnce("layer " + std::to_string(layer), Describe() + ": no layer " + std::to_string(layer) +
                                                         " (an animator has layer 0 only)");
        return info;
    }
    // Without a current state the caller gets the defaults: both hashes 0, length 0 and speed 1.
    if (!EnsureRunning() || _state < 0)
        return info;
    const AnimatorState& state = _controller->States()[static_cast<std::size_t>(_state)];
    const double length = StateLength(_state);
    info.fullPathHash = StringToHash(std::string(AnimatorController::LayerName) + "." + state.name);
    info.shortNameHash = StringToHash(state.name);
    // The time is not wrapped: 1.25 s into a 0.5 s clip gives 2.5, two complete plays and half of
    // the third.
    info.normalizedTime = static_cast<float>(_stateTime / length);
    info.length = static_cast<float>(length);
    // Each factor is clamped by itself, as in Update; otherwise speeds of -1 and -2 would multiply
    // to a forward speed of 2.
    info.speed = std::max(0.0f, _speed) * std::max(0.0f, state.speed);
    const AnimationClip* clip = state.clip.Get();
    info.loop = clip && clip->IsLooping();
    return info;
}

// Also empty when the controller has no states. Asking may itself start the animator and enter the
// default state.
std::string Animator::CurrentStateName()
{
    if (!EnsureRunning() || _state < 0)
        return {};
    return _controller->States()[static_cast<std::size_t>(_state)].name;
}

std::string Animator::GetLayerName(int layer) const { return layer == 0 ? AnimatorController::LayerName : ""; }

// [SECTION] Transitions

bool Animator::ConditionsHold(const AnimatorStateTransition& transition, double normalizedTime)
{
    // The tolerance is a fraction of the state's length: a normalized time of 0.999995 passes an
    // exit time of 1. As the time counts on through loops, an exit time of 0.5 stays met once
    // reached, while 2.5 waits for the middle of the third play.
    if (transition.hasExitTime && normalizedTime + ExitTimeTolerance < transition.exitTime)
        return false;
    // All conditions must hold. With an empty list the exit time alone decides, and without an
    // exit time the transition fires at once.
    for (const AnimatorCondition& condition : transition.conditions) {
        const int index = _controller->FindParameter(condition.parameter);
        if (index < 0) {
            ReportOnce("condition " + condition.parameter,
                       Describe() + ": a transition to \"" + transition.destination + "\" tests the parameter \"" +
                           condition.parameter + "\", which AnimatorController '" + _controller->Name() +
                           "' does not have; it never fires");
            return false;
        }
        const ParameterValue& value = _values[static_cast<std::size_t>(index)];
        const bool isInt = _controller->Parameters()[static_cast<std::size_t>(index)].type == ParameterType::Int;
        // An Int is compared as a float, which is exact up to 16777216 in size; larger values may
        // be rounded before the test.
        const float number = isInt ? static_cast<float>(value.i) : value.f;
        const bool isBool = _controller->Parameters()[static_cast<std::size_t>(index)].type == ParameterType::Bool ||
                            _controller->Parameters()[static_cast<std::size_t>(index)].type == ParameterType::Trigger;
        // If and IfNot work on numbers as well, where anything but 0 counts as set.
        const bool set = isBool ? value.b : number != 0.0f;
        // Stays false for a mode that none of the cases covers, so such a condition blocks its
        // transition.
        bool holds = false;
        switch (condition.mode) {
        case AnimatorConditionMode::If: holds = set; break;
        case AnimatorConditionMode::IfNot: holds = !set; break;
        case AnimatorConditionMode::Greater: holds = number > condition.threshold; break;
        case AnimatorConditionMode::Less: holds = number < condition.threshold; break;
        case AnimatorConditionMode::Equals: holds = number == condition.threshold; break;
        case AnimatorConditionMode::NotEqual: holds = number != condition.threshold; break;
        }
        if (!holds)
            return false;
    }
    return true;
}

// Only tests and changes no parameter. Triggers are cleared in Fire, so one named by a transition
// that fails another condition stays set for later frames.
const AnimatorStateTransition* Animator::FindTransition()
{
    // This is the time before the current frame's delta is added, because Update looks for a
    // transition before it advances.
    const double normalized = _stateTime / StateLength(_state);
    const auto check = [&](const AnimatorStateTransition& transition, bool fromAnyState) {
        const int destination = _controller->FindState(transition.destination);
        if (destination < 0) {
            ReportOnce("destination " + transition.destination,
                       Describe() + ": a transition goes to \"" + transition.destination + "\", which AnimatorController '" +
                           _controller->Name() + "' does not have; it never fires");
            return false;
        }
        // Without this test, a condition that stays true, such as a Bool left on, would make the
        // any-state transition enter its own destination again in each Update and hold it near its
        // start. A state's own transition to itself is not held back.
        if (fromAnyState && destination == _state && !transition.canTransitionToSelf)
            return false;
        return ConditionsHold(transition, normalized);
    };
    for (const AnimatorStateTransition& transition : _controller->AnyStateTransitions())
        if (check(transition, true))
            return &transition;
    for (const AnimatorStateTransition& transition : _controller->States()[static_cast<std::size_t>(_state)].transitions)
        if (check(transition, false))
            return &transition;
    return nullptr;
}

// Expects a transition that FindTransition has just returned: its parameters and destination were
// found there, so the indexes are not tested again.
void Animator::Fire(const AnimatorStateTransition& transition)
{
    // Only triggers are used up, and only those this transition names. Bools and numbers keep
    // their values and may satisfy the next transition as well.
    for (const AnimatorCondition& condition : transition.conditions) {
        const int index = _controller->FindParameter(condition.parameter);
        if (_controller->Parameters()[static_cast<std::size_t>(index)].type == ParameterType::Trigger)
            _values[static_cast<std::size_t>(index)].b = false;
    }
    // The offset is a fraction of the destination's length, like the time given to Play: 0.5
    // starts a 2 s clip at 1 s.
    Enter(_controller->FindState(transition.destination), transition.offset);
}

// [SECTION] Playback

void Animator::Update()
{
    const engine::Time& time = World::Current().GetTime();
    const float delta = _updateMode == AnimatorUpdateMode::Normal ? time.deltaTime : time.unscaledDeltaTime;
    // Written as a negation so that a NaN delta returns too. The delta is tested first, so a frame
    // without time does not even enter the default state.
    if (!(delta > 0.0f) || !EnsureRunning() || _state < 0)
        return;
    if (const AnimatorStateTransition* transition = FindTransition())
        Fire(*transition);
    // Looked up after Fire, which may have changed _state. The new state gets the frame's whole
    // delta, and a chain of two transitions takes two Updates.
    const AnimatorState& state = _controller->States()[static_cast<std::size_t>(_state)];
    const double from = _stateTime;
    _stateTime += static_cast<double>(delta) * std::max(0.0f, _speed) * std::max(0.0f, state.speed);
    // Read and cleared before the events go out: a receiver that calls Play sets the flag again
    // for its new state, and clearing it afterwards would lose that state's events at the start
    // time.
    const bool includeFrom = _justEntered;
    _justEntered = false;
    // Taken after Fire, whose own Enter has already been counted, so a difference seen after
    // SendEvents comes from a receiver.
    const std::uint64_t entries = _entries;
    SendEvents(from, _stateTime, includeFrom);
    // An event may have played another state (which wrote its own pose) or switched this animator off.
    if (entries != _entries || !IsActiveAndEnabled())
        return;
    WritePose();
}

// Sends the events later than `from` and up to and including `to`. Successive frames share that
// boundary, so an event exactly on it goes out once; includeFrom adds the start itself for a state
// just entered. In a 0.5 s loop with an event at 0.1 s, going from 0.45 to 0.65 covers loops 0 and
// 1: the event falls at 0.1, which is passed over, and at 0.6, which is sent.
void Animator::SendEvents(double from, double to, bool includeFrom)
{
    const AnimationClip* clip = _controller->States()[static_cast<std::size_t>(_state)].clip.Get();
    if (!clip || clip->Events().empty())
        return;
    const double length = clip->Length();
    // A clip that does not loop has loop 0 only, so once its time has run past the end no event is
    // sent again.
    const long firstLoop = clip->IsLooping() ? static_cast<long>(std::floor(from / length)) : 0;
    const long lastLoop =
        clip->IsLooping() ? std::min(static_cast<long>(std::floor(to / length)), firstLoop + MaxLoopsPerFrame) : 0;
    const std::uint64_t entries = _entries;
    // Copied before any receiver runs, since the warning at the end needs the name after they have
    // run.
    const std::string clipName = clip->Name();
    // The clip may be edited by a receiver; a copy keeps this pass well defined.
    const std::vector<AnimationEvent> events = clip->Events();
    for (long loop = firstLoop; loop <= lastLoop; ++loop)
        for (const AnimationEvent& event : events) {
            // An event beyond the clip's end is left out; in a 0.5 s loop, one at 0.7 s would
            // otherwise sound in the middle of the following loop.
            if (event.time > length)
                continue;
            const double at = static_cast<double>(loop) * length + event.time;
            if (!(includeFrom ? at >= from : at > from) || at > to)
                continue;
            // The argument's kind takes part in the method lookup: an event without an argument
            // looks for a method that takes none.
            std::vector<const ValueKind*> kinds;
            std::vector<Value> arguments;
            if (!event.argument.IsNone()) {
                kinds.push_back(&event.argument.Kind());
                arguments.push_back(event.argument);
            }
            bool received = false;
            // Receivers may add or remove components; go through the handles as they were.
            const std::vector<Handle<Component>> receivers = GetSceneObject().Components();
            // Every component that has the method receives the event, not just the first. A handle
            // whose component is gone by its turn gives null and is passed over.
            for (const Handle<Component>& handle : receivers) {
                Component* receiver = handle.Get();
                const MethodInfo* method = receiver ? receiver->GetType().FindMethod(event.function, kinds) : nullptr;
                if (!method)
                    continue;
                received = true;
                if (method->startRoutine)
                    method->startRoutine(receiver, arguments);
                else
                    method->invoke(receiver, arguments);
                // Tested after each call, so the remaining receivers of this very event are
                // skipped too once the state has changed or the animator is off.
                if (entries != _entries || !IsActiveAndEnabled())
                    return;
            }
            if (!received)
                ReportOnce("event " + event.function,
                           Describe() + ": the event " + event.function + "(" +
                               (kinds.empty() ? std::string() : kinds.front()->Name()) + ") of AnimationClip '" +
                               clipName + "' has no receiver: no component of '" + Name() + "' has that operation");
        }
}

// Writes the pose for the current _state and _stateTime without changing either. Properties the
// clip has no track for keep their values.
void Animator::WritePose()
{
    if (_state < 0)
        return;
    const AnimationClip* clip = _controller->States()[static_cast<std::size_t>(_state)].clip.Get();
    if (!clip)
        return;
    const double length = clip->Length();
    // At 1.3 s a looping 0.5 s clip is sampled at 0.3 s, and one that does not loop stays on its
    // end at 0.5 s.
    const float at = static_cast<float>(clip->IsLooping() ? std::fmod(_stateTime, length) : std::min(_stateTime, length));
    const std::string user = Describe() + " (AnimationClip '" + clip->Name() + "')";
    for (const AnimationTracks& tracks : clip->Tracks()) {
        SceneObject* target = &GetSceneObject();
        std::string_view path = tracks.path;
        // Descends one name at a time: "Arm/Hand" finds "Arm" under this object, then "Hand" under
        // that. An empty path means the animator's own object.
        while (target && !path.empty()) {
            const std::size_t slash = path.find('/');
            target = target->FindChild(path.substr(0, slash));
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        if (!target) {
            ReportOnce("path " + tracks.path, user + ": no object \"" + tracks.path + "\" under '" + Name() +
                                                  "'; its tracks are skipped");
            continue;
        }
        // May be null, which matters only to colour and sprite tracks; the transform tracks are
        // written all the same.
        SpriteRenderer* renderer = target->GetComponent<SpriteRenderer>();
        for (const auto& track : tracks.floats) {
            const float value = AnimationClip::Evaluate(track.keys, at);
            // Read anew for each track because every axis has a track of its own: writing y must
            // keep the x that the track before has just set.
            Vector3 position = target->LocalPosition();
            Vector3 scale = target->LocalScale();
            // The continue in these cases goes on to the next track, so the code after the switch
            // sees only the remaining properties, the colour channels.
            switch (track.property) {
            case AnimatedProperty::PositionX: position.x = value; target->SetLocalPosition(position); continue;
            case AnimatedProperty::PositionY: position.y = value; target->SetLocalPosition(position); continue;
            case AnimatedProperty::ZAngle: target->SetLocalZAngle(value); continue;
            case AnimatedProperty::ScaleX: scale.x = value; target->SetLocalScale(scale); continue;
            case AnimatedProperty::ScaleY: scale.y = value; target->SetLocalScale(scale); continue;
            default: break;
            }
            // Uses the same key as the sprite branch below, so a path without a renderer is
            // reported once for both.
            if (!renderer) {
                ReportOnce("renderer " + tracks.path, user + ": '" + target->Name() +
                                                          "' has no SpriteRenderer for the clip's colour and sprite");
                continue;
            }
            Color color = renderer->GetColor();
            if (track.property == AnimatedProperty::ColorR)
                color.r = value;
            else if (track.property == AnimatedProperty::ColorG)
                color.g = value;
            else if (track.property == AnimatedProperty::ColorB)
                color.b = value;
            else
                color.a = value;
            renderer->SetColor(color);
        }
        // KeyAt is asked only about tracks that have keys, and its result is used directly as an
        // index.
        if (!tracks.sprite.empty()) {
            if (renderer)
                renderer->SetSprite(AnimationClip::Resolve(tracks.sprite[AnimationClip::KeyAt(tracks.sprite, at)], user));
            else
                ReportOnce("renderer " + tracks.path, user + ": '" + target->Name() +
                                                          "' has no SpriteRenderer for the clip's colour and sprite");
        }
        // Last, since switching the animator's own object off ends this animator's frame.
        if (!tracks.active.empty()) {
            const bool active = tracks.active[AnimationClip::KeyAt(tracks.active, at)].value;
            // Compared first, so SetActive is called when the track changes the object and not in
            // every frame.
            if (target->ActiveSelf() != active)
                target->SetActive(active);
        }
    }
}

} // namespace engine
