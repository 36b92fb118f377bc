/*
 * Hands scene loading and activation over to the LoadingController, which carries on after these
 * actions have finished. To hold a scene back, LoadSceneEx runs with activatedWhenFullyLoaded off
 * and ActivateLoadedScene follows later. Without a controller both just finish.
 */
#include "actions/SceneActions.h"

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "scene_flow/LoadingController.h"

namespace Quor::Framework {

QUOR_REGISTER(LoadSceneEx)
{
    type.Field("levelName", &LoadSceneEx::levelName)
        .Field("additive", &LoadSceneEx::additive)
        .Field("activatedWhenFullyLoaded", &LoadSceneEx::activatedWhenFullyLoaded);
}

void LoadSceneEx::OnEnter()
{
    const std::string name = levelName.Get();
    LoadingController* loading = LoadingController::Instance();
    // A negative index means the build list lacks the name, so the controller is not asked.
    if (loading && engine::World::Current().Scenes().BuildIndexOf(name) >= 0) {
        loading->Load(name, additive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single,
                      activatedWhenFullyLoaded);
        // Logged right after the request, so the line marks a load asked for, not one completed.
        engine::Log::Info((additive ? "LoadLevelAdditiveAsyc: " : "LoadLevelAsync: ") + name);
    }
    Finish();
}

QUOR_REGISTER(ActivateLoadedScene) { type.Field("useFading", &ActivateLoadedScene::useFading); }

void ActivateLoadedScene::OnEnter()
{
    if (LoadingController* loading = LoadingController::Instance())
        loading->ActivateLastAsyncOperation(useFading);
    Finish();
}

} // namespace Quor::Framework
