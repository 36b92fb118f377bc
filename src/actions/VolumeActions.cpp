/*
 * Reads and sets audio volumes through the AudioManager of the current world. The two reading
 * actions copy one value into a variable on entry and finish. The setting action works in Step and
 * picks its targets afresh each time: all playlist players, the named one, or the only one when no
 * name is given.
 */
#include "actions/VolumeActions.h"

#include "actions/ActionPlace.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/PlaylistPlayer.h"

namespace Quor::Framework {

namespace {
// Looked up on each call, so no reference to the manager is kept from one world to the next.
engine::AudioManager& Audio() { return engine::World::Current().GetSystem<engine::AudioManager>(); }
} // namespace

QUOR_REGISTER(BusGetVolume) { type.Field("busName", &BusGetVolume::busName).Field("volumeVar", &BusGetVolume::volumeVar); }

void BusGetVolume::OnEnter()
{
    // Finishing first also covers the early return for an empty name.
    Finish();
    const std::string bus = busName.Get();
    if (bus.empty()) {
        engine::Log::Error("You must enter the Bus Name");
        return;
    }
    // A bus without a volume setting reads as 1.0.
    volumeVar.Set(Audio().GetBusVolumeSetting(bus).value_or(1.0f));
}

QUOR_REGISTER(PlaylistControllerSetVolume)
{
    using A = PlaylistControllerSetVolume;
    type.Field("allPlaylistControllers", &A::allPlaylistControllers)
        .Field("playlistControllerName", &A::playlistControllerName)
        .Field("newVolume", &A::newVolume)
        .Field("everyFrame", &A::everyFrame);
}

void PlaylistControllerSetVolume::Step()
{
    engine::AudioManager& audio = Audio();
    const float volume = newVolume.Get();
    // This choice comes first, so a player name is ignored when it is on.
    if (allPlaylistControllers.Get()) {
        for (engine::PlaylistPlayer* player : audio.PlaylistPlayers())
            player->SetPlaylistVolume(volume);
        return;
    }
    const std::string name = playlistControllerName.Get();
    // A named player is applied at once too: a stored volume alone would change nothing the player hears
    // until its next track.
    engine::PlaylistPlayer* player = name.empty() ? audio.OnlyPlaylistPlayer() : audio.FindPlaylistPlayer(name);
    if (player) {
        player->SetPlaylistVolume(volume);
    } else if (name.empty() && !_reportedNoOnlyPlayer) {
        // Step can run every frame, so the flag keeps the same warning from being repeated each
        // time.
        _reportedNoOnlyPlayer = true;
        engine::Log::Warning(ActionPlace(*this) + ": no playlistControllerName, and " +
                             std::to_string(audio.PlaylistPlayers().size()) +
                             " playlist players are enabled where one is needed; no volume is set (name the player)");
    }
}

QUOR_REGISTER(PlaylistGetVolume) { type.Field("volumeVar", &PlaylistGetVolume::volumeVar); }

void PlaylistGetVolume::OnEnter()
{
    volumeVar.Set(Audio().MasterPlaylistVolume());
    Finish();
}

} // namespace Quor::Framework
