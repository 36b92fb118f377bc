/*
 * Keeps a list of voices, one for each sound under way, and drives SDL_mixer's channels from it. A
 * play request picks a clip, takes a channel and adds a voice. Public calls and bus changes edit
 * flags and volumes, and Sync then carries the voice's state to its channel. BeginFrame advances
 * the voices' clocks, ends those that have run out, and then steps the playlist players. The
 * clock, not the mixer, decides when a voice ends. Adding or erasing voices moves them in memory,
 * so a Voice pointer must not be kept across Start, TakeChannel or RemoveEnded.
 */
#include "engine/audio/AudioManager.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <filesystem>

#include "engine/Compat.h"
#include "engine/DataFolder.h"
#include "engine/LibraryMessages.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/audio/AudioDriverOrder.h"
#include "engine/audio/ClipDecoder.h"
#include "engine/audio/ClipHeader.h"
#include "engine/audio/ClipStream.h"
#include "engine/audio/PlaylistPlayer.h"
#include "engine/store/PersistentStore.h"

namespace engine {
namespace {

// Enough for a busy scene; when every channel is taken, the oldest sound effect gives its own up.
constexpr int ChannelCount = 32;
// The chunk a streamed sound's channel loops: a stream fills each mixer buffer whatever its length.
constexpr int SilenceFrames = 4096;
// The same small allowance as routine waits, so a clip of N frames ends after N frames.
constexpr double TimeAllowance = 1e-6;
// Frames a sound device takes at a time: what the player hears lags the game by about this much.
constexpr int DeviceBufferFrames = 1024;

// SDL's dummy driver sleeps a buffer's time between two mixes, and closing it sleeps two buffers more
// for the drain: a device's buffer makes every close wait a tenth of a second and more. Nobody hears the
// dummy driver, so its buffer is the smallest power of two lasting 2 ms (SDL sleeps whole milliseconds:
// under one, its thread would mix without sleeping).
int DummyBufferFrames(int frequency)
{
    // At 44100 Hz the loop runs until frames * 1000 reaches 88200: 64 falls short and 128 is
    // enough, so the buffer lasts about 2.9 ms.
    int frames = 1;
    while (frames * 1000 < frequency * 2)
        frames *= 2;
    return frames;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// NaN and both infinities become 0, so a broken volume is silent rather than loud; std::clamp
// alone would let NaN through.
float Clamp01(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

} // namespace

// [SECTION] Device

AudioManager::AudioManager(World& world) : _world(world) { Open(); }

AudioManager::~AudioManager() { Close(); }

// Tries the real drivers in order and falls back to the dummy one, then builds what depends on the
// format the mixer opened with. If the dummy driver fails too, _open stays false, and LoadClip and
// Start refuse to work.
void AudioManager::Open()
{
    // The runner and the tests handle their own signals.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const ClipHeader wanted =
        ClipHeader::Prevailing(_world.App().dataPath).value_or(ClipHeader{MIX_DEFAULT_FREQUENCY, 2});
    // `drivers` is SDL's hint, a list of drivers to try in turn; empty for SDL's own order.
    auto start = [this, &wanted](const std::string& drivers, std::string& error) {
        // Override priority puts this attempt ahead of the environment variable of the same name.
        // The hint is reset after the attempt, so that a later one with an empty list sees the
        // outside setting again.
        if (!drivers.empty())
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
        bool opened = false;
        LibraryMessages::QuietProbe([&] {
            opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
            if (opened) {
                // Set before the mixer opens: when SDL starts but the device does not, the failure
                // branch below must still shut the subsystem down, or the next driver in the list
                // could not be chosen.
                _sdlAudioStarted = true;
                // SDL may return null here, from which a string_view must not be built.
                const std::string_view driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
                _format.bufferFrames = driver == "dummy" ? DummyBufferFrames(wanted.frequency) : DeviceBufferFrames;
                // At the clips' own rate and channels, which SDL converts to the device's as it plays:
                // no clip is resampled when it is decoded. In float, whose sums SDL does not clamp: the
                // master limiter sees what the channels add up to.
                opened = Mix_OpenAudioDevice(wanted.frequency, AUDIO_F32SYS, wanted.channels, _format.bufferFrames,
                                             nullptr, 0) == 0;
            }
        });
        if (!drivers.empty())
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!opened) {
            // Read before the subsystem is shut down, because later SDL calls may replace the
            // error text.
            error = SDL_GetError();
            if (_sdlAudioStarted) {
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
                _sdlAudioStarted = false;
            }
        }
        return opened;
    };
    std::string error;
    _dummy = _world.App().headless;
    if (!_dummy) {
        // An empty string among the attempts is still an attempt: start leaves the hint alone for
        // it, and SDL chooses.
        const AudioDriverOrder order = AudioDriverOrder::ForThisMachine();
        bool opened = false;
        for (const std::string& drivers : order.attempts)
            if ((opened = start(drivers, error)))
                break;
        if (!opened) {
            // The reason ALSA was left out takes precedence over the last driver's error when both
            // exist.
            Log::Warning("no sound device (" + order.alsaProblem.value_or(error) + "): the game runs silent");
            _dummy = true;
        }
    }
    if (!_dummy && SDL_GetCurrentAudioDriver() && std::string_view(SDL_GetCurrentAudioDriver()) == "dummy")
        _dummy = true; // SDL_AUDIODRIVER=dummy from the environment
    // When the environment already selected the dummy driver, it is running by now and must not be
    // started a second time.
    if (_dummy && !_sdlAudioStarted && !start("dummy", error)) {
        Log::Error("SDL's dummy audio driver cannot start (" + error + "): no sound plays");
        return;
    }
    _open = true;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // The mixer reports frequency, format and channels but not its buffer size, so the size chosen
    // during the attempt is carried over.
    _format = {frequency, format, channels, _format.bufferFrames};
    // WAV needs no decoder library; OGG does.
    _mixerInitialised = true;
    // Mix_Init returns the decoders that are available, hence the test of the OGG bit. A failure
    // is not fatal, as WAV files still load.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Warning(std::string("OGG files cannot be decoded (") + Mix_GetError() + "): use WAV files");
    Mix_AllocateChannels(ChannelCount);
    _channelTaken.assign(ChannelCount, false);
    // Zero bytes are silence in float. With two float channels, 4096 frames of 8 bytes make 32768
    // bytes.
    _silence.assign(static_cast<std::size_t>(SilenceFrames * std::max(1, _format.BytesPerFrame())), 0);
    // The chunk points into _silence without copying it, so the vector must not be resized or
    // freed while the chunk is in use.
    _silentChunk = Mix_QuickLoad_RAW(_silence.data(), static_cast<Uint32>(_silence.size()));
    _decoder = std::make_unique<ClipDecoder>();
    _limiter = std::make_unique<MasterLimiter>(_format.frequency, _format.channels);
    // Opened without allowed changes, the mixer runs in the float format asked for.
    assert(_format.format == AUDIO_F32SYS && "the mixer opened in another format than the float one asked for");
    // The callback runs on the audio thread and holds a bare pointer to the limiter. The limiter
    // therefore has to exist before this call and outlive the registration, which Close removes
    // first.
    Mix_SetPostMix(
        [](void* limiter, Uint8* stream, int bytes) {
            // The count is in single floats, not frames: a buffer of 1024 stereo frames is 8192
            // bytes, or 2048 floats.
            static_cast<MasterLimiter*>(limiter)->Process(reinterpret_cast<float*>(stream),
                                                          bytes / static_cast<int>(sizeof(float)));
        },
        _limiter.get());
}

// Undoes Open in an order that matters, and copes with an Open that stopped halfway, since each
// stage is guarded by its own flag or pointer.
void AudioManager::Close()
{
    // Before the clips go and the mixer closes: a clip may be decoding.
    _decoder.reset();
    if (_open) {
        // The channels stop before the voices and clips are released, because the mixer reads
        // chunk memory from its own thread.
        Mix_HaltChannel(-1);
        _voices.clear();
        _groups.clear();
        _clips.clear();
    }
    if (_silentChunk)
        Mix_FreeChunk(_silentChunk);
    _silentChunk = nullptr;
    if (_open) {
        // Unhooked before _limiter is destroyed below; otherwise the audio thread could call into
        // a freed object.
        Mix_SetPostMix(nullptr, nullptr);
        Mix_CloseAudio();
    }
    _limiter.reset();
    if (_mixerInitialised)
        Mix_Quit();
    _open = _mixerInitialised = false;
    if (_sdlAudioStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _sdlAudioStarted = false;
        // The last user of SDL frees what SDL_Init left behind.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
            SDL_Quit();
    }
}

// The cache holds weak pointers, so it does not keep a clip alive itself. An entry whose clip has
// gone is loaded again and overwritten. The key is the path text as the caller wrote it.
std::shared_ptr<AudioClip> AudioManager::LoadClip(const std::string& file, std::string& error)
{
    if (auto found = _clips.find(file); found != _clips.end())
        if (auto clip = found->second.lock())
            return clip;
    const std::string& folder = _world.App().dataPath;
    if (!IsInsideDataFolder(file)) {
        error = "sounds are read from inside the data folder only: write a path such as \"sfx/knock_01.wav\"";
        return nullptr;
    }
    if (!_open) {
        error = "cannot be decoded: the audio mixer is not open";
        return nullptr;
    }
    const std::string path = (std::filesystem::path(folder) / file).string();
    auto clip = AudioClip::Load(path, file, _format, error);
    if (!clip) {
        // This compares the exact text that AudioClip::Load gives, so rewording it there would
        // silently drop the hint about the folder.
        if (error == "cannot be read")
            error += " (is it in the data folder " + folder + "?)";
        return nullptr;
    }
    _clips[file] = clip;
    return clip;
}

// [SECTION] Sound groups

SoundGroupId AudioManager::AddSoundGroup(const SoundGroupDefinition& definition)
{
    // The group is registered and gets an id even when no variation loads. It then counts for
    // HasSoundGroup and hides an earlier group of the same name, but its plays return none.
    Group group;
    group.id = _nextGroupId++;
    group.name = definition.name;
    group.volume = Clamp01(definition.volume);
    group.bus = definition.bus;
    // Collected rather than logged at once: whether the group still has something to play is known
    // only after the last file.
    std::vector<std::string> failures;
    for (const std::string& file : definition.variations) {
        std::string error;
        std::shared_ptr<AudioClip> clip = LoadClip(file, error);
        if (!clip) {
            failures.push_back(file + ": " + error);
            continue;
        }
        // Names must be unique within a group, as PlaySound can ask for one. With "a/knock.wav"
        // and "b/knock.ogg" both are called "knock", and the one listed first wins.
        const auto same = std::ranges::find(group.variations, clip->Name(), &Variation::name);
        if (same != group.variations.end()) {
            Log::Error(file + ": sound group " + Quoted(group.name) + " already has a variation called " +
                       Quoted(clip->Name()) + " (" + same->clip->File() + "); this file is left out");
            continue;
        }
        if (_decoder)
            _decoder->Enqueue(clip);
        // Braced initialisers are evaluated left to right, so the name is copied before the clip
        // is moved from.
        group.variations.push_back({clip->Name(), std::move(clip)});
    }
    for (const std::string& failure : failures)
        Log::Error(failure + "; sound group " + Quoted(group.name) +
                   (group.variations.empty() ? " has no variation left and plays nothing" : " plays its other variations"));
    _groups.push_back(std::move(group));
    return _groups.back().id;
}

// An unknown id removes nothing. Voices copied the group's volume and bus when they started, so
// they play on unchanged, and an older group of the same name becomes visible again.
void AudioManager::RemoveSoundGroup(SoundGroupId id)
{
    // Sounds still playing keep their clips.
    std::erase_if(_groups, [id](const Group& group) { return group.id == id; });
}

// Searches from the newest to the oldest, which is how a later group hides an earlier one. The
// pointer holds only until _groups changes.
const AudioManager::Group* AudioManager::FindGroup(std::string_view name) const
{
    for (auto it = _groups.rbegin(); it != _groups.rend(); ++it)
        if (it->name == name)
            return &*it;
    return nullptr;
}

bool AudioManager::HasSoundGroup(std::string_view name) const { return FindGroup(name) != nullptr; }

std::vector<std::string> AudioManager::VariationNames(std::string_view name) const
{
    std::vector<std::string> names;
    if (const Group* group = FindGroup(name))
        for (const Variation& variation : group->variations)
            names.push_back(variation.name);
    return names;
}

// True the first time a key is seen. Callers prefix their keys ("group:", "bus:" and so on), so
// that a bus and a group of the same name are each reported.
bool AudioManager::ReportOnce(std::string key) { return _reported.insert(std::move(key)).second; }

// [SECTION] Playing sounds

std::optional<PlayResult> AudioManager::PlaySound(std::string_view groupName, float volume, std::optional<float> pitch,
                                                  float delay, std::string_view variationName)
{
    // Counted before any check, so requests for unknown or empty groups are included.
    ++_playRequests[std::string(groupName)];
    const Group* group = FindGroup(groupName);
    if (!group) {
        if (ReportOnce("group:" + std::string(groupName)))
            Log::Warning("AudioManager: no sound group is called " + Quoted(groupName) +
                         "; nothing plays, and later plays of it are not reported");
        return std::nullopt;
    }
    if (group->variations.empty())
        return std::nullopt;
    const Variation* variation = nullptr;
    if (!variationName.empty()) {
        const auto found = std::ranges::find(group->variations, variationName, &Variation::name);
        if (found == group->variations.end()) {
            if (ReportOnce("variation:" + group->name + "/" + std::string(variationName)))
                Log::Warning("AudioManager: sound group " + Quoted(group->name) + " has no variation called " +
                             Quoted(variationName) + "; nothing plays");
            return std::nullopt;
        }
        variation = &*found;
    } else {
        const int count = static_cast<int>(group->variations.size());
        // A lone variation is taken without drawing a random number, so it does not advance the
        // random sequence. The result is used as an index, so Range must leave count itself out.
        variation = &group->variations[static_cast<std::size_t>(count == 1 ? 0 : Random::Range(0, count))];
    }
    const float played = std::clamp(pitch.value_or(1.0f), AudioClip::MinPitch, AudioClip::MaxPitch);
    ClipPlay play;
    // The two volumes multiply: a play at 0.5 in a group at 0.8 gives the voice 0.4. The bus and
    // the fade are applied later, in VolumeOf.
    play.volume = Clamp01(volume) * group->volume;
    play.bus = group->bus;
    // A negative delay counts as none.
    const SoundHandle sound = Start(variation->clip, played, play, std::max(0.0f, delay));
    if (!sound)
        return std::nullopt;
    PlayResult result;
    result.group = group->name;
    result.variation = variation->name;
    // A 2-second clip played at pitch 2 reports a clipLength of 2 and a duration of 1.
    result.clipLength = variation->clip->Length();
    result.duration = static_cast<float>(variation->clip->LengthAt(played));
    result.sound = sound;
    return result;
}

SoundHandle AudioManager::PlayClip(std::shared_ptr<AudioClip> clip, const ClipPlay& play)
{
    if (!clip)
        return {};
    return Start(std::move(clip), 1.0f, play, 0.0);
}

// Returns a channel without marking it taken; Start does that. An effect that is delayed or paused
// can be evicted like any other, while music is spared, so -1 means that music holds every
// channel.
int AudioManager::TakeChannel()
{
    for (int channel = 0; channel < static_cast<int>(_channelTaken.size()); ++channel)
        if (!_channelTaken[static_cast<std::size_t>(channel)])
            return channel;
    // Voices are kept in the order they started, so the first effect is the oldest.
    for (Voice& voice : _voices)
        if (!voice.music && !voice.ended) {
            // Copied first, because RemoveEnded erases the voice this reference points to.
            // Returning straight away also keeps the loop from going on over a changed list.
            const int channel = voice.channel;
            End(voice);
            RemoveEnded();
            return channel;
        }
    return -1;
}

SoundHandle AudioManager::Start(std::shared_ptr<AudioClip> clip, float pitch, const ClipPlay& play, double delay)
{
    if (!_open)
        return {};
    const int channel = TakeChannel();
    if (channel < 0) {
        Log::Warning("AudioManager: every channel plays music; " + clip->File() + " is not played");
        return {};
    }
    _channelTaken[static_cast<std::size_t>(channel)] = true;
    Voice voice;
    // Ids count up from 1 and are not reused, so an old handle cannot reach a newer sound.
    voice.id = _nextVoiceId++;
    voice.channel = channel;
    // Music streams: a long track starts without being decoded whole. Without threads nothing decodes
    // ahead (ClipDecoder), so every sound at its own pitch streams: decoding a clip whole would stall
    // the frame that plays it. So does a clip the decoder has not finished, rather than decode it here
    // or wait for the decoder's thread: a stream sounds as the decoded chunk and lasts as long, so what
    // is heard and when it ends do not depend on how far that thread got.
    voice.streams = (play.music || !HasThreads || !clip->Decoded()) && clip->Streams() && pitch == 1.0f;
    // A streamed voice gets the silent chunk but takes its length from the clip, since the looping
    // silence has no end of its own. Both calls must come before the clip is moved into the voice.
    voice.chunk = voice.streams ? _silentChunk : clip->ChunkAt(pitch);
    voice.length = clip->LengthAt(pitch);
    voice.clip = std::move(clip);
    voice.bus = play.bus;
    voice.volume = Clamp01(play.volume);
    voice.music = play.music;
    voice.delayLeft = delay;
    // Starting at level 0 makes the first Sync set the channel silent. The fade's time begins once
    // the delay is over.
    if (play.fadeIn > 0.0f) {
        voice.fadeLevel = 0.0f;
        voice.fade = Fade{0.0f, 1.0f, play.fadeIn, 0.0, false};
    }
    // A play on an unknown bus still goes ahead, at its own volume. Declaring the bus later does
    // not bring this voice onto it.
    if (!voice.bus.empty() && !FindBus(voice.bus, "its sounds play on no bus"))
        voice.bus.clear();
    _voices.push_back(std::move(voice));
    // Sync works on the stored voice, as it sets the started and paused flags that later frames
    // rely on.
    Sync(_voices.back());
    return {_voices.back().id};
}

// Ended voices are skipped even while they are still in the list. Id 0 finds nothing, because ids
// start at 1.
AudioManager::Voice* AudioManager::FindVoice(SoundHandle sound)
{
    for (Voice& voice : _voices)
        if (voice.id == sound.id && !voice.ended)
            return &voice;
    return nullptr;
}

const AudioManager::Voice* AudioManager::FindVoice(SoundHandle sound) const
{
    return const_cast<AudioManager*>(this)->FindVoice(sound);
}

// Multiplies the factors and clamps once: 0.8 for the voice, 0.5 through its fade and 0.5 for its
// bus give 0.2. A muted bus counts as 0 and keeps its volume for later.
float AudioManager::VolumeOf(const Voice& voice) const
{
    float volume = voice.volume * voice.fadeLevel;
    if (voice.music)
        volume *= _masterPlaylistVolume;
    if (!voice.bus.empty())
        for (const Bus& bus : _buses)
            if (bus.name == voice.bus)
                volume *= bus.muted ? 0.0f : bus.volume;
    return Clamp01(volume);
}

// The voice's own pause and its bus's are separate flags, so lifting one leaves the other in
// force.
bool AudioManager::Paused(const Voice& voice) const
{
    if (voice.paused)
        return true;
    for (const Bus& bus : _buses)
        if (bus.name == voice.bus)
            return bus.paused;
    return false;
}

// May be called at any time for a voice that has not ended. It starts the channel once, when the
// voice is neither paused nor delayed, and after that passes on only changes of the paused state.
void AudioManager::Sync(Voice& voice)
{
    const bool paused = Paused(voice);
    // Set before the channel starts, since it may still hold the previous voice's volume. The
    // mixer has 128 steps: 0.2 becomes 25.6, rounded to 26.
    Mix_Volume(voice.channel, static_cast<int>(std::lround(VolumeOf(voice) * MIX_MAX_VOLUME)));
    if (!voice.started) {
        if (paused || voice.delayLeft > TimeAllowance)
            return;
        // Set before the attempt, so that a failure is logged once and not tried again each frame.
        voice.started = true;
        voice.mixerPaused = false;
        // A failed start leaves the voice timed but silent; its clock still ends it.
        if (voice.streams) {
            std::unique_ptr<ClipStream> stream = ClipStream::Open(voice.clip->Path(), _format);
            // Attached before the channel plays, so that the first buffer already carries the
            // stream instead of bare silence.
            if (!stream || !ClipStream::Attach(std::move(stream), voice.channel)) {
                Log::Warning("AudioManager: " + voice.clip->File() + " cannot be streamed; it plays silence");
                return;
            }
            // The silence loops until the clock halts the channel; the stream writes over it.
            if (Mix_PlayChannel(voice.channel, voice.chunk, -1) < 0) {
                // The mixer drops a channel's effects when it finishes playing. This one never
                // began, so the stream would otherwise stay on it for the next voice.
                Mix_UnregisterAllEffects(voice.channel);
                Log::Warning("AudioManager: " + voice.clip->File() + " cannot start (" + Mix_GetError() + ")");
            }
            return;
        }
        if (Mix_PlayChannel(voice.channel, voice.chunk, 0) < 0)
            Log::Warning("AudioManager: " + voice.clip->File() + " cannot start (" +
                         (voice.chunk ? Mix_GetError() : "it does not decode") + ")");
        return;
    }
    if (paused && !voice.mixerPaused)
        Mix_Pause(voice.channel);
    else if (!paused && voice.mixerPaused)
        Mix_Resume(voice.channel);
    voice.mixerPaused = paused;
}

// Frees the channel but leaves the voice in the list, which lets callers end voices while looping.
// They call RemoveEnded afterwards.
void AudioManager::End(Voice& voice)
{
    // A second halt could silence another voice that has since been given the channel.
    if (voice.ended)
        return;
    voice.ended = true;
    Mix_HaltChannel(voice.channel);
    _channelTaken[static_cast<std::size_t>(voice.channel)] = false;
}

void AudioManager::RemoveEnded()
{
    std::erase_if(_voices, [](const Voice& voice) { return voice.ended; });
}

int AudioManager::PlayRequests(std::string_view group) const
{
    const auto found = _playRequests.find(group);
    return found == _playRequests.end() ? 0 : found->second;
}

void AudioManager::StopSound(SoundHandle sound)
{
    if (Voice* voice = FindVoice(sound)) {
        End(*voice);
        RemoveEnded();
    }
}

void AudioManager::FadeOutSound(SoundHandle sound, float seconds)
{
    Voice* voice = FindVoice(sound);
    if (!voice)
        return;
    // Written as a negation so that NaN also stops the sound at once.
    if (!(seconds > 0.0f))
        return StopSound(sound);
    // Starts from the present level and replaces any running fade: a fade-in cut off at 0.4 falls
    // from 0.4 to 0. BeginFrame does the stopping. While the sound is paused or delayed, the fade
    // does not advance.
    voice->fade = Fade{voice->fadeLevel, 0.0f, seconds, 0.0, true};
}

void AudioManager::PauseSound(SoundHandle sound)
{
    if (Voice* voice = FindVoice(sound)) {
        voice->paused = true;
        Sync(*voice);
    }
}

void AudioManager::ResumeSound(SoundHandle sound)
{
    // The sound stays paused if its bus is. If it was paused before it ever started and its delay
    // is over, Sync starts it here.
    if (Voice* voice = FindVoice(sound)) {
        voice->paused = false;
        Sync(*voice);
    }
}

SoundState AudioManager::GetSoundState(SoundHandle sound) const
{
    const Voice* voice = FindVoice(sound);
    if (!voice)
        return SoundState::Ended;
    // Tested before the delay, so a sound paused while waiting reads as Paused, not Delayed.
    if (Paused(*voice))
        return SoundState::Paused;
    return voice->delayLeft > TimeAllowance ? SoundState::Delayed : SoundState::Playing;
}

float AudioManager::TimeLeft(SoundHandle sound) const
{
    const Voice* voice = FindVoice(sound);
    // With 0.5 seconds of delay left on an unplayed 2-second sound this gives 2.5. Time spent
    // paused is not foreseen.
    return voice ? static_cast<float>(std::max(0.0, voice->delayLeft + voice->length - voice->position)) : 0.0f;
}

float AudioManager::MixerVolume(SoundHandle sound) const
{
    const Voice* voice = FindVoice(sound);
    // Passing -1 asks for the volume without changing it. A level of 0.2 reads back as 26/128,
    // about 0.203.
    return voice ? static_cast<float>(Mix_Volume(voice->channel, -1)) / MIX_MAX_VOLUME : 0.0f;
}

void AudioManager::SetSoundVolume(SoundHandle sound, float volume)
{
    if (Voice* voice = FindVoice(sound)) {
        voice->volume = Clamp01(volume);
        Sync(*voice);
    }
}

void AudioManager::StopAllSounds()
{
    for (Voice& voice : _voices)
        End(voice);
    RemoveEnded();
}

void AudioManager::BeginFrame()
{
    const double step = _world.GetTime().unscaledDeltaTime;
    for (Voice& voice : _voices) {
        if (voice.ended)
            continue;
        // Skipping the voice freezes its delay, fade and position together.
        if (Paused(voice))
            continue;
        // What the delay does not use of the step goes to the fade and the position: with a step
        // of 0.016 and 0.010 of delay left, the sound begins 0.006 seconds in.
        double left = step;
        if (voice.delayLeft > 0.0) {
            const double waited = std::min(voice.delayLeft, left);
            voice.delayLeft -= waited;
            left -= waited;
            if (voice.delayLeft > TimeAllowance)
                continue;
            voice.delayLeft = 0.0;
        }
        if (voice.fade) {
            Fade& fade = *voice.fade;
            fade.elapsed += left;
            // No division by zero: both places that create a fade require its length to be above
            // 0. Halfway through a fade from 0.4 to 0 the level is 0.2.
            const double share = std::min(1.0, fade.elapsed / fade.seconds);
            voice.fadeLevel = fade.from + (fade.to - fade.from) * static_cast<float>(share);
            if (fade.elapsed + TimeAllowance >= fade.seconds) {
                voice.fadeLevel = fade.to;
                // Copied before the reset, because fade refers to the object inside the optional.
                const bool stop = fade.stopAtEnd;
                voice.fade.reset();
                if (stop) {
                    End(voice);
                    continue;
                }
            }
        }
        voice.position += left;
        // Adding up many small steps can land just under the length; the allowance stops that from
        // costing an extra frame.
        if (voice.position + TimeAllowance >= voice.length) {
            End(voice);
            continue;
        }
        // Brings this frame's fade level to the mixer, and starts a voice whose delay has just run
        // out.
        Sync(voice);
    }
    // Done before the players step, so that a track which ended in this frame is gone and its
    // channel free when they look.
    RemoveEnded();
    // A player may stop itself or start a track; the list is copied so that stays safe, into a kept
    // list so a frame allocates nothing.
    _steppingPlayers.assign(_players.begin(), _players.end());
    for (const Handle<PlaylistPlayer>& handle : _steppingPlayers)
        if (PlaylistPlayer* player = handle.Get())
            player->Step();
}

// [SECTION] Buses

void AudioManager::AddBus(const std::string& name, float volume, bool ownMute)
{
    // HasBus rather than FindBus, because an unknown name is the normal case here and should not
    // be reported.
    if (HasBus(name))
        return;
    Bus bus;
    bus.name = name;
    // A stored setting wins over the volume passed in, which serves as the default for a bus
    // without one.
    bus.volume = GetBusVolumeSetting(name).value_or(Clamp01(volume));
    const std::optional<int> storedMute = _world.GetSystem<PersistentStore>().GetInt(BusMuteKey(name));
    bus.ownMute = storedMute ? *storedMute != 0 : ownMute;
    // A bus the player muted in an earlier run starts out muted.
    bus.muted = bus.ownMute;
    _buses.push_back(std::move(bus));
}

bool AudioManager::HasBus(std::string_view name) const
{
    return std::ranges::any_of(_buses, [name](const Bus& bus) { return bus.name == name; });
}

AudioManager::Bus* AudioManager::FindBus(std::string_view name, std::string_view consequence)
{
    for (Bus& bus : _buses)
        if (bus.name == name)
            return &bus;
    if (ReportOnce("bus:" + std::string(name)))
        Log::Warning("AudioManager: no bus is called " + Quoted(name) +
                     " (declare it with an AudioBus or AudioManager::AddBus); " + std::string(consequence) +
                     ", and later uses of the name are not reported");
    return nullptr;
}

void AudioManager::SyncBus(std::string_view bus)
{
    for (Voice& voice : _voices)
        if (voice.bus == bus && !voice.ended)
            Sync(voice);
}

// These keys name saved settings, so changing their text would orphan the values already stored.
std::string AudioManager::BusVolumeKey(std::string_view bus) { return "Quor.Audio.Bus." + std::string(bus) + ".Volume"; }

std::string AudioManager::BusMuteKey(std::string_view bus) { return "Quor.Audio.Bus." + std::string(bus) + ".Muted"; }

// The flags let a volume change leave the stored mute alone, and the reverse. The mute written is
// ownMute, not muted, so a temporary MuteBus is not saved. A volume of 0.8 is stored as 800.
void AudioManager::StoreBus(const Bus& bus, bool volume, bool mute)
{
    PersistentStore& store = _world.GetSystem<PersistentStore>();
    if (volume)
        store.SetInt(BusVolumeKey(bus.name), static_cast<int>(std::lround(bus.volume * 1000.0f)));
    if (mute)
        store.SetInt(BusMuteKey(bus.name), bus.ownMute ? 1 : 0);
}

void AudioManager::SetBusVolume(std::string_view name, float volume)
{
    if (Bus* bus = FindBus(name, "SetBusVolume does nothing")) {
        bus->volume = Clamp01(volume);
        StoreBus(*bus, true, false);
        SyncBus(name);
    }
}

std::optional<float> AudioManager::GetBusVolume(std::string_view name)
{
    const Bus* bus = FindBus(name, "GetBusVolume reads none");
    return bus ? std::optional<float>(bus->volume) : std::nullopt;
}

// Reads the store without going through FindBus, so an undeclared bus is not reported.
std::optional<float> AudioManager::GetBusVolumeSetting(std::string_view name)
{
    const std::optional<int> stored = _world.GetSystem<PersistentStore>().GetInt(BusVolumeKey(name));
    if (!stored)
        return std::nullopt;
    // Clamped because the stored number may lie outside the range: 1500 reads as 1.
    return std::clamp(static_cast<float>(*stored) / 1000.0f, 0.0f, 1.0f);
}

void AudioManager::MuteBus(std::string_view name)
{
    if (Bus* bus = FindBus(name, "MuteBus does nothing")) {
        // ownMute is left alone, which is what allows UnmuteBus to restore the player's choice.
        bus->muted = true;
        SyncBus(name);
    }
}

void AudioManager::UnmuteBus(std::string_view name, bool checkOwnMute)
{
    if (Bus* bus = FindBus(name, "UnmuteBus does nothing")) {
        // Without checkOwnMute the bus becomes audible whatever ownMute says, and ownMute keeps
        // its value for a later call.
        bus->muted = checkOwnMute && bus->ownMute;
        SyncBus(name);
    }
}

void AudioManager::SetBusOwnMute(std::string_view name, bool muted)
{
    if (Bus* bus = FindBus(name, "SetBusOwnMute does nothing")) {
        bus->ownMute = bus->muted = muted;
        StoreBus(*bus, false, true);
        SyncBus(name);
    }
}

bool AudioManager::IsBusMuted(std::string_view name)
{
    const Bus* bus = FindBus(name, "IsBusMuted reads false");
    return bus && bus->muted;
}

void AudioManager::PauseBus(std::string_view name)
{
    if (Bus* bus = FindBus(name, "PauseBus does nothing")) {
        // The voices' own paused flags are not touched, so ResumeBus does not wake a sound that
        // was paused by itself.
        bus->paused = true;
        SyncBus(name);
    }
}

void AudioManager::ResumeBus(std::string_view name)
{
    if (Bus* bus = FindBus(name, "ResumeBus does nothing")) {
        // SyncBus also starts the voices that were played while the bus was paused, provided their
        // delay is over.
        bus->paused = false;
        SyncBus(name);
    }
}

bool AudioManager::IsBusPaused(std::string_view name)
{
    const Bus* bus = FindBus(name, "IsBusPaused reads false");
    return bus && bus->paused;
}

// [SECTION] Playlists

void AudioManager::AddPlaylistPlayer(PlaylistPlayer& player)
{
    const Handle<PlaylistPlayer> handle(player);
    // Adding a player twice keeps its first place in the order.
    if (std::ranges::find(_players, handle) == _players.end())
        _players.push_back(handle);
}

void AudioManager::RemovePlaylistPlayer(PlaylistPlayer& player)
{
    std::erase(_players, Handle<PlaylistPlayer>(player));
}

// Handles whose player no longer exists are skipped, so the result can be shorter than _players.
std::vector<PlaylistPlayer*> AudioManager::PlaylistPlayers() const
{
    std::vector<PlaylistPlayer*> players;
    for (const Handle<PlaylistPlayer>& handle : _players)
        if (PlaylistPlayer* player = handle.Get())
            players.push_back(player);
    return players;
}

PlaylistPlayer* AudioManager::OnlyPlaylistPlayer() const
{
    const std::vector<PlaylistPlayer*> players = PlaylistPlayers();
    return players.size() == 1 ? players.front() : nullptr;
}

// When several players share the name, the one enabled first is returned.
PlaylistPlayer* AudioManager::FindPlaylistPlayer(std::string_view name)
{
    for (PlaylistPlayer* player : PlaylistPlayers())
        if (player->Name() == name)
            return player;
    if (ReportOnce("playlist:" + std::string(name)))
        Log::Warning("AudioManager: no playlist player is called " + Quoted(name) +
                     " (a PlaylistPlayer takes its scene object's name); later uses of it are not reported");
    return nullptr;
}

void AudioManager::SetMasterPlaylistVolume(float volume)
{
    // Voices started later pick this up in VolumeOf; the loop is for the music already playing.
    _masterPlaylistVolume = Clamp01(volume);
    for (Voice& voice : _voices)
        if (voice.music && !voice.ended)
            Sync(voice);
}

} // namespace engine
