/*
 * Lets a state pass time or signal a machine. Both actions note the clock on entry and compare
 * against it on each update, while a zero or negative length completes on entry. The length is
 * read again at each check, so a value changed during the wait moves its end.
 */
#include "engine/state/actions/FlowActions.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/state/StateMachine.h"

namespace engine {
namespace {
// Start and current time must come from the same clock, since game time and real time drift apart.
double SecondsNow(bool realTime)
{
    const Time& time = World::Current().GetTime();
    return realTime ? time.unscaledTime : time.time;
}
} // namespace

QUOR_REGISTER(Wait)
{
    type.Field("time", &Wait::time);
    type.Field("realTime", &Wait::realTime);
    type.Field("finishEvent", &Wait::finishEvent);
}

double Wait::Now() const { return SecondsNow(realTime); }

void Wait::OnEnter()
{
    _startedAt = Now();
    if (time.Get() <= 0.0f) {
        Finish();
        Send(finishEvent);
    }
}

// Entered at 2.0 with `time` 0.5, an update at 2.4999999995 already ends the wait.
void Wait::OnUpdate()
{
    // The same small allowance as routine waits, so a wait of N frames takes N frames.
    if (Now() - _startedAt + 1e-9 >= time.Get()) {
        Finish();
        Send(finishEvent);
    }
}

QUOR_REGISTER(SendEvent)
{
    type.Field("sendEvent", &SendEvent::sendEvent);
    type.Field("target", &SendEvent::target);
    type.Field("machineName", &SendEvent::machineName);
    type.Field("delay", &SendEvent::delay);
    type.Field("realTime", &SendEvent::realTime);
}

std::string SendEvent::ErrorCheck() { return sendEvent.IsNone() ? "sendEvent is none: the action sends nothing" : ""; }

double SendEvent::Now() const { return SecondsNow(realTime); }

void SendEvent::OnEnter()
{
    _startedAt = Now();
    if (delay.Get() <= 0.0f)
        Deliver();
}

void SendEvent::OnUpdate()
{
    if (Now() - _startedAt + 1e-9 >= delay.Get())
        Deliver();
}

void SendEvent::Deliver()
{
    // Finishing first leaves the action finished on each return below, even when nothing is
    // delivered.
    Finish();
    if (sendEvent.IsNone())
        return;
    // Resolved only now, so the receiver is the one `target` and `machineName` give after the
    // delay.
    SceneObject* object = target.Resolve(Machine());
    StateMachine* receiver = object ? StateMachine::Find(*object, machineName.Get()) : nullptr;
    if (!receiver) {
        Log::Warning("SendEvent: no state machine '" + machineName.Get() + "' on " +
                     (object ? "'" + object->Name() + "'" : std::string("a destroyed object")) + " for event '" +
                     sendEvent.Get() + "'");
        return;
    }
    receiver->SendEvent(sendEvent.Get());
}

} // namespace engine
