#pragma once

#include <memory>

#include "engine/SceneManager.h"
#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"

namespace Quor::Framework {

// Asks the LoadingController for a scene of the build list by name; a name the build list does not
// have is skipped without a message. Finishes at once either way.
class LoadSceneEx final : public engine::StateAction {
    QUOR_OBJECT(LoadSceneEx, engine::StateAction)

public:
    engine::FsmValue<std::string> levelName;
    bool additive = false;
    bool activatedWhenFullyLoaded = true;

    void OnEnter() override;

private:
    // Kept for scenes that author it; the load belongs to the LoadingController.
    std::shared_ptr<engine::AsyncOperation> _asyncOperation;
};

// Lets the load started last by the LoadingController in, behind its fades; finishes at once while
// the scene change goes on in the controller.
class ActivateLoadedScene final : public engine::StateAction {
    QUOR_OBJECT(ActivateLoadedScene, engine::StateAction)

public:
    bool useFading = false;

    void OnEnter() override;
};

} // namespace Quor::Framework
