/*
 * Applies one set of cursor settings and, unless updateType is Once, puts back the cursor it
 * found. OnEnter takes the snapshot before the first Apply. The three frame callbacks each answer
 * to a single update type, so only one of them reapplies the settings. OnExit and the destructor
 * both end in Restore.
 */
#include "actions/SystemCursorActions.h"

QUOR_ENUM(Quor::Framework::SetCursorMode::RenderMode, {"Auto", 0}, {"ForceSoftware", 1})
QUOR_ENUM(Quor::Framework::SetCursorMode::CurState, {"None", 0}, {"LockedToCenter", 1}, {"ConfinedToGameWindow", 2})
QUOR_ENUM(Quor::Framework::SetCursorMode::UpdateType, {"GuiPass", 0}, {"Once", 1}, {"EveryFrame", 2}, {"AfterFrame", 3})

namespace Quor::Framework {

using engine::Cursor;

QUOR_REGISTER(SetCursorMode)
{
    using A = SetCursorMode;
    type.Field("cursorTexture", &A::cursorTexture)
        .Field("hotSpot", &A::hotSpot)
        .Field("renderMode", &A::renderMode)
        .Field("lockMode", &A::lockMode)
        .Field("updateType", &A::updateType)
        .Field("hideCursor", &A::hideCursor);
}

// Covers an action destroyed while its state is still active; after a normal OnExit the snapshot
// is gone and this does nothing.
SetCursorMode::~SetCursorMode() { Restore(); }

void SetCursorMode::OnEnter()
{
    // An existing snapshot is kept: taking it again after Apply would record this action's own
    // cursor as the one to restore. Once takes none, so Restore leaves its cursor in place.
    if (updateType != UpdateType::Once && !_before)
        _before = CursorSetup{Cursor::Visible(), Cursor::LockState(), Cursor::Image(), Cursor::HotSpot(), Cursor::Mode()};
    Apply();
    if (updateType == UpdateType::Once)
        Finish();
}

void SetCursorMode::OnUpdate()
{
    if (updateType == UpdateType::EveryFrame)
        Apply();
}

void SetCursorMode::OnLateUpdate()
{
    if (updateType == UpdateType::AfterFrame)
        Apply();
}

void SetCursorMode::OnGUI()
{
    if (updateType == UpdateType::GuiPass)
        Apply();
}

void SetCursorMode::OnExit() { Restore(); }

void SetCursorMode::Apply()
{
    const engine::CursorMode mode =
        renderMode == RenderMode::ForceSoftware ? engine::CursorMode::ForceSoftware : engine::CursorMode::Auto;
    Cursor::SetVisible(!hideCursor.Get());
    engine::TextureAsset* texture = cursorTexture.Get().Get();
    Cursor::SetCursor(texture ? texture->GetTexture() : nullptr, hotSpot.IsNone() ? engine::Vector2{} : hotSpot.Get(),
                      mode);
    switch (lockMode) {
    case CurState::None: Cursor::SetLockState(engine::CursorLockMode::None); break;
    case CurState::LockedToCenter: Cursor::SetLockState(engine::CursorLockMode::Locked); break;
    case CurState::ConfinedToGameWindow: Cursor::SetLockState(engine::CursorLockMode::Confined); break;
    }
}

void SetCursorMode::Restore()
{
    if (!_before)
        return;
    Cursor::SetVisible(_before->visible);
    Cursor::SetCursor(_before->image, _before->hotSpot, _before->mode);
    Cursor::SetLockState(_before->lock);
    // Emptying the snapshot makes a second Restore harmless and lets the next entry record the
    // cursor afresh.
    _before.reset();
}

} // namespace Quor::Framework
