#pragma once

#include <array>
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
// the panel has faded out again. The interface goes dark with the scene under `_fadeGroup`. Every fade
// lasts `_fadeDuration` (1 s unless the scene says otherwise) of real time, so it runs on while paused.
// A game whose scenes read quickly can skip the panel for a load that is ready once the screen is
// covered (`_panelOnlyWhenSlow`) and bring each scene in from black (`_revealDuration`).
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

    // With `_revealDuration`, the new scene starts covered and the cover fades away.
    void Start() override;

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
    // Seconds of real time of each fade of a scene change: the cover's and the panel's.
    float _fadeDuration = 1.0f;
    // Shows the loading panel only when the load is still running once the screen is covered.
    bool _panelOnlyWhenSlow = false;
    // Seconds of real time in which the cover fades away as the scene starts; 0 starts uncovered.
    float _revealDuration = 0.0f;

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
    // The fades of the sprite and the interface cover as the scene comes in.
    std::array<engine::TweenHandle, 2> _reveal;
};

} // namespace Quor::Framework
