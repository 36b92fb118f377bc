#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UISelectable.h"

namespace Quor::Vantor {

// Put on a user-interface control so the pointer appearance follows it: Interactable while the
// pointer is over the control and the control accepts interaction, Idle otherwise. While the
// interaction controller is Unavailable it leaves the appearance alone.
class CursorOver final : public engine::Component,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerExitHandler {
    QUOR_OBJECT(CursorOver, engine::Component)

public:
    void OnPointerEnter(const engine::PointerEventData& pointer) override;
    void OnPointerExit(const engine::PointerEventData& pointer) override;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool AcceptsInteraction() const;
    void UpdateCursorOver();
    // Watches for the first change of the control's interactable state after the pointer entered.
    engine::Routine CheckOverCursorRoutine();

    bool _maskOnDragOver = false;
    engine::Handle<engine::UISelectable> _selectable;
    bool _isInteractable = false;
    engine::RoutineHandle _watcher;
};

} // namespace Quor::Vantor
