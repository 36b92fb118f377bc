#pragma once

#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"
#include "engine/state/actions/EveryFrameAction.h"

namespace Quor::Framework {

// Sends isTrueEvent when `target` is on `layer` (0 to 31), else isFalseEvent, and writes the answer to
// storeValue when it is bound; finishes. Without a target the action stays active and sends nothing.
class CheckLayer final : public engine::StateAction {
    QUOR_OBJECT(CheckLayer, engine::StateAction)

public:
    engine::FsmTarget target{engine::FsmNone};
    int layer = 0;
    engine::FsmValue<bool> storeValue{engine::FsmNone};
    engine::FsmEvent isTrueEvent;
    engine::FsmEvent isFalseEvent;

    void OnEnter() override;
};

// Sends successEvent when float1 <= floatVar <= float2 (the bounds as given, never swapped), else
// failedEvent.
class FloatBetweenTest final : public engine::EveryFrameAction {
    QUOR_OBJECT(FloatBetweenTest, engine::StateAction)

public:
    engine::FsmValue<float> floatVar;
    engine::FsmValue<float> float1;
    engine::FsmValue<float> float2;
    engine::FsmEvent successEvent;
    engine::FsmEvent failedEvent;

protected:
    void Step() override;
};

// Sends trueEvent on a phone or tablet, else falseEvent. It never finishes: the event is meant to
// leave the state.
class IsMobilePlatform final : public engine::StateAction {
    QUOR_OBJECT(IsMobilePlatform, engine::StateAction)

public:
    engine::FsmEvent trueEvent;
    engine::FsmEvent falseEvent;

    void OnEnter() override;
};

} // namespace Quor::Framework
