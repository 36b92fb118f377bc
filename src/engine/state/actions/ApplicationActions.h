#pragma once

#include "engine/state/StateAction.h"

namespace engine {

// Asks the application to quit (Application::Quit): `quor` stops after the frame and exits with 0.
// Finishes at once.
class QuitApplication final : public StateAction {
    QUOR_OBJECT(QuitApplication, StateAction)

public:
    void OnEnter() override;
};

} // namespace engine
