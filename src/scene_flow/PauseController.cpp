/*
 * Stops and restarts the parts of a scene that a pause must hold, with one flag deciding whether a
 * request has anything to do. The toggle key goes through OnTogglePause, which calls Pause or
 * Unpause and then sets the panel and pointer interaction; a lost focus on a phone calls Pause
 * directly and leaves those two alone. Pause records the playlists it stops, and Unpause resumes
 * from that record. Restart and OnDestroy take a shorter way out through ReleaseTimeAndBuses,
 * which leaves the playlists, speech and shake as they are.
 */
#include "scene_flow/PauseController.h"

#include "effects/ShakePostEffectController.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/PlaylistPlayer.h"
#include "engine/ui/UIEventSystem.h"
#include "interaction/InteractionController.h"
#include "localization/SpeechController.h"
#include "scene_flow/LoadingController.h"

namespace Quor::Framework {

QUOR_REGISTER(PauseController)
{
    type.Field("_pausePanel", &PauseController::_pausePanel)
        .Field("_audioBusNames", &PauseController::_audioBusNames)
        .Field("_toggleKey", &PauseController::_toggleKey);
    type.Method("OnTogglePause", &PauseController::OnTogglePause)
        .Method("Pause", &PauseController::Pause)
        .Method("Unpause", &PauseController::Unpause)
        .Method("Restart", &PauseController::Restart)
        .Method("InGUIPause", &PauseController::InGUIPause);
}

namespace {

void ClearSelection()
{
    engine::World::Current().GetSystem<engine::UIEventSystem>().SetSelected(nullptr);
}

// A scene without a speech or shake controller has nothing of theirs to pause.
void SuspendSpeech(bool state)
{
    SpeechController* speech = SpeechController::Instance();
    if (speech && speech->SpeechInProgress())
        speech->Suspend(state);
}

void PauseShake(bool val)
{
    if (ShakePostEffectController* shake = ShakePostEffectController::Instance())
        shake->Pause(val);
}

} // namespace

void PauseController::Update()
{
    if (!engine::World::Current().GetInput().GetKeyDown(_toggleKey))
        return;
    // The fades of a scene change run on real time; a pause menu over them would be left behind.
    if (const LoadingController* loading = LoadingController::Instance(); loading && loading->ChangingScene())
        return;
    OnTogglePause(!_inGUIPause);
}

void PauseController::OnApplicationFocus(bool focused)
{
    if (!engine::World::Current().App().IsMobilePlatform())
        return;
    if (!focused && !_inGUIPause) {
        Pause();
        // The flag is set only when this call started the pause, so a pause already in force is
        // left for the player to end.
        _pausedByFocus = true;
    } else if (focused && _pausedByFocus) {
        Unpause();
    }
}

void PauseController::OnTogglePause(bool val)
{
    // An explicit toggle takes the pause over from a lost focus: with the flag cleared, regaining
    // focus no longer resumes the game.
    _pausedByFocus = false;
    if (val)
        Pause();
    else
        Unpause();
    // Runs even if Pause returned early, so OnTogglePause(true) during a focus pause still shows
    // the panel.
    if (engine::SceneObject* panel = _pausePanel.Get())
        panel->SetActive(val);
    if (InteractionController* interaction = InteractionController::Instance())
        interaction->SetStopped(val);
}

void PauseController::Pause()
{
    if (_inGUIPause)
        return;
    _inGUIPause = true;
    ClearSelection();

    engine::World& world = engine::World::Current();
    engine::AudioManager& audio = world.GetSystem<engine::AudioManager>();
    _playlistControllers.clear();
    for (engine::PlaylistPlayer* player : audio.PlaylistPlayers()) {
        const engine::PlaylistState state = player->State();
        if (state == engine::PlaylistState::Playing || state == engine::PlaylistState::CrossFading) {
            _playlistControllers.emplace_back(player);
            player->Pause();
        }
    }
    SuspendSpeech(true);
    for (const std::string& bus : _audioBusNames) {
        audio.MuteBus(bus);
        audio.PauseBus(bus);
    }
    PauseShake(true);
    world.SetTimeScale(0.0f);
}

void PauseController::Unpause()
{
    _pausedByFocus = false;
    if (!_inGUIPause)
        return;
    _inGUIPause = false;
    ClearSelection();

    engine::World& world = engine::World::Current();
    engine::AudioManager& audio = world.GetSystem<engine::AudioManager>();
    // A player destroyed during the pause leaves an empty handle and is skipped.
    for (const auto& handle : _playlistControllers)
        if (engine::PlaylistPlayer* player = handle.Get())
            player->Resume();
    _playlistControllers.clear();
    SuspendSpeech(false);
    for (const std::string& bus : _audioBusNames) {
        audio.ResumeBus(bus);
        audio.UnmuteBus(bus, true);
    }
    PauseShake(false);
    // Time restarts at normal speed; the scale from before the pause is not kept.
    world.SetTimeScale(1.0f);
}

void PauseController::Restart()
{
    _pausedByFocus = false;
    if (!_inGUIPause)
        return;
    ClearSelection();
    ReleaseTimeAndBuses();
}

void PauseController::OnDestroy()
{
    if (_inGUIPause)
        ReleaseTimeAndBuses();
    Singleton<PauseController>::OnDestroy();
}

void PauseController::ReleaseTimeAndBuses()
{
    // With the flag down, the OnDestroy that follows a Restart finds nothing left to release.
    _inGUIPause = false;
    _playlistControllers.clear();
    engine::World& world = engine::World::Current();
    // The audio system is looked up without being required here, so time is still set running when
    // it is not there.
    if (auto* audio = world.FindSystem<engine::AudioManager>())
        for (const std::string& bus : _audioBusNames) {
            audio->ResumeBus(bus);
            audio->UnmuteBus(bus, true);
        }
    world.SetTimeScale(1.0f);
}

} // namespace Quor::Framework
