#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "core/Singleton.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/audio/AudioManager.h"
#include "engine/tween/Tweens.h"

namespace engine {
class UIGroup;
class UIText;
class SceneObject;
} // namespace engine

namespace Quor::Framework {

class SpeechColors;

// Plays one spoken line at a time: the line's text as a subtitle in the speaker's colour, the sound
// group named after the line in the current language (VoiceGroups.h), the subtitle kept up while the
// sound lasts, a 0.1 s fade-out, the line's pause, then the completion callback. Times are seconds of
// game time.
class SpeechController : public Singleton<SpeechController> {
    QUOR_OBJECT(SpeechController, Singleton<SpeechController>)

public:
    using FinishedAction = std::function<void()>;

    void Start() override;
    // With `_skipOnTap`, a press of the pointer during a line skips it (see SkipSpeech).
    void Update() override;

    // The line with the caller's pause; the text colour stays as it is.
    void PlaySpeech(std::string speechName, float delay, FinishedAction finishedAction);
    // The line with its speaker's colour and the pause of its table row.
    void PlaySpeech(std::string speechName, FinishedAction finishedAction);
    // Ends the speech without its callback: the subtitle fades out in 0.1 s, and the sound fades out
    // over `fadeDuration` seconds (real time), or stops at once for 0 or less.
    void StopSpeech(float fadeDuration);
    // Ends the line now as if its time were up: the sound fades out and the subtitle fades in 0.1 s,
    // then, after the least pause (0.1 s), the callback comes. Nothing happens when no line plays.
    void SkipSpeech();
    bool SkipOnTap() const { return _skipOnTap; }
    void SetSkipOnTap(bool skip) { _skipOnTap = skip; }
    // The text colour of entry `profilId` of the colour asset; entry 0 for an index it does not have.
    void SetProfil(int profilId);
    // For the pause menu: hides the subtitle and lets the pointer through (true), or restores it.
    void Suspend(bool state);
    bool SpeechInProgress() const { return _speechInProgress; }

    // Seconds the current subtitle stays fully shown, and the pause after its fade-out starts.
    float CurrentSpeechLength() const { return _currentSpeechLength; }
    float DelayAfterSound() const { return _delayAfterSound; }
    // What the last line's sound group played; none when nothing played.
    const std::optional<engine::PlayResult>& SoundResult() const { return _soundResult; }

private:
    void Play(std::string speechName, std::optional<float> delay, FinishedAction finishedAction);
    // The sound group of the line in the current language; warns once per line and language when the
    // first language's voice stands in.
    std::string VoiceOf(const std::string& speechName);
    engine::Routine WaitForTheEndOfDelay();
    engine::Routine WaitForTheEndOfSkip();
    // The end of a line: not in progress, the callback, then the panel off unless the callback
    // started the next line.
    void EndSpeech();
    // A press that is not on another control of the interface (that control takes it).
    bool PressSkipsLine() const;
    void FadeGroup(float to);
    void StopLastSound(float fadeDuration);
    engine::UIGroup* Group() const;
    void SetPanelActive(bool active);

    // Settings.
    engine::Handle<engine::UIGroup> _speechGroup;
    engine::Handle<engine::UIText> _textUI;
    float _defaultSpeechLengthCoeff = 0.05f;
    engine::Handle<SpeechColors> _colorProfils;
    // Lets the player skip a line by a tap anywhere but on another control; the tap reaches nothing else.
    bool _skipOnTap = false;

    // Run-time state.
    engine::Handle<engine::SceneObject> _speechPanel;
    // Never cleared: the callback of the current or last started speech.
    FinishedAction _finishedAction;
    std::optional<engine::PlayResult> _soundResult;
    bool _speechInProgress = false;
    float _currentSpeechLength = 0.0f;
    float _delayAfterSound = 0.0f;
    float _savedAlpha = 0.0f;
    bool _suspended = false;
    // The frame the line started: the press that started it does not also skip it.
    long _speechStartFrame = -1;
    engine::TweenHandle _fade;
    // Counts started speeches, so a callback that starts the next line is not undone after it returns.
    unsigned _speechNumber = 0;
    // The voice groups found missing, each reported once.
    std::set<std::string> _reportedFallbacks;
};

} // namespace Quor::Framework
