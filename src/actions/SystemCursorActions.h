#pragma once

#include <memory>
#include <optional>

#include "engine/render/Cursor.h"
#include "engine/render/TextureAsset.h"
#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"

namespace Quor::Framework {

// Sets up the system cursor: shown or hidden (`hideCursor`), its image (`cursorTexture`, none for the
// system's arrow) with its hot spot (`hotSpot`, (0, 0) when none), drawn by the system or by the game
// (`renderMode`), and its lock mode (`lockMode`). With `updateType` Once it applies on entry and
// finishes, and the cursor stays so. Otherwise it applies on entry and again every frame
// (EveryFrame), after every frame's updates (AfterFrame) or in every interface pass (GuiPass), never
// finishes by itself, and leaving the state (or the machine going away) puts the cursor back as it
// was when the state was entered.
class SetCursorMode final : public engine::StateAction {
    QUOR_OBJECT(SetCursorMode, engine::StateAction)

public:
    enum class RenderMode { Auto = 0, ForceSoftware = 1 };
    enum class CurState { None = 0, LockedToCenter = 1, ConfinedToGameWindow = 2 };
    enum class UpdateType { GuiPass = 0, Once = 1, EveryFrame = 2, AfterFrame = 3 };

    engine::FsmValue<engine::Handle<engine::TextureAsset>> cursorTexture{engine::FsmNone};
    engine::FsmValue<engine::Vector2> hotSpot{engine::FsmNone};
    RenderMode renderMode = RenderMode::Auto;
    CurState lockMode = CurState::None;
    UpdateType updateType = UpdateType::GuiPass;
    engine::FsmValue<bool> hideCursor{true};

    ~SetCursorMode() override;
    void OnEnter() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnGUI() override;
    void OnExit() override;

private:
    struct CursorSetup {
        bool visible = true;
        engine::CursorLockMode lock = engine::CursorLockMode::None;
        std::shared_ptr<const engine::Texture> image;
        engine::Vector2 hotSpot;
        engine::CursorMode mode = engine::CursorMode::Auto;
    };

    void Apply();
    void Restore();

    // The cursor as the state found it, while this action holds it.
    std::optional<CursorSetup> _before;
};

} // namespace Quor::Framework
