#pragma once

#include "engine/Log.h"
#include "engine/state/StateAction.h"

namespace engine {

// Activates or deactivates `target`; with `resetOnExit`, leaving the state gives it the opposite flag.
class SetActive : public StateAction {
    QUOR_OBJECT(SetActive, StateAction)

public:
    FsmTarget target;
    FsmValue<bool> activate{true};
    bool resetOnExit = false;

    void OnEnter() override;
    void OnExit() override;

private:
    Handle<SceneObject> _switched;
};

// Writes `text` to the log at `level` and finishes.
class WriteLog : public StateAction {
    QUOR_OBJECT(WriteLog, StateAction)

public:
    FsmValue<std::string> text;
    LogLevel level = LogLevel::Info;

    void OnEnter() override;
};

// Starts the routine operation `routineName` (registered on the component's type, no parameters) on
// `behaviour`; with `waitForEnd`, finishes and sends `finishEvent` only when the routine has ended.
// Leaving the state does not stop the routine: it belongs to its component.
class CallRoutine : public StateAction {
    QUOR_OBJECT(CallRoutine, StateAction)

public:
    FsmValue<Handle<Component>> behaviour;
    FsmValue<std::string> routineName;
    bool waitForEnd = false;
    FsmEvent finishEvent;

    void OnEnter() override;
    // Routines resume between the two, so the late check sees an end in the frame it happens.
    void OnUpdate() override { CheckEnded(); }
    void OnLateUpdate() override { CheckEnded(); }

private:
    void CheckEnded();
    RoutineHandle _routine;
};

} // namespace engine
