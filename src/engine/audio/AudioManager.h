#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/Handle.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/MasterLimiter.h"

namespace engine {

class World;
class PlaylistPlayer;
class ClipDecoder;

// A sound that was started. It reads as ended once the sound has played out, been stopped or faded
// out; id 0 is none.
struct SoundHandle {
    std::uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    friend bool operator==(SoundHandle, SoundHandle) = default;
};

// What PlaySound started.
struct PlayResult {
    std::string group;
    // The variation playing: its file name without folder and extension.
    std::string variation;
    // Seconds: the variation's clip at its own pitch.
    float clipLength = 0.0f;
    // Seconds this play lasts: the clip's length at the pitch asked for (the delay not counted).
    float duration = 0.0f;
    SoundHandle sound;
};

// Delayed: waiting out its delay. Paused: by its own pause or its bus's.
enum class SoundState { Ended, Delayed, Playing, Paused };

// A sound group as code registers one; SoundGroup components register theirs the same way.
struct SoundGroupDefinition {
    std::string name;
    // Files in the data folder, WAV or OGG; each is one variation, named after its file.
    std::vector<std::string> variations;
    float volume = 1.0f;
    // Empty: the group plays on no bus.
    std::string bus;
};

// The id of a registered sound group; 0 is none.
using SoundGroupId = int;

// The game's audio, on SDL_mixer: sound groups played by name, buses, and playlist players for music.
//
// Audio runs on real time: sounds, delays, fades and cross-fades go on whatever the time scale, and
// stop only where a bus, a sound or a playlist is paused. The manager keeps each sound's own clock,
// advanced by the frame's unscaled time at the start of every frame, and that clock decides when a
// sound has ended, so a headless run or a test sees the same ends as a player hears.
//
// A headless application, or one without a sound device, runs on SDL's dummy audio driver: clips are
// decoded and timed as usual and nothing is heard.
//
// The mixer adds its channels in 32-bit float, so their sum may pass full scale without clipping, and
// the master bus's MasterLimiter brings it back under full scale before the device plays it.
class AudioManager final : public EngineSystem {
public:
    explicit AudioManager(World& world);
    ~AudioManager() override;
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // [SECTION] Device
    // Whether the mixer is open (on a device or on the dummy driver); when not, nothing plays.
    bool IsOpen() const { return _open; }
    bool OnDummyDriver() const { return _dummy; }
    const AudioFormat& Format() const { return _format; }
    // The last stage of the mix; null while the mixer is not open.
    const MasterLimiter* Limiter() const { return _limiter.get(); }
    // The clip of a file in the data folder, decoded on first use and shared while anyone holds it.
    // Null, with `error` saying why, when it cannot be read or decoded.
    std::shared_ptr<AudioClip> LoadClip(const std::string& file, std::string& error);

    // [SECTION] Sound groups
    // Opens the group's variations now and decodes them off the main thread (a variation played before
    // its turn is decoded then); a file that cannot be used is reported and left out, and the group
    // plays the others. A later group of the same name hides this one until it is removed.
    SoundGroupId AddSoundGroup(const SoundGroupDefinition& group);
    void RemoveSoundGroup(SoundGroupId id);
    bool HasSoundGroup(std::string_view name) const;
    // The variations of the group that can play, in authored order; empty for an unknown group.
    std::vector<std::string> VariationNames(std::string_view group) const;

    // [SECTION] Playing sounds
    // Plays one variation of the group: `variation` when named, else one drawn with engine::Random.
    // `volume` multiplies the group's; `pitch` 2 plays an octave up and twice as fast (0.1 to 4);
    // `delay` is seconds before it starts. None when nothing plays: an unknown group (reported once
    // per name), an unknown variation (reported once per group and name), a group without playable
    // variations, or no channel free. A play on a paused bus waits, paused, until the bus resumes.
    std::optional<PlayResult> PlaySound(std::string_view group, float volume = 1.0f,
                                        std::optional<float> pitch = std::nullopt, float delay = 0.0f,
                                        std::string_view variation = {});
    // How many times PlaySound was asked for the group in this world, whether it played or not: how a
    // test hears what game code asked for.
    int PlayRequests(std::string_view group) const;
    // Stops at once; nothing for an ended sound.
    void StopSound(SoundHandle sound);
    // Fades to silence over `seconds` of real time, then stops; 0 or less stops at once.
    void FadeOutSound(SoundHandle sound, float seconds);
    void PauseSound(SoundHandle sound);
    void ResumeSound(SoundHandle sound);
    // True until the sound ends, delayed and paused sounds included.
    bool IsPlaying(SoundHandle sound) const { return GetSoundState(sound) != SoundState::Ended; }
    SoundState GetSoundState(SoundHandle sound) const;
    // Seconds until it ends at the rate it plays (its delay included); 0 for an ended sound.
    float TimeLeft(SoundHandle sound) const;
    // The volume the mixer plays it at, 0 to 1: its own and its group's, times its fade, its bus's
    // volume (0 while muted) and, for music, the master playlist volume. Rounded to the mixer's steps.
    float MixerVolume(SoundHandle sound) const;
    void StopAllSounds();

