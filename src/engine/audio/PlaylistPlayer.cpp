/*
 * Plays a list of music tracks in order through the AudioManager, cross-fading from one to the
 * next. LoadTracks turns file names into clips, and every start goes through StartTrack, which
 * holds at most two sounds: the current one and the one fading out. Step moves the state on by
 * asking the manager what still plays, and starts the next track early enough for the fade.
 * Indices refer to the tracks that loaded, not to the configured file list.
 */
#include "engine/audio/PlaylistPlayer.h"

#include <algorithm>

#include "engine/Compat.h"
#include "engine/DataNames.h"
#include "engine/Log.h"
#include "engine/World.h"

QUOR_ENUM(engine::PlaylistState, {"Stopped", 0}, {"Playing", 1}, {"CrossFading", 2}, {"Paused", 3})

namespace engine {

QUOR_REGISTER(PlaylistPlayer)
{
    type.Field("tracks", &PlaylistPlayer::_tracks)
        .Field("volume", &PlaylistPlayer::_volume)
        .Field("crossFadeTime", &PlaylistPlayer::_crossFadeTime)
        .Field("playOnStart", &PlaylistPlayer::_playOnStart)
        .Field("loop", &PlaylistPlayer::_loop)
        .Field("bus", &PlaylistPlayer::_bus);
    type.Method("Play", &PlaylistPlayer::Play)
        .Method("PlayTrack", &PlaylistPlayer::PlayTrack)
        .Method("PlayNextTrack", &PlaylistPlayer::PlayNextTrack)
        .Method("Stop", &PlaylistPlayer::Stop)
        .Method("Pause", &PlaylistPlayer::Pause)
        .Method("Resume", &PlaylistPlayer::Resume)
        .Method("State", &PlaylistPlayer::State)
        .Method("PlaylistVolume", &PlaylistPlayer::PlaylistVolume)
        .Method("SetPlaylistVolume", &PlaylistPlayer::SetPlaylistVolume)
        .Method("StorePlaylistVolume", &PlaylistPlayer::StorePlaylistVolume)
        .Method("RecomputeVolume", &PlaylistPlayer::RecomputeVolume);
}
// Only the initializer's side effect matters: it registers `tracks` as a field holding sound names
// during static initialization.
[[maybe_unused]] static const bool playlistPlayerNamesSound =
    DataNames::Register({&PlaylistPlayer::StaticType(), "tracks", DataName::Sound});

namespace {
AudioManager& Audio() { return World::Current().GetSystem<AudioManager>(); }
} // namespace

void PlaylistPlayer::OnEnable()
{
    // Enabling again keeps the clips already loaded. SetTracks loads too, so a list set before the
    // first enable is not loaded twice here.
    if (!_tracksLoaded)
        LoadTracks();
    Audio().AddPlaylistPlayer(*this);
}

void PlaylistPlayer::OnDisable()
{
    // While the world is torn down the manager may be gone already, or never have been made.
    if (AudioManager* audio = World::Current().FindSystem<AudioManager>()) {
        audio->StopSound(_current);
        audio->StopSound(_fadingOut);
        audio->RemovePlaylistPlayer(*this);
    }
    // Runs even without a manager, so a later enable starts from Stopped with no stale handles.
    _current = _fadingOut = {};
    _state = PlaylistState::Stopped;
}

void PlaylistPlayer::Start()
{
    // Something may have started a track before Start runs; the state check keeps that track from
    // being restarted.
    if (_playOnStart && _state == PlaylistState::Stopped)
        Play();
}

void PlaylistPlayer::LoadTracks()
{
    _tracksLoaded = true;
    _loaded.clear();
    AudioManager& audio = Audio();
    std::vector<std::string> failures;
    for (const std::string& file : _tracks) {
        std::string error;
        // A file that fails leaves no gap: if the second of three fails, the third gets index 1.
        // The braces evaluate left to right, so the name is read before the clip is moved away.
        if (std::shared_ptr<AudioClip> clip = audio.LoadClip(file, error))
            _loaded.push_back({clip->Name(), std::move(clip)});
        else
            failures.push_back(file + ": " + error);
    }
    // Logged after the loop because the wording depends on whether any track loaded at all.
    for (const std::string& failure : failures)
        Log::Error(failure + "; playlist player \"" + Name() + "\"" +
                   (_loaded.empty() ? " has no track left and plays nothing" : " plays its other tracks"));
}

void PlaylistPlayer::SetTracks(std::vector<std::string> files)
{
    // Stops first, as the playing index belongs to the list about to be replaced.
    Stop();
    _tracks = std::move(files);
    LoadTracks();
}

std::string PlaylistPlayer::CurrentTrackName() const
{
    if (_state == PlaylistState::Stopped || _index < 0 || _index >= static_cast<int>(_loaded.size()))
        return {};
    return _loaded[static_cast<std::size_t>(_index)].name;
}

std::vector<std::string> PlaylistPlayer::TrackNames() const
{
    std::vector<std::string> names;
    for (const Track& track : _loaded)
        names.push_back(track.name);
    return names;
}

// With a cross-fade time of 4 seconds, a 6 second track gets 3 and a 20 second track gets 4. A
// negative time counts as 0, a plain cut.
float PlaylistPlayer::FadeFor(const Track& track) const
{
    // A fade longer than half a track would start the next cross-fade before this one ends.
    return std::clamp(_crossFadeTime, 0.0f, track.clip->Length() / 2.0f);
}

// `index` must be valid in `_loaded`; callers check that. A track still fading out from an earlier
// change is cut, so a third sound never overlaps.
void PlaylistPlayer::StartTrack(int index, float fade)
{
    AudioManager& audio = Audio();
    audio.StopSound(_fadingOut);
    _fadingOut = {};
    // With nothing playing there is nothing to fade from, so the new track starts without a
    // fade-in either.
    if (fade > 0.0f && audio.IsPlaying(_current)) {
        audio.FadeOutSound(_current, fade);
        _fadingOut = _current;
    } else {
        audio.StopSound(_current);
        fade = 0.0f;
    }
    _index = index;
    _applied = _volume;
    AudioManager::ClipPlay play;
    play.volume = _applied;
    play.bus = _bus;
    play.music = true;
    play.fadeIn = fade;
    _current = audio.PlayClip(_loaded[static_cast<std::size_t>(index)].clip, play);
    _state = _fadingOut ? PlaylistState::CrossFading : PlaylistState::Playing;
    // The new track did not start, so the old one is not left fading out alone under a Stopped
    // state.
    if (!_current) {
        audio.StopSound(_fadingOut);
        _fadingOut = {};
        _state = PlaylistState::Stopped;
    }
}

// With three tracks, index 2 is followed by 0 when looping and by -1, meaning no next track,
// otherwise. A single looping track follows itself.
int PlaylistPlayer::NextIndex() const
{
    const int next = _index + 1;
    if (next < static_cast<int>(_loaded.size()))
        return next;
    return _loop && !_loaded.empty() ? 0 : -1;
}

void PlaylistPlayer::Play()
{
    if (_loaded.empty())
        return;
    Audio().StopSound(_current);
    StartTrack(0, 0.0f);
}

bool PlaylistPlayer::PlayTrack(const std::string& trackName)
{
    // If two tracks share a name, the first in the list is the one found.
    const auto found = std::ranges::find(_loaded, trackName, &Track::name);
    if (found == _loaded.end()) {
        Log::Warning("PlaylistPlayer \"" + Name() + "\" has no track called \"" + trackName + "\"; nothing changes");
        return false;
    }
    StartTrack(static_cast<int>(found - _loaded.begin()), _state == PlaylistState::Stopped ? 0.0f : FadeFor(*found));
    return true;
}

void PlaylistPlayer::PlayNextTrack()
{
    const int next = NextIndex();
    if (next < 0) {
        Stop();
        return;
    }
    StartTrack(next, _state == PlaylistState::Stopped ? 0.0f : FadeFor(_loaded[static_cast<std::size_t>(next)]));
}

// `_index` is kept, so PlayNextTrack after a stop goes on from the track after the last one
// played.
void PlaylistPlayer::Stop()
{
    if (AudioManager* audio = World::Current().FindSystem<AudioManager>()) {
        audio->StopSound(_current);
        audio->StopSound(_fadingOut);
    }
    _current = _fadingOut = {};
    _state = PlaylistState::Stopped;
}

void PlaylistPlayer::Pause()
{
    if (_state != PlaylistState::Playing && _state != PlaylistState::CrossFading)
        return;
    AudioManager& audio = Audio();
    audio.PauseSound(_current);
    audio.PauseSound(_fadingOut);
    // Remembers whether a cross-fade was under way, so Resume returns to it and Step goes on
    // watching the outgoing sound.
    _stateBeforePause = _state;
    _state = PlaylistState::Paused;
}

void PlaylistPlayer::Resume()
{
    if (_state != PlaylistState::Paused)
        return;
    AudioManager& audio = Audio();
    audio.ResumeSound(_current);
    audio.ResumeSound(_fadingOut);
    _state = _stateBeforePause;
}

void PlaylistPlayer::SetPlaylistVolume(float volume)
{
    StorePlaylistVolume(volume);
    RecomputeVolume();
}

// Changes only the stored value: sounds already playing keep theirs until RecomputeVolume, while
// the next StartTrack picks it up.
void PlaylistPlayer::StorePlaylistVolume(float volume) { _volume = std::clamp(volume, 0.0f, 1.0f); }

void PlaylistPlayer::RecomputeVolume()
{
    _applied = _volume;
    AudioManager& audio = Audio();
    audio.SetSoundVolume(_current, _applied);
    audio.SetSoundVolume(_fadingOut, _applied);
}

void PlaylistPlayer::Step()
{
    if (_state != PlaylistState::Playing && _state != PlaylistState::CrossFading)
        return;
    AudioManager& audio = Audio();
    // Checked before the current track, so a fade that has just ended allows the next one to be
    // planned in this same step.
    if (_state == PlaylistState::CrossFading && !audio.IsPlaying(_fadingOut)) {
        _fadingOut = {};
        _state = PlaylistState::Playing;
    }
    // Reached when the track ran out with no cross-fade begun, for example with a fade time of 0.
    // The next one then starts with a cut.
    if (!audio.IsPlaying(_current)) {
        const int next = NextIndex();
        if (next < 0)
            Stop();
        else
            StartTrack(next, 0.0f);
        return;
    }
    if (_state != PlaylistState::Playing)
        return;
    const int next = NextIndex();
    if (next < 0)
        return;
    const Track& track = _loaded[static_cast<std::size_t>(_index)];
    // Both tracks must have room for the fade: with a time of 4 seconds, a 6 second track allows 3
    // and a following 4 second track allows 2, so the next starts when 2 seconds are left.
    const float fade = std::min(FadeFor(track), FadeFor(_loaded[static_cast<std::size_t>(next)]));
    // The small margin absorbs float rounding. A fade of 0 never starts the next track here, so
    // the current one plays to its end and the branch above takes over.
    if (fade > 0.0f && audio.TimeLeft(_current) <= fade + 1e-6f)
        StartTrack(next, fade);
}

} // namespace engine
