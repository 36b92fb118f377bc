#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

enum class VideoTimeUpdateMode { GameTime, UnscaledGameTime };

// Plays a clip, a file of the data folder, into a texture that a UI raw image or a sprite can show.
// Clips are animated images, decoded by SDL_image (see DecodeVideo).
//
// Prepare reads and decodes the clip on a background thread; the player polls it once per frame, in
// its Update (stage 4), and there, on the main thread, the clip becomes prepared (IsPrepared, the
// output texture showing the first frame, the prepare-completed callbacks) or its error is logged, naming
// the file; the player then stays unprepared and the game goes on. In deterministic runs (the world's
// clock is a FixedStepClock: tests, --fixed-dt, --headless) that poll waits for the decoding, so a clip
// is prepared in the first Update after Prepare.
//
// While playing, each Update advances the time by the frame's game time (or real time, with the
// UnscaledGameTime mode) times the playback speed, and copies the frame at that time into the texture
// when it changed. A clip that starts playing in a poll advances from the next frame on.
class VideoPlayer final : public Component {
    QUOR_OBJECT(VideoPlayer, Component)

public:
    VideoPlayer();
    ~VideoPlayer() override;

    // A file of the data folder ("videos/intro.gif"). Setting another one stops and unprepares the player.
    const std::string& Clip() const { return _clip; }
    void SetClip(std::string file);

    // Starts reading the clip unless it is prepared or being prepared.
    void Prepare();
    bool IsPrepared() const { return _prepared; }
    // Prepares first when needed, then plays from the current time.
    void Play();
    // Holds the current frame.
    void Pause();
    // Back to the start, showing the first frame; the clip stays prepared.
    void Stop();
    bool IsPlaying() const { return _playing; }
    bool IsPaused() const { return _paused; }

    bool IsLooping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }
    // Seconds into the clip, from 0 to Length(); 0 while unprepared.
    float Time() const { return static_cast<float>(_time); }
    void SetTime(float seconds);
    float Length() const { return static_cast<float>(_video.length); }
    // The index of the frame shown, and how many the clip has.
    int Frame() const { return _shownFrame; }
    int FrameCount() const { return static_cast<int>(_video.frames.size()); }
    int Width() const { return _video.width; }
    int Height() const { return _video.height; }
    // 1 plays at the clip's own pace; negative speeds count as 0.
    float PlaybackSpeed() const { return _playbackSpeed; }
    void SetPlaybackSpeed(float speed) { _playbackSpeed = speed; }
    VideoTimeUpdateMode TimeUpdateMode() const { return _timeUpdateMode; }
    void SetTimeUpdateMode(VideoTimeUpdateMode mode) { _timeUpdateMode = mode; }

    // The frames are copied into it; null until the clip is prepared. It is made once per prepared
    // clip, so whoever shows it keeps showing the current frame.
    std::shared_ptr<Texture> GetTexture() const { return _texture; }

    // Main-thread callbacks, kept for the player's life.
    using Callback = std::function<void(VideoPlayer&)>;
    void OnPrepareCompleted(Callback callback) { _prepareCompleted.push_back(std::move(callback)); }
    // When a clip reaches its end: it then stops, or starts over when looping.
    void OnLoopPointReached(Callback callback) { _loopPointReached.push_back(std::move(callback)); }
    void OnErrorReceived(std::function<void(VideoPlayer&, const std::string&)> callback)
    {
        _errorReceived.push_back(std::move(callback));
    }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Preparation;

    void Poll();
    void FinishPreparation();
    void Advance(float delta);
    void ShowFrameAt(double time);
    void Unprepare();
    std::string Describe() const;

    std::string _clip;
    bool _playOnAwake = false;
    bool _looping = false;
    float _playbackSpeed = 1.0f;
    VideoTimeUpdateMode _timeUpdateMode = VideoTimeUpdateMode::GameTime;
    // Shows the texture as its sprite once prepared.
    Handle<SpriteRenderer> _targetRenderer;
    float _pixelsPerUnit = Sprite::DefaultPixelsPerUnit;

    std::unique_ptr<Preparation> _preparation;
    bool _prepared = false;
    bool _playRequested = false;
    bool _playing = false;
    bool _paused = false;
    double _time = 0.0;
    int _shownFrame = -1;
    DecodedVideo _video;
    std::shared_ptr<Texture> _texture;
    std::vector<Callback> _prepareCompleted;
    std::vector<Callback> _loopPointReached;
    std::vector<std::function<void(VideoPlayer&, const std::string&)>> _errorReceived;
};

} // namespace engine