    // [SECTION] Buses
    // A bus lives for the rest of the run once declared; declaring a known name again changes nothing.
    // Its volume and own mute come from the persistent store when they were stored there before.
    void AddBus(const std::string& name, float volume = 1.0f, bool ownMute = false);
    bool HasBus(std::string_view name) const;
    // The operations below report a name no bus has (once per name) and do nothing.
    // Applies at once to everything playing on the bus and stores the volume as the bus's setting.
    void SetBusVolume(std::string_view bus, float volume);
    std::optional<float> GetBusVolume(std::string_view bus);
    // Silences the bus; what plays on it goes on, unheard.
    void MuteBus(std::string_view bus);
    // Unmutes the bus. With `checkOwnMute` the bus takes its own mute state instead: a bus the player
    // muted (SetBusOwnMute) stays muted when the pause menu unmutes the buses it muted.
    void UnmuteBus(std::string_view bus, bool checkOwnMute = false);
    // The player's own choice for the bus, applied at once and stored.
    void SetBusOwnMute(std::string_view bus, bool muted);
    bool IsBusMuted(std::string_view bus);
    // Pauses what plays on the bus; new plays on it wait, paused, until it resumes.
    void PauseBus(std::string_view bus);
    void ResumeBus(std::string_view bus);
    bool IsBusPaused(std::string_view bus);
    // The bus's volume as stored in the persistent store, whether or not the bus is declared in this
    // run; none when it was never stored.
    std::optional<float> GetBusVolumeSetting(std::string_view bus);

    // The persistent store's keys: the volume in thousandths (0 to 1000) and the own mute, 0 or 1.
    static std::string BusVolumeKey(std::string_view bus);
    static std::string BusMuteKey(std::string_view bus);

    // [SECTION] Playlists
    // The enabled playlist players, in the order they were enabled.
    std::vector<PlaylistPlayer*> PlaylistPlayers() const;
    // The single enabled player; null when there is none or there are several (nothing is logged:
    // callers that need one player decide what to do).
    PlaylistPlayer* OnlyPlaylistPlayer() const;
    // The enabled player whose scene object has this name; null, and reported once per name, when none.
    PlaylistPlayer* FindPlaylistPlayer(std::string_view name);
    // Multiplies every playlist's volume, applied at once; 0 to 1.
    float MasterPlaylistVolume() const { return _masterPlaylistVolume; }
    void SetMasterPlaylistVolume(float volume);

    // [SECTION] For playlist players
    struct ClipPlay {
        float volume = 1.0f;
        std::string bus;
        bool music = false;    // scaled by the master playlist volume, never taken for another sound
        float fadeIn = 0.0f;   // seconds of real time from silence
    };
    SoundHandle PlayClip(std::shared_ptr<AudioClip> clip, const ClipPlay& play);
    // Changes the sound's own volume (a playlist's, applied when it recomputes).
    void SetSoundVolume(SoundHandle sound, float volume);
    void AddPlaylistPlayer(PlaylistPlayer& player);
    void RemovePlaylistPlayer(PlaylistPlayer& player);

    // Advances the sounds' clocks, delays and fades by the frame's unscaled time, ends what has played
    // out, then lets the playlist players go on to their next tracks.
    void BeginFrame() override;

private:
    struct Bus {
        std::string name;
        float volume = 1.0f;
        bool ownMute = false;
        bool muted = false;
        bool paused = false;
    };
    struct Variation {
        std::string name;
        std::shared_ptr<AudioClip> clip;
    };
    struct Group {
        SoundGroupId id = 0;
        std::string name;
        std::vector<Variation> variations;
        float volume = 1.0f;
        std::string bus;
    };
    struct Fade {
        float from = 1.0f;
        float to = 1.0f;
        double seconds = 0.0;
        double elapsed = 0.0;
        bool stopAtEnd = false;
    };
    struct Voice {
        std::uint64_t id = 0;
        int channel = -1;
        std::shared_ptr<AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
        std::string bus;
        float volume = 1.0f;
        bool music = false;
        double delayLeft = 0.0;
        double position = 0.0; // seconds played
        double length = 0.0;
        bool paused = false;
        bool started = false;       // the channel was given the chunk
        bool mixerPaused = false;
        float fadeLevel = 1.0f;
        std::optional<Fade> fade;
        bool ended = false;
        bool streams = false; // plays through a ClipStream over the silent chunk
    };

    void Open();
    void Close();
    const Group* FindGroup(std::string_view name) const;
    // Reports a name no bus has once, saying what follows from it.
    Bus* FindBus(std::string_view name, std::string_view consequence);
    bool Paused(const Voice& voice) const;
    bool ReportOnce(std::string key);
    Voice* FindVoice(SoundHandle sound);
    const Voice* FindVoice(SoundHandle sound) const;
    int TakeChannel();
    SoundHandle Start(std::shared_ptr<AudioClip> clip, float pitch, const ClipPlay& play, double delay);
    // Gives the mixer the voice's state: starts, pauses or resumes its channel and sets its volume.
    void Sync(Voice& voice);
    void SyncBus(std::string_view bus);
    float VolumeOf(const Voice& voice) const;
    void End(Voice& voice);
    void RemoveEnded();
    void StoreBus(const Bus& bus, bool volume, bool mute);

    World& _world;
    bool _open = false;
    bool _dummy = false;
    bool _sdlAudioStarted = false;
    bool _mixerInitialised = false;
    AudioFormat _format;
    std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> _clips;
    // Oldest first: the last group of a name is the one that plays.
    std::vector<Group> _groups;
    SoundGroupId _nextGroupId = 1;
    std::vector<Bus> _buses;
    std::vector<Voice> _voices;
    std::vector<bool> _channelTaken;
    std::uint64_t _nextVoiceId = 1;
    std::vector<Handle<PlaylistPlayer>> _players;
    // The players BeginFrame steps, copied from _players.
    std::vector<Handle<PlaylistPlayer>> _steppingPlayers;
    float _masterPlaylistVolume = 1.0f;
    std::set<std::string, std::less<>> _reported;
    std::map<std::string, int, std::less<>> _playRequests;
    std::vector<std::uint8_t> _silence;
    Mix_Chunk* _silentChunk = nullptr;
    std::unique_ptr<ClipDecoder> _decoder;
    std::unique_ptr<MasterLimiter> _limiter;
};

} // namespace engine
