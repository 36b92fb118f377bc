#include "scene_flow/LoadingController.h"

#include <utility>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIGroup.h"

QUOR_ENUM(engine::LoadSceneMode, {"Single", 0}, {"Additive", 1})

namespace Quor::Framework {

QUOR_REGISTER(LoadingController)
{
    type.Field("_fadeSprite", &LoadingController::_fadeSprite)
        .Field("_fadeGroup", &LoadingController::_fadeGroup)
        .Field("_loadingGao", &LoadingController::_loadingGao)
        .Field("_loadingImage", &LoadingController::_loadingImage);
    type.Method("Load", static_cast<void (LoadingController::*)(std::string, engine::LoadSceneMode, bool)>(
                            &LoadingController::Load))
        .Method("Load", static_cast<void (LoadingController::*)(int, engine::LoadSceneMode, bool)>(
                            &LoadingController::Load))
        .Method("ActivateLastAsyncOperation", &LoadingController::ActivateLastAsyncOperation)
        .Method("LoadInBackground", &LoadingController::LoadInBackground)
        .Method("LoadAndActivateRoutine", &LoadingController::LoadAndActivateRoutine)
        .Method("ActiveSceneRoutine", &LoadingController::ActiveSceneRoutine);
}

namespace {

constexpr float fadeDuration = 1.0f;
constexpr float heldBackProgress = 0.9f;

// A real-time fade of `target`'s alpha that switches `shown` on as it starts; an empty tween, which a
// wait passes at once, when the scene data left the target out.
engine::TweenHandle FadeIn(engine::HasAlpha* target, engine::Handle<engine::SceneObject> shown)
{
    auto* object = dynamic_cast<engine::Object*>(target);
    if (!object)
        return {};
    return engine::World::Current()
        .GetSystem<engine::Tweens>()
        .Fade(*object, 1.0f, fadeDuration)
        .SetRealTime(true)
        .OnStart([shown] {
            if (engine::SceneObject* alive = shown.Get())
                alive->SetActive(true);
        });
}

engine::TweenHandle FadeOut(engine::HasAlpha* target, engine::Handle<engine::SceneObject> hidden)
{
    auto* object = dynamic_cast<engine::Object*>(target);
    if (!object)
        return {};
    return engine::World::Current()
        .GetSystem<engine::Tweens>()
        .Fade(*object, 0.0f, fadeDuration)
        .SetRealTime(true)
        .OnComplete([hidden] {
            if (engine::SceneObject* alive = hidden.Get())
                alive->SetActive(false);
        });
}

engine::UIGroup* PanelGroup(const engine::Handle<engine::SceneObject>& panel)
{
    engine::SceneObject* object = panel.Get();
    return object ? object->GetComponent<engine::UIGroup>() : nullptr;
}

template <class C>
engine::Handle<engine::SceneObject> OwnerOf(const engine::Handle<C>& component)
{
    C* alive = component.Get();
    return alive ? alive->Owner() : engine::Handle<engine::SceneObject>();
}

} // namespace

std::string LoadingController::RequestedScene() const
{
    return _sceneNameToLoad.empty() ? "build index " + std::to_string(_sceneBuildIndexToLoad) : "'" + _sceneNameToLoad + "'";
}

bool LoadingController::ChangingScene() const { return engine::World::Current().Routines().IsRunning(_sceneChange); }

bool LoadingController::RefuseWhileChanging(const std::string& request)
{
    // A routine may still be finishing its fades for a load that is done (let in or failed).
    if (!ChangingScene() || !_lastAsyncOperation || _lastAsyncOperation->IsDone())
        return false;
    engine::Log::Warning("LoadingController: the change to '" + _lastAsyncOperation->SceneName() + "' is under way; " +
                         request + " is ignored");
    return true;
}

engine::TweenHandle LoadingController::CoverScene()
{
    // The cover runs beside the sprite's fade, which is the one waited for.
    const engine::TweenHandle cover = FadeIn(_fadeGroup.Get(), OwnerOf(_fadeGroup));
    const engine::TweenHandle sprite = FadeIn(_fadeSprite.Get(), OwnerOf(_fadeSprite));
    return sprite.Id() != 0 ? sprite : cover;
}

void LoadingController::Load(std::string levelName, engine::LoadSceneMode sceneMode, bool activateWhenFullyLoaded)
{
    if (RefuseWhileChanging("the request for '" + levelName + "'"))
        return;
    _sceneNameToLoad = std::move(levelName);
    _lastSceneMode = sceneMode;
    _sceneBuildIndexToLoad = 0;
    Request(activateWhenFullyLoaded);
}

void LoadingController::Load(int levelBuildIndex, engine::LoadSceneMode sceneMode, bool activateWhenFullyLoaded)
{
    if (RefuseWhileChanging("the request for build index " + std::to_string(levelBuildIndex)))
        return;
    _lastSceneMode = sceneMode;
    _sceneBuildIndexToLoad = levelBuildIndex;
    _sceneNameToLoad.clear();
    Request(activateWhenFullyLoaded);
}

void LoadingController::Request(bool activateWhenFullyLoaded)
{
    if (activateWhenFullyLoaded)
        _sceneChange = StartRoutine(LoadAndActivateRoutine());
    else
        LoadInBackground();
}

void LoadingController::ActivateLastAsyncOperation(bool /*useFading*/)
{
    if (RefuseWhileChanging("letting in the last load again"))
        return;
    _sceneChange = StartRoutine(ActiveSceneRoutine());
}

void LoadingController::LoadInBackground()
{
    if (RefuseWhileChanging("the load of " + RequestedScene() + " in the background"))
        return;
    StartLoad();
}

void LoadingController::StartLoad()
{
    engine::SceneManager& scenes = engine::World::Current().Scenes();
    // Only the last load can be let in, so one still held back would hold back the new one for ever.
    if (_lastAsyncOperation && !_lastAsyncOperation->IsDone()) {
        engine::Log::Warning("LoadingController: the load of '" + _lastAsyncOperation->SceneName() +
                             "' was never let in; it is dropped for the load of " + RequestedScene());
        scenes.Abandon(*_lastAsyncOperation);
    }
    scenes.SetBackgroundLoadingPriority(engine::ThreadPriority::BelowNormal);
    _lastAsyncOperation = _sceneNameToLoad.empty() ? scenes.LoadSceneAsync(_sceneBuildIndexToLoad, _lastSceneMode)
                                                   : scenes.LoadSceneAsync(_sceneNameToLoad, _lastSceneMode);
    if (_lastAsyncOperation)
        _lastAsyncOperation->SetAllowSceneActivation(false);
}

engine::Routine LoadingController::LoadAndActivateRoutine()
{
    StartLoad();
    // The engine has logged a scene it does not know; there is nothing to wait for.
    const std::shared_ptr<engine::AsyncOperation> load = _lastAsyncOperation;
    if (!load)
        co_return;

    co_await engine::WaitForTween(CoverScene());
    co_await engine::WaitForTween(FadeIn(PanelGroup(_loadingGao), _loadingGao));
    while (!load->IsDone()) {
        if (load->Progress() == heldBackProgress && !load->AllowSceneActivation()) {
            co_await engine::WaitForTween(FadeOut(PanelGroup(_loadingGao), _loadingGao));
            load->SetAllowSceneActivation(true);
        }
        co_await engine::NextFrame();
    }
}

engine::Routine LoadingController::ActiveSceneRoutine()
{
    const std::shared_ptr<engine::AsyncOperation> load = _lastAsyncOperation;
    if (!load)
        co_return;

    co_await engine::WaitForTween(CoverScene());
    if (load->Progress() != heldBackProgress) {
        co_await engine::WaitForTween(FadeIn(PanelGroup(_loadingGao), _loadingGao));
        // A load that is done (a failed one is done without activating) has nothing more to wait for.
        while (load->Progress() != heldBackProgress && !load->IsDone())
            co_await engine::NextFrame();
        co_await engine::WaitForTween(FadeOut(PanelGroup(_loadingGao), _loadingGao));
    }
    load->SetAllowSceneActivation(true);
}

} // namespace Quor::Framework
