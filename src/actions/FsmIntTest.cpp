/*
 * Compares an int variable of a chosen state machine with integer1 and sends the event for the
 * outcome. Each Step first lets DoGetFsmBool refresh _storedValue through the cached machine
 * handle, then lets DoIntCompare pick the event from it. The order matters, since comparing first
 * would use the value of the previous step.
 */
#include "actions/FsmIntTest.h"

namespace Quor::Framework {

QUOR_REGISTER(FsmIntTest)
{
    type.Field("targetObject", &FsmIntTest::targetObject)
        .Field("fsmName", &FsmIntTest::fsmName)
        .Field("variableName", &FsmIntTest::variableName)
        .Field("integer1", &FsmIntTest::integer1)
        .Field("equal", &FsmIntTest::equal)
        .Field("lessThan", &FsmIntTest::lessThan)
        .Field("greaterThan", &FsmIntTest::greaterThan)
        .Field("everyFrame", &FsmIntTest::everyFrame);
}

// One usable event among the three is enough to pass. An event that is set but has an empty name
// does not count.
std::string FsmIntTest::ErrorCheck()
{
    const auto sends = [](const engine::FsmEvent& event) { return !event.IsNone() && !event.Get().empty(); };
    return sends(equal) || sends(lessThan) || sends(greaterThan) ? "" : "Action sends no events!";
}

void FsmIntTest::DoGetFsmBool()
{
    engine::SceneObject* object = targetObject.Resolve(Machine());
    if (!object)
        return;
    const std::string name = fsmName.Get();
    engine::StateMachine* fsm = _fsm.Get();
    // Looked up again when the object or the name asked for changes, and when the machine found is
    // gone or has been renamed since.
    if (_goLastFrame != engine::Handle<engine::SceneObject>(object) || name != _fsmNameLastFrame || !fsm ||
        (!name.empty() && fsm->MachineName() != name)) {
        // The object and name are remembered even when Find returns nothing. The empty handle then
        // forces a new search on the next step, so a machine that appears later is still picked
        // up.
        _goLastFrame = object;
        _fsmNameLastFrame = name;
        fsm = engine::StateMachine::Find(*object, name);
        _fsm = fsm;
    }
    if (!fsm)
        return;
    if (const std::optional<int> value = fsm->GetInt(variableName.Get()))
        _storedValue = *value;
}

void FsmIntTest::DoIntCompare()
{
    const int compareTo = integer1.Get();
    if (_storedValue == compareTo)
        Send(equal);
    else if (_storedValue < compareTo)
        Send(lessThan);
    else
        Send(greaterThan);
}

} // namespace Quor::Framework
