/*
 * Runs a clip through three phases: Prepare starts the decoding, Poll picks up its result in
 * Update, and Advance moves the time and shows the matching frame. The worker thread touches only
 * its Preparation object, while the player's fields, the texture and the callbacks belong to the
 * main thread. Play may come before the clip is ready; the request is remembered and carried out
 * when preparation finishes. Callbacks run last in their step, from copies of the lists, because
 * they may change the player.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>

#include <SDL.h>

#include "engine/DataFolder.h"
#include "engine/DataNames.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

QUOR_ENUM(engine::VideoTimeUpdateMode, {"GameTime", 0}, {"UnscaledGameTime", 1})

namespace engine {

QUOR_REGISTER(VideoPlayer)
{
    using V = VideoPlayer;
    type.Field("clip", &V::_clip)
        .Field("playOnAwake", &V::_playOnAwake)
        .Field("isLooping", &V::_looping)
        .Field("playbackSpeed", &V::_playbackSpeed)
        .Field("timeUpdateMode", &V::_timeUpdateMode)
        .Field("targetRenderer", &V::_targetRenderer)
        .Field("pixelsPerUnit", &V::_pixelsPerUnit);
    type.Method("Clip", &V::Clip)
        .Method("SetClip", &V::SetClip)
        .Method("Prepare", &V::Prepare)
        .Method("IsPrepared", &V::IsPrepared)
        .Method("Play", &V::Play)
        .Method("Pause", &V::Pause)
        .Method("Stop", &V::Stop)
        .Method("IsPlaying", &V::IsPlaying)
        .Method("IsPaused", &V::IsPaused)
        .Method("IsLooping", &V::IsLooping)
        .Method("SetLooping", &V::SetLooping)
        .Method("Time", &V::Time)
        .Method("SetTime", &V::SetTime)
        .Method("Length", &V::Length)
        .Method("PlaybackSpeed", &V::PlaybackSpeed)
        .Method("SetPlaybackSpeed", &V::SetPlaybackSpeed);
}
// The constant exists only so that the registration runs during static initialisation.
[[maybe_unused]] static const bool videoPlayerNamesVideo =
    DataNames::Register({&VideoPlayer::StaticType(), "clip", DataName::Video});

// The reading of one clip. The thread writes `video` and `error`, then sets `done`; the main thread
// reads them only after seeing `done` (or after joining).
//
// An SDL thread rather than a std::thread: SDL_image reports errors through SDL's per-thread error
// text, which SDL frees when its own threads end but never for threads it did not make.
struct VideoPlayer::Preparation {
    std::string file;
    std::string path;
    std::string dataPath;
    std::string unprepared; // the end of every error line
    SDL_Thread* thread = nullptr;
    std::atomic<bool> done{false};
    DecodedVideo video;
    std::string error;

    // Serves as the thread's entry point and as a plain call when no thread could be made. All it
    // needs was copied into the Preparation beforehand, so it never reads the player or the world.
    static int Run(void* data)
    {
        auto& state = *static_cast<Preparation*>(data);
        // With an error code the check does not throw; a path that cannot be examined simply
        // counts as no regular file.
        std::error_code missing;
        if (!std::filesystem::is_regular_file(state.path, missing))
            state.error = state.file + ": cannot be read (is it in the data folder " + state.dataPath + "?)" + state.unprepared;
        else if (std::string reason; !DecodeVideo(state.path, state.video, reason))
            state.error = state.file + ": not a video that can be read (" + reason + ")" + state.unprepared;
        // Must stay the last write: the atomic store is what makes the video and error visible to
        // a main thread that sees it set.
        state.done = true;
        return 0;
    }

    // Can be called repeatedly, and without a thread. The pointer is cleared because SDL frees the
    // thread once it has been waited for.
    void Join()
    {
        if (thread)
            SDL_WaitThread(thread, nullptr);
        thread = nullptr;
    }

    // The decoder cannot be interrupted; a player that goes away mid-read waits for it.
    ~Preparation() { Join(); }
};

// Defined here rather than in the header because destroying the unique_ptr needs the complete
// Preparation type.
VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

std::string VideoPlayer::Describe() const { return "VideoPlayer of '" + Name() + "'"; }

void VideoPlayer::SetClip(std::string file)
{
    if (file == _clip)
        return;
    _clip = std::move(file);
    Unprepare();
}

void VideoPlayer::Unprepare()
{
    // Goes first and blocks while a decode is still running. The callback lists are kept, so they
    // also serve the next clip.
    _preparation.reset();
    _prepared = false;
    _playRequested = false;
    _playing = false;
    _paused = false;
    _time = 0.0;
    _shownFrame = -1;
    _video = {};
    _texture.reset();
}

void VideoPlayer::Prepare()
{
    if (_prepared || _preparation)
        return;
    auto preparation = std::make_unique<Preparation>();
    preparation->file = _clip;
    const std::filesystem::path relative(_clip);
    const std::string dataPath = World::Current().App().dataPath;
    const std::string unprepared = "; " + Describe() + " stays unprepared";
    if (_clip.empty()) {
        // A clip refused here is recorded as a finished preparation, so its error is reported from
        // Poll like a decoding error and not from inside Prepare.
        preparation->error = Describe() + ": no clip to prepare (set its \"clip\" to a file of the data folder)";
        preparation->done = true;
    } else if (!IsInsideDataFolder(relative)) {
        preparation->error = _clip + ": clips are read from inside the data folder only: write a path such as "
                                     "\"videos/intro.gif\"" + unprepared;
        preparation->done = true;
    } else {
        preparation->path = (std::filesystem::path(dataPath) / relative).string();
        preparation->dataPath = dataPath;
        preparation->unprepared = unprepared;
        // The thread holds a raw pointer to the Preparation. Moving the unique_ptr into the member
        // below does not move the object, so the pointer stays valid.
        preparation->thread = SDL_CreateThread(&Preparation::Run, "quor-video", preparation.get());
        if (!preparation->thread)
            Preparation::Run(preparation.get()); // no thread to be had: read it here, as a deterministic run would
    }
    _preparation = std::move(preparation);
}

void VideoPlayer::Poll()
{
    if (!_preparation)
        return;
    const bool deterministic = dynamic_cast<FixedStepClock*>(&World::Current().GetClock()) != nullptr;
    if (!deterministic && !_preparation->done)
        return;
    // In a deterministic run this is where the wait happens, whatever the decoder's progress;
    // otherwise the work is already done and the join is short.
    _preparation->Join();
    FinishPreparation();
}

void VideoPlayer::FinishPreparation()
{
    // Taken out of the member before any callback runs, so a callback can call Prepare or SetClip
    // again while the error text it was given stays alive.
    const std::unique_ptr<Preparation> finished = std::move(_preparation);
    if (!finished->error.empty()) {
        Log::Error(finished->error);
        _playRequested = false;
        const auto callbacks = _errorReceived;
        for (const auto& callback : callbacks)
            callback(*this, finished->error);
        return;
    }
    _video = std::move(finished->video);
    _prepared = true;
    _time = 0.0;
    _shownFrame = -1;
    // Starts out opaque black; with the shown frame at -1, ShowFrameAt then fills in the first
    // frame.
    _texture = Texture::Create(_video.width, _video.height, _clip, [](int, int) { return Color{0.0f, 0.0f, 0.0f, 1.0f}; });
    ShowFrameAt(0.0);
    if (SpriteRenderer* renderer = _targetRenderer.Get())
        renderer->SetSprite(Sprite::FromTexture(_texture, _pixelsPerUnit > 0.0f ? _pixelsPerUnit : Sprite::DefaultPixelsPerUnit));
    // Playback is switched on before the callbacks run, so they see IsPlaying as true and a Pause
    // or Stop from them holds.
    if (_playRequested) {
        _playRequested = false;
        _playing = true;
        _paused = false;
    }
    // A callback may stop, re-clip or destroy the player; go through a copy.
    const auto callbacks = _prepareCompleted;
    for (const Callback& callback : callbacks)
        callback(*this);
}

void VideoPlayer::Play()
{
    if (!_prepared) {
        _playRequested = true;
        Prepare();
        return;
    }
    _playing = true;
    _paused = false;
}

void VideoPlayer::Pause()
{
    // Pausing during preparation withdraws the pending Play but lets the decoding go on, so the
    // clip becomes prepared without starting.
    _playRequested = false;
    if (!_prepared)
        return;
    _playing = false;
    _paused = true;
}

void VideoPlayer::Stop()
{
    _playRequested = false;
    _playing = false;
    _paused = false;
    _time = 0.0;
    if (_prepared)
        ShowFrameAt(0.0);
}

void VideoPlayer::SetTime(float seconds)
{
    if (!_prepared)
        return;
    // A time of 12 in a 5 second clip becomes 5, which shows the last frame. Playing and paused
    // states are left as they are.
    _time = std::clamp(static_cast<double>(seconds), 0.0, _video.length);
    ShowFrameAt(_time);
}

void VideoPlayer::Start()
{
    if (_playOnAwake)
        Play();
}

void VideoPlayer::Update()
{
    // Taken before Poll so that a clip started by this poll does not skip ahead by this frame's
    // delta. The second check covers callbacks that stopped playback.
    const bool wasPlaying = _playing;
    Poll();
    if (!wasPlaying || !_playing)
        return;
    const engine::Time& time = World::Current().GetTime();
    Advance(_timeUpdateMode == VideoTimeUpdateMode::GameTime ? time.deltaTime : time.unscaledDeltaTime);
}

void VideoPlayer::Advance(float delta)
{
    _time += static_cast<double>(delta) * std::max(0.0f, _playbackSpeed);
    if (_time < _video.length) {
        ShowFrameAt(_time);
        return;
    }
    if (_looping && _video.length > 0.0) {
        // The overshoot is carried over to keep the pace: a 2 second clip at 4.3 continues at 0.3.
        // The callbacks below run once even when several ends were passed.
        _time = std::fmod(_time, _video.length);
    } else {
        _time = _video.length;
        _playing = false;
    }
    ShowFrameAt(_time);
    const auto callbacks = _loopPointReached;
    for (const Callback& callback : callbacks)
        callback(*this);
}

void VideoPlayer::ShowFrameAt(double time)
{
    const auto& frames = _video.frames;
    const auto after = std::upper_bound(frames.begin(), frames.end(), time,
                                        [](double t, const DecodedVideo::Frame& frame) { return t < frame.start; });
    // The frame shown is the last one that has started. With starts of 0, 0.1 and 0.3, a time of
    // 0.1 finds the third entry and steps back to index 1.
    const int index = std::max(0, static_cast<int>(after - frames.begin()) - 1);
    // Skipping an unchanged frame saves copying its pixels again on every update.
    if (index == _shownFrame || !_texture || frames.empty())
        return;
    _shownFrame = index;
    _texture->ReplacePixels(frames[static_cast<std::size_t>(index)].rgba.data(), _video.width * 4);
}

// Waits for a running decode, since the thread still uses the Preparation.
void VideoPlayer::OnDestroy() { _preparation.reset(); }

} // namespace engine
