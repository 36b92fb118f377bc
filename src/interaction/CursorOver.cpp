/*
 * Drives the pointer's appearance from one control's hover and interactable state. Entering sets
 * the appearance at once and starts a routine that waits for the interactable state to change;
 * leaving sets it back and stops the routine. The interaction controller is looked up on each use
 * and may be absent.
 */
#include "interaction/CursorOver.h"

#include "interaction/InteractionController.h"

namespace Quor::Vantor {

using Framework::CursorState;
using Framework::InteractionController;
using Framework::MouseStates;

QUOR_REGISTER(CursorOver) { type.Field("_maskOnDragOver", &CursorOver::_maskOnDragOver); }

void CursorOver::Awake() { _selectable = GetSceneObject().GetComponent<engine::UISelectable>(); }

bool CursorOver::AcceptsInteraction() const
{
    const engine::UISelectable* selectable = _selectable.Get();
    // A missing or destroyed selectable counts as not accepting interaction.
    return selectable && selectable->IsInteractable();
}

void CursorOver::OnPointerEnter(const engine::PointerEventData& /*pointer*/)
{
    // Stored before the routine starts, because the routine compares against it.
    _isInteractable = AcceptsInteraction();
    UpdateCursorOver();
    // Any earlier watcher is stopped first, so at most one runs per control.
    StopRoutine(_watcher);
    _watcher = StartRoutine(CheckOverCursorRoutine());
}

void CursorOver::OnPointerExit(const engine::PointerEventData& /*pointer*/)
{
    InteractionController* controller = InteractionController::Instance();
    // A control that does not accept interaction already shows Idle, so there is nothing to reset.
    if (controller && AcceptsInteraction() && controller->GetCursorState() != CursorState::Unavailable)
        controller->SetCursor(MouseStates::Idle);
    StopRoutine(_watcher);
    _watcher = {};
}

void CursorOver::OnDisable()
{
    if (InteractionController* controller = InteractionController::Instance())
        controller->SetCursor(MouseStates::Idle);
}

void CursorOver::OnDestroy() { StopAllRoutines(); }

void CursorOver::UpdateCursorOver()
{
    InteractionController* controller = InteractionController::Instance();
    if (!controller || controller->GetCursorState() == CursorState::Unavailable)
        return;
    controller->SetCursor(AcceptsInteraction() ? MouseStates::Interactable : MouseStates::Idle);
}

engine::Routine CursorOver::CheckOverCursorRoutine()
{
    // Only the first change after entering counts; _isInteractable keeps the state seen on entering.
    while (AcceptsInteraction() == _isInteractable)
        co_await engine::NextFrame();
    // Runs once and the routine ends; the pointer has to enter again for another change to be
    // watched.
    UpdateCursorOver();
}

} // namespace Quor::Vantor
