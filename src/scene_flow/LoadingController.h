#pragma once

#include <memory>
#include <string>

#include "core/Singleton.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/tween/Tweens.h"

namespace engine {
class SpriteRenderer;
class SceneObject;
class UIGroup;
} // namespace engine

namespace Quor::Framework {

// Changes scenes behind a full-screen fade: the engine loads the scene asynchronously with its
// activation held back at 0.9, a loading panel covers the wait, and the new scene is let in only once
// the panel has faded out again. The interface goes dark with the scene under `_fadeGroup`. Every fade lasts 1 s of real time, so it runs on while paused.
class LoadingController : public Singleton<LoadingController> {
    QUOR_OBJECT(LoadingController, Singleton<LoadingController>)

public:
    // A name wins over an index; a request by index empties the name.
    void Load(std::string levelName, engine::LoadSceneMode sceneMode, bool activateWhenFullyLoaded);
    void Load(int levelBuildIndex, engine::LoadSceneMode sceneMode, bool activateWhenFullyLoaded);
    // Lets the last load in behind the fades. The flag is kept for callers: activation always fades.
    void ActivateLastAsyncOperation(bool useFading);
    // Starts the recorded load with its activation held back, showing nothing.
    void LoadInBackground();

    engine::Routine LoadAndActivateRoutine();
    engine::Routine ActiveSceneRoutine();

    // True from the first fade of a scene change until the new scene is let in.
    bool ChangingScene() const;
    const std::shared_ptr<engine::AsyncOperation>& LastAsyncOperation() const { return _lastAsyncOperation; }

    engine::Handle<engine::SpriteRenderer> _fadeSprite;
    // Faded in with the sprite: a black cover on a canvas that sorts above the interface and below the
    // loading panel, so buttons and subtitles go dark with the scene (the sprite lies under every
    // canvas). On a canvas without a camera it covers the letterbox bands too.
    engine::Handle<engine::UIGroup> _fadeGroup;
    // Carries the UIGroup whose alpha fades the loading panel.
    engine::Handle<engine::SceneObject> _loadingGao;
    engine::Handle<engine::SceneObject> _loadingImage;

private:
    void StartLoad();
    // Fades the sprite and the interface cover in; the tween to wait for.
    engine::TweenHandle CoverScene();
    void Request(bool activateWhenFullyLoaded);
    // True while one of the routines fades a load in; other requests are refused meanwhile (logged).
    bool RefuseWhileChanging(const std::string& request);
    std::string RequestedScene() const;

    std::shared_ptr<engine::AsyncOperation> _lastAsyncOperation;
    engine::LoadSceneMode _lastSceneMode = engine::LoadSceneMode::Single;
    int _sceneBuildIndexToLoad = 0;
    std::string _sceneNameToLoad;
    engine::RoutineHandle _sceneChange;
};

} // namespace Quor::Framework
