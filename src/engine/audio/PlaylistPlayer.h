#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioManager.h"

namespace engine {

// Paused remembers whether it was playing or cross-fading, and Resume goes back to that.
enum class PlaylistState { Stopped, Playing, CrossFading, Paused };

// Music: a list of tracks played one after another on mixer channels of the AudioManager, with a
// cross-fade from each track into the next. The player is called after its scene object, and is known
// to the AudioManager while enabled; disabling it stops its music.
//
// Volume: the playlist volume is stored, and applied to what plays when the player recomputes its
// volume: at once with SetPlaylistVolume, on RecomputeVolume, and whenever a track starts.
// StorePlaylistVolume changes only the stored value. The master playlist volume and the bus apply at
// once, on top of it.
class PlaylistPlayer : public Component {
    QUOR_OBJECT(PlaylistPlayer, Component)

public:
    PlaylistState State() const { return _state; }
    // The track playing (the one faded into during a cross-fade): its file name without folder and
    // extension; empty when stopped.
    std::string CurrentTrackName() const;
    SoundHandle CurrentSound() const { return _current; }
    std::vector<std::string> TrackNames() const;

    // Starts the first track, cutting whatever this player plays.
    void Play();
    // Starts the named track, cross-fading from the one playing; false for a name it does not have.
    bool PlayTrack(const std::string& trackName);
    // Cross-fades into the next track (the first after the last, when looping).
    void PlayNextTrack();
    void Stop();
    // Pauses when playing or cross-fading; otherwise does nothing.
    void Pause();
    // Goes back to playing or cross-fading when paused; otherwise does nothing.
    void Resume();

    // The stored playlist volume, 0 to 1.
    float PlaylistVolume() const { return _volume; }
    // Stores the volume and applies it to what plays at once.
    void SetPlaylistVolume(float volume);
    // Stores the volume only: what plays keeps its volume until the player recomputes it.
    void StorePlaylistVolume(float volume);
    // Applies the stored playlist volume to what plays.
    void RecomputeVolume();
    // The playlist volume that what plays has now.
    float AppliedVolume() const { return _applied; }

    // Settings from code; the tracks are decoded at once (errors logged) and the player stops.
    void SetTracks(std::vector<std::string> files);
    void SetCrossFadeTime(float seconds) { _crossFadeTime = seconds; }
    float CrossFadeTime() const { return _crossFadeTime; }
    void SetLoop(bool loop) { _loop = loop; }
    void SetPlayOnStart(bool play) { _playOnStart = play; }
    void SetBus(std::string bus) { _bus = std::move(bus); }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Called by the AudioManager at the start of every frame, after the sounds' clocks have advanced:
    // ends a finished cross-fade, starts the next track's cross-fade when the current one nears its end.
    void Step();

private:
    struct Track {
        std::string name;
        std::shared_ptr<AudioClip> clip;
    };

    void LoadTracks();
    void StartTrack(int index, float fade);
    int NextIndex() const;
    float FadeFor(const Track& track) const;

    // Files in the data folder, WAV or OGG.
    std::vector<std::string> _tracks;
    float _volume = 1.0f;
    // Seconds of real time; 0 cuts from one track to the next.
    float _crossFadeTime = 1.0f;
    bool _playOnStart = true;
    // After the last track, the first; otherwise the player stops.
    bool _loop = true;
    std::string _bus;

    std::vector<Track> _loaded;
    bool _tracksLoaded = false;
    PlaylistState _state = PlaylistState::Stopped;
    PlaylistState _stateBeforePause = PlaylistState::Stopped;
    int _index = -1;
    SoundHandle _current;
    SoundHandle _fadingOut;
    float _applied = 1.0f;
};

} // namespace engine
