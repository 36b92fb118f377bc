#include "scene_flow/LoadingController.h"

#include <array>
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
        .Field("_loadingImage", &LoadingController::_loadingImage)
        .Field("_fadeDuration", &LoadingController::_fadeDuration)
        .Field("_panelOnlyWhenSlow", &LoadingController::_panelOnlyWhenSlow)
        .Field("_revealDuration", &LoadingController::_revealDuration);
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

constexpr float heldBackProgress = 0.9f;

// A real-time fade of `target`'s alpha that switches `shown` on as it starts; an empty tween, which a
// wait passes at once, when the scene data left the target out.
engine::TweenHandle FadeIn(engine::HasAlpha* target, engine::Handle<engine::SceneObject> shown, float fadeDuration)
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

engine::TweenHandle FadeOut(engine::HasAlpha* target, engine::Handle<engine::SceneObject> hidden, float fadeDuration)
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
    // A change asked for while the scene is still coming in covers it again from where the reveal is.
    engine::Tweens& tweens = engine::World::Current().GetSystem<engine::Tweens>();
    for (const engine::TweenHandle& reveal : _reveal)
        tweens.Stop(reveal);
    const engine::TweenHandle cover = FadeIn(_fadeGroup.Get(), OwnerOf(_fadeGroup), _fadeDuration);
    const engine::TweenHandle sprite = FadeIn(_fadeSprite.Get(), OwnerOf(_fadeSprite), _fadeDuration);
    return sprite.Id() != 0 ? sprite : cover;
}

void LoadingController::Start()
{
    if (!(_revealDuration > 0.0f))
        return;
    // The scene comes in as the last one left: covered, then the cover fades away.
    const std::array<engine::HasAlpha*, 2> covers = {_fadeSprite.Get(), _fadeGroup.Get()};
    for (std::size_t i = 0; i < covers.size(); ++i) {
        auto* component = dynamic_cast<engine::Component*>(covers[i]);
        if (!component)
            continue;
        component->GetSceneObject().SetActive(true);
        covers[i]->SetAlpha(1.0f);
        _reveal[i] = FadeOut(covers[i], component->Owner(), _revealDuration);
    }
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
    // A scene read by the time the screen is covered needs no panel.
    if (_panelOnlyWhenSlow && load->Progress() == heldBackProgress)
        load->SetAllowSceneActivation(true);
    else
        co_await engine::WaitForTween(FadeIn(PanelGroup(_loadingGao), _loadingGao, _fadeDuration));
    while (!load->IsDone()) {
        if (load->Progress() == heldBackProgress && !load->AllowSceneActivation()) {
            co_await engine::WaitForTween(FadeOut(PanelGroup(_loadingGao), _loadingGao, _fadeDuration));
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
        co_await engine::WaitForTween(FadeIn(PanelGroup(_loadingGao), _loadingGao, _fadeDuration));
        // A load that is done (a failed one is done without activating) has nothing more to wait for.
        while (load->Progress() != heldBackProgress && !load->IsDone())
            co_await engine::NextFrame();
        co_await engine::WaitForTween(FadeOut(PanelGroup(_loadingGao), _loadingGao, _fadeDuration));
    }
    load->SetAllowSceneActivation(true);
}

} // namespace Quor::Framework
