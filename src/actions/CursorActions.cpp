#include "actions/CursorActions.h"

#include "actions/SkippedRequest.h"
#include "interaction/InteractionController.h"

namespace Quor::Framework {
namespace {
constexpr const char* NoInteractionController = "no InteractionController in the loaded scenes";
} // namespace

QUOR_REGISTER(CheckCursorState)
{
    type.Field("state", &CheckCursorState::state)
        .Field("isTrueEvent", &CheckCursorState::isTrueEvent)
        .Field("isFalseEvent", &CheckCursorState::isFalseEvent);
}

void CheckCursorState::OnEnter()
{
    Finish();
    if (InteractionController* interaction = InteractionController::Instance())
        Send(interaction->GetCursorState() == state.Get() ? isTrueEvent : isFalseEvent);
    else
        WarnSkippedRequest(*this, NoInteractionController);
}

QUOR_REGISTER(SetCursorState) { type.Field("state", &SetCursorState::state); }

void SetCursorState::OnEnter()
{
    if (InteractionController* interaction = InteractionController::Instance())
        interaction->SetCursorState(state.Get());
    else
        WarnSkippedRequest(*this, NoInteractionController);
    Finish();
}

QUOR_REGISTER(CursorDrop) {}

void CursorDrop::OnEnter()
{
    if (InteractionController* interaction = InteractionController::Instance())
        interaction->Drop(false);
    else
        WarnSkippedRequest(*this, NoInteractionController);
    Finish();
}

} // namespace Quor::Framework
