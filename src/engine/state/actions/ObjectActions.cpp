/*
 * Acts on scene objects, the log and component routines from a state. Logging and switching finish
 * on entry; a routine call may stay active and poll until its routine is over.
 */
#include "engine/state/actions/ObjectActions.h"

#include "engine/World.h"
#include "engine/state/StateMachine.h"

QUOR_ENUM(engine::LogLevel, {"Info", 0}, {"Warning", 1}, {"Error", 2})

namespace engine {

QUOR_REGISTER(SetActive)
{
    type.Field("target", &SetActive::target);
    type.Field("activate", &SetActive::activate);
    type.Field("resetOnExit", &SetActive::resetOnExit);
}

void SetActive::OnEnter()
{
    SceneObject* object = target.Resolve(Machine());
    // Remembered so that OnExit reverts this object, even if `target` would resolve to another by
    // then.
    _switched = object;
    if (object)
        object->SetActive(activate.Get());
    Finish();
}

void SetActive::OnExit()
{
    // The flag from before entry is not kept: with `activate` true, an object that was already
    // active is inactive after exit.
    if (resetOnExit)
        if (SceneObject* object = _switched.Get())
            object->SetActive(!activate.Get());
}

QUOR_REGISTER(WriteLog)
{
    type.Field("text", &WriteLog::text);
    type.Field("level", &WriteLog::level);
}

void WriteLog::OnEnter()
{
    Log::Write(level, text.Get());
    Finish();
}

QUOR_REGISTER(CallRoutine)
{
    type.Field("behaviour", &CallRoutine::behaviour);
    type.Field("routineName", &CallRoutine::routineName);
    type.Field("waitForEnd", &CallRoutine::waitForEnd);
    type.Field("finishEvent", &CallRoutine::finishEvent);
}

void CallRoutine::OnEnter()
{
    // Drops the handle of an earlier entry, so a failed start leaves none behind.
    _routine = RoutineHandle{};
    Component* component = behaviour.Get().Get();
    // The empty parameter list selects the overload without parameters.
    const MethodInfo* method =
        component ? component->GetType().FindMethod(routineName.Get(), std::span<const ValueKind* const>{}) : nullptr;
    if (!method || !method->startRoutine) {
        Log::Error("CallRoutine: " +
                   (component ? component->GetType().Name() + " has no routine '" + routineName.Get() + "'"
                              : std::string("the behaviour is none or destroyed")));
        // A failed start finishes without sending `finishEvent`.
        Finish();
        return;
    }
    _routine = method->startRoutine(component, {});
    if (!waitForEnd) {
        Finish();
        Send(finishEvent);
    }
}

void CallRoutine::CheckEnded()
{
    // A routine that is over as soon as it starts is noticed here at the next check, not on entry.
    if (World::Current().Routines().IsRunning(_routine))
        return;
    Finish();
    Send(finishEvent);
}

} // namespace engine
