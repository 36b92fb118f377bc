#pragma once

#include "engine/state/StateAction.h"

namespace engine {

// Waits `time` seconds of game time (or real time), then sends `finishEvent` and finishes.
class Wait : public StateAction {
    QUOR_OBJECT(Wait, StateAction)

public:
    FsmValue<float> time{1.0f};
    bool realTime = false;
    FsmEvent finishEvent;

    void OnEnter() override;
    void OnUpdate() override;

private:
    double _startedAt = 0.0;
    double Now() const;
};

// Sends `sendEvent` to the machine named `machineName` on `target` (the first machine there when the
// name is empty; this machine's owner by default), after `delay` seconds, then finishes. Leaving the
// state before the delay is over drops the event.
class SendEvent : public StateAction {
    QUOR_OBJECT(SendEvent, StateAction)

public:
    FsmEvent sendEvent;
    FsmTarget target;
    FsmValue<std::string> machineName;
    FsmValue<float> delay{0.0f};
    bool realTime = false;

    std::string ErrorCheck() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    void Deliver();
    double Now() const;
    double _startedAt = 0.0;
};

} // namespace engine
