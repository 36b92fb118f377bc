#pragma once

#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"
#include "engine/state/actions/EveryFrameAction.h"

namespace Quor::Framework {

// volumeVar <- the volume stored for the bus named `busName` in the persistent store, or 1 when none
// was ever stored; finishes. An empty name logs "You must enter the Bus Name" and writes nothing.
class BusGetVolume final : public engine::StateAction {
    QUOR_OBJECT(BusGetVolume, engine::StateAction)

public:
    engine::FsmValue<std::string> busName{std::string()};
    engine::FsmValue<float> volumeVar{engine::FsmNone};

    void OnEnter() override;
};

// Sets the playlist volume of every playlist player (`allPlaylistControllers`), of the one named
// `playlistControllerName`, or, with an empty name, of the only one, to `newVolume`, and applies it
// at once to what plays. With an empty name and no player or several, nothing is set (reported once).
class PlaylistControllerSetVolume final : public engine::EveryFrameAction {
    QUOR_OBJECT(PlaylistControllerSetVolume, engine::StateAction)

public:
    engine::FsmValue<bool> allPlaylistControllers{false};
    engine::FsmValue<std::string> playlistControllerName{std::string()};
    engine::FsmValue<float> newVolume{0.0f};

protected:
    void Step() override;

private:
    bool _reportedNoOnlyPlayer = false;
};

// volumeVar <- the master playlist volume; finishes.
class PlaylistGetVolume final : public engine::StateAction {
    QUOR_OBJECT(PlaylistGetVolume, engine::StateAction)

public:
    engine::FsmValue<float> volumeVar{engine::FsmNone};

    void OnEnter() override;
};

} // namespace Quor::Framework
