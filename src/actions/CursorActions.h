#pragma once

#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"
#include "interaction/InteractionVocabulary.h"

namespace Quor::Framework {

// Sends isTrueEvent when the interaction controller's cursor state (not its appearance) is `state`,
// else isFalseEvent; finishes.
class CheckCursorState final : public engine::StateAction {
    QUOR_OBJECT(CheckCursorState, engine::StateAction)

public:
    engine::FsmValue<CursorState> state{CursorState::Default};
    engine::FsmEvent isTrueEvent;
    engine::FsmEvent isFalseEvent;

    void OnEnter() override;
};

class SetCursorState final : public engine::StateAction {
    QUOR_OBJECT(SetCursorState, engine::StateAction)

public:
    engine::FsmValue<CursorState> state{CursorState::Default};

    void OnEnter() override;
};

// Releases the object being dragged, if any, as though the pointer had been lifted; finishes.
class CursorDrop final : public engine::StateAction {
    QUOR_OBJECT(CursorDrop, engine::StateAction)

public:
    void OnEnter() override;
};

} // namespace Quor::Framework
