#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Handle.h"
#include "engine/Input.h"

namespace engine {
class PlaylistPlayer;
class SceneObject;
} // namespace engine

namespace Quor::Framework {

// Freezes the game for the pause menu and resumes it: playlists, audio buses, the subtitle of a
// running speech, the screen shake, pointer interaction and game time. `_toggleKey` (Escape, which is
// also a phone's Back key) opens and closes the pause menu, except while the scene is changing. On a
// phone, losing the focus pauses the game and getting it back resumes it, unless the player had paused.
class PauseController : public Singleton<PauseController> {
    QUOR_OBJECT(PauseController, Singleton<PauseController>)

public:
    // Pauses or resumes, then shows the pause panel and stops interaction to match.
    void OnTogglePause(bool val);
    // Both do nothing when the game is already in the state asked for.
    void Pause();
    void Unpause();
    // Leaves the paused state for a restart of the scene: time runs again, the paused buses play again
    // (they outlive the scene), the paused playlists are forgotten without being resumed, and the
    // subtitle, the shake and the panel are left as they are.
    void Restart();

    bool InGUIPause() const { return _inGUIPause; }

    void Update() override;
    void OnApplicationFocus(bool focused) override;

    engine::Handle<engine::SceneObject> _pausePanel;
    std::vector<std::string> _audioBusNames;
    // None leaves the menu to the buttons alone.
    engine::Key _toggleKey = engine::Key::Escape;

protected:
    // A scene left while paused (a change already under way when the menu opened) gives time and the
    // buses back, as Restart does, so the next scene does not start frozen and silent.
    void OnDestroy() override;

private:
    void ReleaseTimeAndBuses();

    // The playlists the last pause stopped, to resume those and only those.
    std::vector<engine::Handle<engine::PlaylistPlayer>> _playlistControllers;
    bool _inGUIPause = false;
    // The pause was the lost focus's, not the player's: getting the focus back ends it.
    bool _pausedByFocus = false;
};

} // namespace Quor::Framework
