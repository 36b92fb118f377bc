/*
 * Lets a state machine test or set the cursor state of the InteractionController and end a drag.
 * Each action looks the controller up on entry and finishes even when there is none.
 */
#include "actions/CursorActions.h"

#include "interaction/InteractionController.h"

namespace Quor::Framework {

QUOR_REGISTER(CheckCursorState)
{
    type.Field("state", &CheckCursorState::state)
        .Field("isTrueEvent", &CheckCursorState::isTrueEvent)
        .Field("isFalseEvent", &CheckCursorState::isFalseEvent);
}

void CheckCursorState::OnEnter()
{
    // Finishing first covers the case without a controller, where neither event is sent and the
    // state has to be left some other way.
    Finish();
    if (InteractionController* interaction = InteractionController::Instance())
        Send(interaction->GetCursorState() == state.Get() ? isTrueEvent : isFalseEvent);
}

QUOR_REGISTER(SetCursorState) { type.Field("state", &SetCursorState::state); }

void SetCursorState::OnEnter()
{
    if (InteractionController* interaction = InteractionController::Instance())
        interaction->SetCursorState(state.Get());
    Finish();
}

QUOR_REGISTER(CursorDrop) {}

void CursorDrop::OnEnter()
{
    if (InteractionController* interaction = InteractionController::Instance())
        interaction->Drop(false);
    Finish();
}

} // namespace Quor::Framework
